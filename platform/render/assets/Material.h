#pragma once
// A material: a name, a main colour and named float, int and colour properties. Content
// registers materials by path (Resources::Register); renderers share them, or own an instance
// (Renderer::material()).
#include <map>
#include <memory>
#include <string>

#include "platform/engine/resources/Resources.h"
#include "platform/math/Color.h"

namespace eng {

class Material : public Asset {
public:
    /// The property that color() reads and writes.
    static constexpr const char* kColorProperty = "_Color";

    /// A material of that name and main colour.
    static std::shared_ptr<Material> Create(const std::string& name, const Color& color = Color::White());
    /// Creates a material and registers it at a path; returns it.
    static std::shared_ptr<Material> Register(const std::string& path, const std::string& name,
                                              const Color& color = Color::White());

    /// A copy named "<name> (Instance)".
    std::shared_ptr<Material> Clone() const;

    /// The main colour (the "_Color" property; white when unset).
    Color GetColor() const { return GetColor(kColorProperty, Color::White()); }
    void SetColor(const Color& c) { SetColor(kColorProperty, c); }

    /// True when a float, int or colour property of that name is set.
    bool HasProperty(const std::string& property) const;
    /// A float property, or fallback when unset.
    float GetFloat(const std::string& property, float fallback = 0.0f) const;
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    /// An int property, or fallback when unset.
    int GetInt(const std::string& property, int fallback = 0) const;
    void SetInt(const std::string& property, int value) { ints_[property] = value; }
    /// A colour property, or fallback when unset.
    Color GetColor(const std::string& property, const Color& fallback = Color::Black()) const;
    void SetColor(const std::string& property, const Color& value) { colors_[property] = value; }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::map<std::string, Color> colors_;
};

}  // namespace eng

/*
 * Creates, copies and reads materials whose values sit in separate float, int and colour maps.
 * Register builds on Create and also hands the material to Resources under its path.
 */
#include "platform/render/assets/Material.h"

namespace eng {

std::shared_ptr<Material> Material::Create(const std::string& name, const Color& color) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->SetColor(color);
    return m;
}

std::shared_ptr<Material> Material::Register(const std::string& path, const std::string& name, const Color& color) {
    auto m = Create(name, color);
    Resources::Register(path, m);
    return m;
}

std::shared_ptr<Material> Material::Clone() const {
    // The maps are copied by value, so changes to the clone leave the source alone. Cloning a
    // clone adds the suffix again.
    auto m = std::make_shared<Material>(*this);
    m->name = name + " (Instance)";
    return m;
}

bool Material::HasProperty(const std::string& property) const {
    return floats_.contains(property) || ints_.contains(property) || colors_.contains(property);
}

float Material::GetFloat(const std::string& property, float fallback) const {
    auto it = floats_.find(property);
    // Only the float map is searched, so a value stored with SetInt gives the fallback here. Using
    // find also avoids adding an entry on a read.
    return it == floats_.end() ? fallback : it->second;
}

int Material::GetInt(const std::string& property, int fallback) const {
    auto it = ints_.find(property);
    return it == ints_.end() ? fallback : it->second;
}

Color Material::GetColor(const std::string& property, const Color& fallback) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? fallback : it->second;
}

}  // namespace eng

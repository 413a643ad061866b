#pragma once
// A mesh outline drawn by two extra materials (a mask and a fill) appended to every renderer of
// the object and its descendants while the component is enabled. The per-frame step writes the
// colour, the width and the depth tests of the mode to the materials. The shader input the
// fill material reads (smooth normals baked into a texture channel) is not produced: no front
// end draws outlines.
#include <memory>
#include <vector>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Color.h"

namespace eng {
class Material;
class Renderer;
}

class Outline : public eng::GameBehaviour {
public:
    enum class Mode { OutlineAll = 0, OutlineVisible = 1, OutlineHidden = 2, OutlineAndSilhouette = 3,
                      SilhouetteOnly = 4, LuckyWheel = 5 };

    Mode OutlineMode() const { return outlineMode_; }
    void SetOutlineMode(Mode mode) { outlineMode_ = mode; needsUpdate_ = true; }
    const eng::Color& OutlineColor() const { return outlineColor_; }
    void SetOutlineColor(const eng::Color& color) { outlineColor_ = color; needsUpdate_ = true; }
    float OutlineWidth() const { return outlineWidth_; }
    void SetOutlineWidth(float width) { outlineWidth_ = width; needsUpdate_ = true; }

    /// The material instances ("OutlineMask (Instance)", "OutlineFill (Instance)").
    const std::shared_ptr<eng::Material>& outlineMaskMaterial() const { return mask_; }
    const std::shared_ptr<eng::Material>& outlineFillMaterial() const { return fill_; }
    bool needsUpdate() const { return needsUpdate_; }

    /// Collects the renderers and makes the two material instances.
    void OnCreate() override;
    /// Appends the mask and the fill material to every renderer.
    void OnEnable() override;
    /// Removes both materials from every renderer.
    void OnDisable() override;
    /// Writes the material properties when a value changed.
    void Update() override;
    /// Writes the colour, then the mode table (mask and fill "_ZTest", fill "_OutlineWidth").
    void UpdateMaterialProperties();

private:
    Mode outlineMode_ = Mode::OutlineAll;
    eng::Color outlineColor_ = eng::Color::White();
    float outlineWidth_ = 2.0f;
    std::vector<eng::Ref<eng::Renderer>> renderers_;
    std::shared_ptr<eng::Material> mask_;
    std::shared_ptr<eng::Material> fill_;
    bool needsUpdate_ = false;
};

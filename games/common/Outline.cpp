/*
 * Keeps one mask and one fill material for all renderers found at creation, and adds or removes
 * them as the component is switched. OnCreate has to run before OnEnable, which appends the
 * materials made there. Setters only raise a flag, so several changes before an Update cost one
 * write.
 */
#include "games/common/Outline.h"

#include <algorithm>

#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/render/assets/Material.h"
#include "platform/render/renderers/Renderer.h"

namespace {

constexpr int kLessEqual = 4;
constexpr int kGreater = 5;
constexpr int kAlways = 8;

// The clone keeps property writes away from the loaded asset. A missing asset gives a warning and
// a plain material instead of a failure.
std::shared_ptr<eng::Material> Instance(const std::string& path, const std::string& name) {
    auto source = eng::Resources::Load<eng::Material>(path);
    if (!source) {
        eng::Log::Warning("Outline: missing material " + path);
        source = eng::Material::Create(name);
    }
    auto instance = source->Clone();
    instance->name = name + " (Instance)";
    return instance;
}

}  // namespace

void Outline::OnCreate() {
    renderers_.clear();
    // Inactive descendants are included. The list is taken once, so renderers added later get no
    // outline.
    for (eng::Renderer* r : Owner()->GetComponentsInChildren<eng::Renderer>(true)) renderers_.emplace_back(r);
    mask_ = Instance("Materials/OutlineMask", "OutlineMask");
    fill_ = Instance("Materials/OutlineFill", "OutlineFill");
    needsUpdate_ = true;
}

void Outline::OnEnable() {
    for (auto& ref : renderers_) {
        eng::Renderer* r = ref.Get();
        if (!r) continue;
        auto materials = r->SharedMaterials();
        materials.push_back(mask_);
        materials.push_back(fill_);
        r->SetSharedMaterials(std::move(materials));
    }
}

void Outline::OnDisable() {
    for (auto& ref : renderers_) {
        eng::Renderer* r = ref.Get();
        if (!r) continue;
        auto materials = r->SharedMaterials();
        // Materials are compared by identity, so the renderer's own and those of another outline
        // stay.
        std::erase_if(materials, [this](const auto& m) { return m == mask_ || m == fill_; });
        r->SetSharedMaterials(std::move(materials));
    }
}

void Outline::Update() {
    if (!needsUpdate_) return;
    needsUpdate_ = false;
    UpdateMaterialProperties();
}

// OutlineHidden, for example, writes 8 to the mask and 5 to the fill. SilhouetteOnly writes width
// 0 but leaves outlineWidth_ alone, so the next mode gets the set width back.
void Outline::UpdateMaterialProperties() {
    fill_->SetColor("_OutlineColor", outlineColor_);
    int maskZ = 0;
    int fillZ = 0;
    float width = outlineWidth_;
    switch (outlineMode_) {
        case Mode::OutlineAll: maskZ = kAlways; fillZ = kAlways; break;
        case Mode::OutlineVisible: maskZ = kAlways; fillZ = kLessEqual; break;
        case Mode::OutlineHidden: maskZ = kAlways; fillZ = kGreater; break;
        case Mode::OutlineAndSilhouette: maskZ = kLessEqual; fillZ = kAlways; break;
        case Mode::SilhouetteOnly: maskZ = kLessEqual; fillZ = kGreater; width = 0; break;
        case Mode::LuckyWheel: maskZ = kLessEqual; fillZ = kLessEqual; break;
        // For an unknown mode the colour is already written; depth tests and width keep their last
        // values.
        default: return;
    }
    mask_->SetInt("_ZTest", maskZ);
    fill_->SetInt("_ZTest", fillZ);
    fill_->SetFloat("_OutlineWidth", width);
}

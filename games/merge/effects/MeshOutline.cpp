/*
 * Switches an outline on or off by editing the material lists of the renderers under the object.
 * The material is loaded once and shared through the run state by all outlines.
 */
#include "games/merge/effects/MeshOutline.h"

#include <algorithm>

#include "games/merge/elements/MergeRunState.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/render/assets/Material.h"
#include "platform/render/renderers/MeshRenderer.h"

void MeshOutline::Init() {
    auto& shared = MergeRunState::Get().outlineMaterial;
    // A failed load leaves the pointer null, so each later call tries again and warns again.
    if (shared) return;
    shared = eng::Resources::Load<eng::Material>("OutlineMat");
    if (!shared) eng::Log::Warning("MeshOutline: missing material OutlineMat");
}

void MeshOutline::SetOutline(bool on) {
    Init();
    const auto& material = MergeRunState::Get().outlineMaterial;
    if (material) {
        for (eng::MeshRenderer* r : Owner()->GetComponentsInChildren<eng::MeshRenderer>(false)) {
            auto list = r->SharedMaterials();
            // The search keeps the material from being added twice: a list {A} becomes {A,
            // outline}, and a second "on" leaves it so.
            auto at = std::find(list.begin(), list.end(), material);
            if (on && at == list.end()) {
                list.push_back(material);
                r->SetSharedMaterials(std::move(list));
            } else if (!on && at != list.end()) {
                list.erase(at);
                r->SetSharedMaterials(std::move(list));
            }
        }
    }
    // Stored even when the material is missing and no renderer was changed.
    isOutlineOn = on;
}

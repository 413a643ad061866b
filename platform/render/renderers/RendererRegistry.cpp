/*
 * Caches two lists of Ref handles and rebuilds both in one walk when something relevant changed.
 * Both getters go through Refresh and hand out references to the members themselves, so a later
 * getter call can change a list that a caller is still iterating.
 */
#include "platform/render/renderers/RendererRegistry.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "platform/render/renderers/Renderer.h"

namespace eng {

RendererRegistry* RendererRegistry::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? &engine->GetSystem<RendererRegistry>() : nullptr;
}

const std::vector<Ref<Renderer>>& RendererRegistry::Renderers() {
    Refresh();
    return renderers_;
}

const std::vector<Ref<ParticleSystem>>& RendererRegistry::ParticleSystems() {
    Refresh();
    return particles_;
}

void RendererRegistry::Refresh() {
    const uint64_t hierarchy = Transform::HierarchyChangeCount();
    std::vector<Scene*> scenes = SceneManager::LoadedScenes();
    // All three signals must match the last walk for the lists to be kept. added_ starts true, so
    // the first call walks even with no scenes loaded.
    if (!added_ && hierarchy == hierarchy_ && scenes == scenes_) return;
    added_ = false;
    hierarchy_ = hierarchy;
    scenes_ = std::move(scenes);
    renderers_.clear();
    particles_.clear();
    SceneObject::VisitAll(true, [&](const SceneObject& go) {
        for (const auto& c : go.Components()) {
            if (auto* r = dynamic_cast<Renderer*>(c.get()))
                renderers_.emplace_back(r);
            else if (auto* p = dynamic_cast<ParticleSystem*>(c.get()))
                particles_.emplace_back(p);
        }
        return false;
    });
}

}  // namespace eng

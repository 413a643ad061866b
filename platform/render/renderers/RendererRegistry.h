#pragma once
// Per-engine list of what a front end draws in the world: the renderers and the particle systems,
// in the order a walk of the loaded scenes meets them (scenes in load order, each one's roots in
// order, parents before their children, an object's components in order), active or not. Each
// one tells the registry when it is made; the order is worked out again, by one walk, only after
// one was made, the hierarchy's order changed or the loaded scenes changed, so drawing a frame
// needs no walk of the scene. Destroyed ones read as null.
#include <cstdint>
#include <vector>

#include "platform/engine/core/EngineSystem.h"
#include "platform/engine/scene/Ref.h"

namespace eng {

class ParticleSystem;
class Renderer;
class Scene;

class RendererRegistry : public EngineSystem {
public:
    /// The registry of the current engine, or null when no engine runs.
    static RendererRegistry* Current();

    /// A renderer or particle system was made.
    void NoteAdded() { added_ = true; }

    /// The renderers in scene order.
    const std::vector<Ref<Renderer>>& Renderers();
    /// The particle systems in scene order.
    const std::vector<Ref<ParticleSystem>>& ParticleSystems();

private:
    void Refresh();

    bool added_ = true;
    uint64_t hierarchy_ = 0;
    std::vector<Scene*> scenes_;
    std::vector<Ref<Renderer>> renderers_;
    std::vector<Ref<ParticleSystem>> particles_;
};

}  // namespace eng

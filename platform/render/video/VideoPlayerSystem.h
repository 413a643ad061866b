#pragma once
// Advances the engine's playing video players in the animation step.
#include <vector>

#include "platform/engine/core/EngineSystem.h"
#include "platform/engine/scene/Ref.h"

namespace eng {

class VideoPlayer;

class VideoPlayerSystem : public EngineSystem {
public:
    static constexpr int kOrder = kVideoOrder;
    /// Adds a player (once); destroyed ones drop out by themselves.
    void Register(VideoPlayer* player);
    void Animate(float dt) override;

private:
    std::vector<Ref<VideoPlayer>> players_;
};

}  // namespace eng

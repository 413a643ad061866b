/*
 * Steps each playing, enabled player once per animation step, with scaled or unscaled time as the
 * player asks.
 */
#include "platform/render/video/VideoPlayerSystem.h"

#include "platform/engine/core/Engine.h"
#include "platform/render/video/VideoPlayer.h"

namespace eng {

void VideoPlayerSystem::Register(VideoPlayer* player) { players_.emplace_back(player); }

void VideoPlayerSystem::Animate(float dt) {
    const float unscaled = Engine::Current().GetClock().unscaledDeltaTime;
    // Handlers run by Advance may start another player, and its Register can reallocate players_.
    // Iterating a copy stays valid, and the newcomer is first stepped in the next Animate.
    const std::vector<Ref<VideoPlayer>> snapshot = players_;
    for (const Ref<VideoPlayer>& ref : snapshot) {
        VideoPlayer* p = ref.Get();
        if (!p || !p->IsPlaying() || !p->IsActiveAndEnabled()) continue;
        const float step = p->TimeUpdateMode() == VideoTimeUpdateMode::UnscaledGameTime ? unscaled : dt;
        Engine::Guard("video player", p, [&] { p->Advance(step); });
    }
    std::erase_if(players_, [](const Ref<VideoPlayer>& r) { return !r.IsValid(); });
}

}  // namespace eng

/*
 * Runs the playback state of one video player: the time, the shown frame and the playing and
 * paused flags. Seeking and advancing both turn the time into a frame index and pass it to Show,
 * which raises frameReady. Play registers the player with VideoPlayerSystem, which then drives
 * Advance. Handlers run in the middle of these calls and may change or destroy the player.
 */
#include "platform/render/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Ref.h"
#include "platform/render/video/VideoPlayerSystem.h"

namespace eng {

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip) {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    // Going back to -1 makes frame 0 of the new clip count as a change in Show, so frameReady is
    // raised for it.
    frame_ = -1;
    clip_ = std::move(clip);
}

void VideoPlayer::Show(int64_t frame) {
    black_ = false;
    if (frame == frame_) return;
    frame_ = frame;
    Engine::Guard("frameReady", this, [&] { frameReady.Invoke(this, frame); });
}

void VideoPlayer::SetFrame(int64_t frame) {
    if (!clip_ || clip_->FrameCount() == 0) return;
    frame = std::clamp<int64_t>(frame, 0, static_cast<int64_t>(clip_->FrameCount()) - 1);
    time_ = static_cast<double>(frame) / clip_->FrameRate();
    Show(frame);
}

void VideoPlayer::SetTime(double seconds) {
    if (!clip_ || clip_->FrameCount() == 0) return;
    // NaN is replaced first because clamp would let it through and the cast to an integer below
    // would be undefined.
    time_ = std::clamp(std::isnan(seconds) ? 0.0 : seconds, 0.0, clip_->Length());
    const auto last = static_cast<int64_t>(clip_->FrameCount()) - 1;
    // The small addend lifts a product that rounding left just under a whole number. At the very
    // end the index is one too high, so min holds it: 2 s at 30 fps gives 60, shown as 59 of 60
    // frames.
    Show(std::min(last, static_cast<int64_t>(std::floor(time_ * clip_->FrameRate() + 1e-9))));
}

const VideoFrame* VideoPlayer::CurrentImage() const {
    if (!clip_ || black_) return nullptr;
    return clip_->Frame(frame_);
}

void VideoPlayer::Play() {
    if (!clip_) {
        Log::Warningf("VideoPlayer on '{}' has no clip to play", Owner()->Name());
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warningf("VideoPlayer on '{}': cannot play a disabled video player", Owner()->Name());
        return;
    }
    // Registration happens once and survives Stop, so replaying does not add the player twice.
    if (!registered_) {
        registered_ = true;
        Engine::Current().GetSystem<VideoPlayerSystem>().Register(this);
    }
    // A clip that ran to its end starts over, while a paused one resumes where it was.
    if (time_ >= clip_->Length()) time_ = 0;
    playing_ = true;
    paused_ = false;
    if (frame_ < 0 && clip_->FrameCount() > 0) SetTime(time_);
}

void VideoPlayer::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void VideoPlayer::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    frame_ = -1;
}

void VideoPlayer::ClearTargetToBlack() {
    black_ = true;
    Engine::Guard("targetCleared", this, [&] { targetCleared.Invoke(this); });
}

void VideoPlayer::Advance(double seconds) {
    if (!playing_ || !clip_) return;
    const double length = clip_->Length();
    time_ += std::max(0.0, seconds) * speed_;
    bool ended = false;
    if (time_ >= length) {
        ended = true;
        if (looping_ && length > 0) {
            // The remainder keeps the overshoot: 2.2 s in a 2 s clip continues at 0.2 s. A step
            // spanning several loops still raises loopPointReached once.
            time_ = std::fmod(time_, length);
        } else {
            time_ = length;
            playing_ = false;
        }
    }
    // A frameReady handler may destroy this player, so the Ref is tested before the object is
    // touched again.
    Ref<VideoPlayer> self(this);
    if (clip_->FrameCount() > 0) {
        const auto last = static_cast<int64_t>(clip_->FrameCount()) - 1;
        Show(std::min(last, static_cast<int64_t>(std::floor(time_ * clip_->FrameRate() + 1e-9))));
    }
    if (ended && self) Engine::Guard("loopPointReached", this, [&] { loopPointReached.Invoke(this); });
}

void VideoPlayer::OnEnable() {
    if (playOnCreate_ && clip_) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

}  // namespace eng

#pragma once
// Plays a VideoClip's frames with time (game time by default), in the frame's animation step.
// The shown frame goes to a generic target: frameReady tells whoever draws it (a UI image, a
// render texture named by targetTexture) which frame to show, and targetCleared that the
// target was cleared to opaque black. At the end of a clip loopPointReached is raised; a
// looping clip starts over, another one stops on its last frame. Disabling the player stops it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/scene/Component.h"
#include "platform/engine/core/Event.h"
#include "platform/render/video/VideoClip.h"

namespace eng {

enum class VideoTimeUpdateMode { GameTime, UnscaledGameTime };

class VideoPlayer : public Behaviour {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    const std::shared_ptr<VideoClip>& Clip() const { return clip_; }
    /// Stops the player and takes the clip (no frame shown until played or set).
    void SetClip(std::shared_ptr<VideoClip> clip);

    /// The frame shown, -1 when none.
    int64_t Frame() const { return frame_; }
    /// Shows a frame (clamped to the clip) and moves the time to its start.
    void SetFrame(int64_t frame);
    uint64_t FrameCount() const { return clip_ ? clip_->FrameCount() : 0; }
    double FrameRate() const { return clip_ ? clip_->FrameRate() : 0; }
    /// Seconds into the clip.
    double GetTime() const { return time_; }
    /// Moves to a time (clamped to the clip) and shows its frame.
    void SetTime(double seconds);
    /// The image of the shown frame, or null (none shown, or the target was cleared).
    const VideoFrame* CurrentImage() const;

    void Play();
    void Pause();
    /// Stops, back to time 0 with no frame shown.
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }
    bool IsLooping() const { return looping_; }
    void SetLooping(bool value) { looping_ = value; }
    bool PlayOnCreate() const { return playOnCreate_; }
    void SetPlayOnCreate(bool value) { playOnCreate_ = value; }
    float PlaybackSpeed() const { return speed_; }
    void SetPlaybackSpeed(float value) { speed_ = value > 0 ? value : 0.f; }
    VideoTimeUpdateMode TimeUpdateMode() const { return timeMode_; }
    void SetTimeUpdateMode(VideoTimeUpdateMode mode) { timeMode_ = mode; }

    /// Id of the render texture (or other surface) the frames go to.
    const std::string& TargetTexture() const { return target_; }
    void SetTargetTexture(const std::string& id) { target_ = id; }
    /// Clears the target to opaque black; it shows nothing until the next frame change.
    void ClearTargetToBlack();
    bool IsTargetBlack() const { return black_; }

    /// Raised at the end of the clip (each wrap of a looping clip).
    Event<VideoPlayer*> loopPointReached;
    /// Raised when the shown frame changes, with the new frame.
    Event<VideoPlayer*, int64_t> frameReady;
    /// Raised when the target is cleared to black.
    Event<VideoPlayer*> targetCleared;

    /// Moves playback on by seconds (the engine calls it in the animation step).
    void Advance(double seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(int64_t frame);

    std::shared_ptr<VideoClip> clip_;
    std::string target_;
    int64_t frame_ = -1;
    double time_ = 0;
    float speed_ = 1;
    bool playing_ = false;
    bool paused_ = false;
    bool looping_ = false;
    bool playOnCreate_ = false;
    bool black_ = false;
    bool registered_ = false;
    VideoTimeUpdateMode timeMode_ = VideoTimeUpdateMode::GameTime;
};

}  // namespace eng

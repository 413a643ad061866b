#pragma once
// One finger on the screen (the mouse is finger 0 in the window). Positions are screen pixels,
// origin bottom-left. Scaled values are pixels times Touch::ScalingFactor(): units of 1/160
// inch, so "2 scaled units" are the same physical distance on any screen.
// A finger is listed from the input step of the frame it went down until the input step after
// the frame it went up. Keep its Index across frames, never a pointer.
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace eng {

class Camera;

class Finger {
public:
    /// Its number: the pointer id of the input events (or of an injected finger).
    int Index() const { return index_; }
    /// Unscaled seconds since it went down.
    float Age() const { return age_; }
    /// True in the frame it went down.
    bool IsDown() const { return down_; }
    /// True in the frame it went up.
    bool IsUp() const { return up_; }
    /// True while it touches the screen (not yet up).
    bool IsHeld() const { return !up_; }
    /// True in the frame it went up when the press was short and hardly moved.
    bool IsTap() const { return tap_; }
    /// True for a finger injected by code rather than read from the input queue.
    bool IsSimulated() const { return simulated_; }
    /// True when a UI raycast target was under it when it went down.
    bool StartedOverGui() const { return startedOverGui_; }
    /// True when a UI raycast target is under its current position.
    bool IsOverGui() const;

    /// Where it is now.
    const Vector2& ScreenPosition() const { return screen_; }
    /// Where it was at the previous frame's input step (its start in the frame it went down).
    const Vector2& LastScreenPosition() const { return last_; }
    /// Where it went down.
    const Vector2& StartScreenPosition() const { return start_; }
    /// Movement since the previous frame, in pixels.
    Vector2 ScreenDelta() const { return screen_ - last_; }
    /// Movement since the previous frame, in scaled units.
    Vector2 ScaledDelta() const;
    /// Movement since it went down, in pixels.
    Vector2 TotalScreenDelta() const { return screen_ - start_; }
    /// Movement since it went down, in scaled units.
    Vector2 TotalScaledDelta() const;

    /// Its current point at a distance in front of a camera (null: the main camera; with no
    /// camera at all an error is logged and zero returned).
    Vector3 GetWorldPosition(float distance, const Camera* camera = nullptr) const;
    /// GetWorldPosition for the last screen position.
    Vector3 GetLastWorldPosition(float distance, const Camera* camera = nullptr) const;
    /// GetWorldPosition for the start screen position.
    Vector3 GetStartWorldPosition(float distance, const Camera* camera = nullptr) const;

private:
    friend class TouchSystem;
    int index_ = 0;
    float age_ = 0;
    bool down_ = false;
    bool up_ = false;
    bool tap_ = false;
    bool simulated_ = false;
    bool startedOverGui_ = false;
    int injectedFrame_ = 0;
    float maxScaledDistance_ = 0;  // farthest it got from its start, for tap detection
    Vector2 screen_;
    Vector2 last_;
    Vector2 start_;
};

}  // namespace eng

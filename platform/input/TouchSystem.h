#pragma once
// The touch package of one engine: the fingers, their events and the keyboard state.
// In its input step it drains the InputQueue. Each pointer event goes first to the UI (the
// hooks' dispatch; for a press, isOverUi is asked before that, to set StartedOverGui); when
// all events are applied the finger events are raised, finger by finger in press order:
// OnFingerDown (the frame it went down), OnFingerUpdate (every frame it is held, including
// the down frame), OnFingerUp (the frame it went up), then OnFingerTap (a short press that
// hardly moved). A finger that goes up and down again within one frame has its first press's
// events raised before the second press is applied.
// Several moves within a frame count as one: ScreenDelta is the movement since the previous
// frame's input step.
#include <memory>
#include <vector>

#include "platform/engine/core/EngineSystem.h"
#include "platform/engine/core/InputQueue.h"
#include "platform/input/Finger.h"
#include "platform/input/FingerEvent.h"
#include "platform/input/KeyboardState.h"
#include "platform/input/UiPointerHooks.h"

namespace eng {

class TouchSystem : public EngineSystem {
public:
    static constexpr int kOrder = kTouchOrder;
    /// A tap lasts at most this long (unscaled seconds)...
    static constexpr float kDefaultTapSeconds = 0.25f;
    /// ...and never gets farther than this from where it went down (scaled units).
    static constexpr float kDefaultTapMaxDistance = 8.0f;

    /// Installs the UI's hooks (the UI event system does this; empty hooks: no UI).
    void SetUiHooks(UiPointerHooks hooks) { hooks_ = std::move(hooks); }
    const UiPointerHooks& UiHooks() const { return hooks_; }
    /// True when the UI hooks report a raycast target at the screen point.
    bool IsPointOverGui(const Vector2& screen) const;

    FingerEvent& OnFingerDown() { return onDown_; }
    FingerEvent& OnFingerUpdate() { return onUpdate_; }
    FingerEvent& OnFingerUp() { return onUp_; }
    FingerEvent& OnFingerTap() { return onTap_; }

    /// The listed fingers in press order, optionally without those that started over the UI
    /// or are over it now. Pointers are valid during the current call only.
    std::vector<const Finger*> GetFingers(bool ignoreStartedOverGui = false, bool ignoreIsOverGui = false) const;
    /// The listed finger of an index, or null.
    const Finger* FindFinger(int index) const;

    /// Puts a code-driven finger in the list until the next frame's input step, raising no
    /// events. Injected again in the next frame it continues (last position = its previous one,
    /// age grows by the unscaled frame time); after a frame without injection it starts over.
    /// Null (and an error) when a real finger holds the index.
    const Finger* InjectFinger(int index, const Vector2& screen);
    /// Removes an injected finger at once.
    void DropInjectedFinger(int index);

    /// Tap limits (defaults above).
    float TapSeconds() const { return tapSeconds_; }
    void SetTapSeconds(float s) { tapSeconds_ = s; }
    float TapMaxDistance() const { return tapMaxDistance_; }
    void SetTapMaxDistance(float d) { tapMaxDistance_ = d; }

    KeyboardState& GetKeyboard() { return keyboard_; }
    const KeyboardState& GetKeyboard() const { return keyboard_; }

    void ProcessInput() override;

private:
    using FingerPtr = std::shared_ptr<Finger>;

    FingerPtr FindListed(int index) const;
    void HandlePointer(const PointerEvent& e);
    void Press(const PointerEvent& e);
    void MoveTo(Finger& f, const Vector2& screen) const;
    void Raise(const FingerPtr& f);
    void Dispatch(const PointerEvent& e);

    UiPointerHooks hooks_;
    FingerEvent onDown_;
    FingerEvent onUpdate_;
    FingerEvent onUp_;
    FingerEvent onTap_;
    std::vector<FingerPtr> fingers_;  // press order; injected ones included
    std::vector<FingerPtr> parked_;   // injected in the previous frame, not yet again
    KeyboardState keyboard_;
    float tapSeconds_ = kDefaultTapSeconds;
    float tapMaxDistance_ = kDefaultTapMaxDistance;
};

}  // namespace eng

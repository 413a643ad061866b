#pragma once
// Static access to the touch package of the current engine (see TouchSystem for the order of
// events). The calls that reach the system need a running engine (they throw without one);
// the queries answer "nothing" instead.
//
// Scaled units: pixels times kReferenceDpi / Screen::dpi(), that is 1/160 inch (Android's
// density-independent pixel); on a screen that reports no dpi a scaled unit is a pixel.
#include <vector>

#include "platform/input/Finger.h"
#include "platform/input/FingerEvent.h"
#include "platform/input/UiPointerHooks.h"
#include "platform/math/Vector2.h"

namespace eng {

class TouchSystem;

class Touch {
public:
    static constexpr float kReferenceDpi = 160.0f;

    /// Scaled units per pixel on the current screen.
    static float ScalingFactor();

    /// The touch system of the current engine (created on first use).
    static TouchSystem& System();
    /// Installs the UI's hooks on the current engine's touch system.
    static void SetUiHooks(UiPointerHooks hooks);
    /// True when the UI reports a raycast target at the screen point (false without an engine).
    static bool IsPointOverGui(const Vector2& screen);

    static FingerEvent& OnFingerDown();
    static FingerEvent& OnFingerUpdate();
    static FingerEvent& OnFingerUp();
    static FingerEvent& OnFingerTap();

    /// The listed fingers (see TouchSystem::GetFingers); empty without an engine.
    static std::vector<const Finger*> GetFingers(bool ignoreStartedOverGui = false, bool ignoreIsOverGui = false);
    /// The listed finger of an index, or null.
    static const Finger* FindFinger(int index);

    /// See TouchSystem::InjectFinger.
    static const Finger* InjectFinger(int index, const Vector2& screen);
    /// See TouchSystem::DropInjectedFinger.
    static void DropInjectedFinger(int index);

    /// Queues a press of a finger for the next input step, as a runner would.
    static void SimulateDown(int index, const Vector2& screen);
    /// Queues a move of a finger for the next input step.
    static void SimulateMove(int index, const Vector2& screen);
    /// Queues a release of a finger for the next input step.
    static void SimulateUp(int index, const Vector2& screen);
};

}  // namespace eng

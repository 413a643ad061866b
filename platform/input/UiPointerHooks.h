#pragma once
// How the touch package reaches the UI event system without depending on it: the event
// system installs these on the touch system of the running engine when it is created.
#include <functional>

#include "platform/engine/core/InputQueue.h"

namespace eng {

struct UiPointerHooks {
    /// True when a raycast-target UI element is under the screen point (pixels, origin bottom-left).
    std::function<bool(float x, float y)> isOverUi;
    /// Hands one pointer event to the UI (press, drag, release, click), before touch listeners see it.
    std::function<void(const PointerEvent&)> dispatch;
};

}  // namespace eng

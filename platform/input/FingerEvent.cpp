/*
 * Wraps each listener once, as it is added, so Invoke needs no guard of its own to keep the
 * remaining listeners running.
 */
#include "platform/input/FingerEvent.h"

#include "platform/engine/core/Engine.h"

namespace eng {

FingerEvent::Listener FingerEvent::Guarded(Listener fn) {
    return [fn = std::move(fn)](const Finger& finger) { Engine::Guard("finger event", nullptr, [&] { fn(finger); }); };
}

EventToken FingerEvent::Add(Listener fn) { return event_.Add(Guarded(std::move(fn))); }

Subscription FingerEvent::Subscribe(Listener fn) { return event_.Subscribe(Guarded(std::move(fn))); }

}  // namespace eng

#pragma once
// A finger event of the touch package. Each listener runs guarded: an exception is logged at
// error level and the other listeners still run. Listeners run in subscription order over a
// snapshot, as with Event.
#include <functional>

#include "platform/engine/core/Event.h"

namespace eng {

class Finger;

class FingerEvent {
public:
    using Listener = std::function<void(const Finger&)>;

    /// Adds a listener; the token removes it.
    EventToken Add(Listener fn);
    EventToken operator+=(Listener fn) { return Add(std::move(fn)); }
    /// Removes the listener of a token; unknown tokens are ignored.
    void Remove(EventToken token) { event_.Remove(token); }
    void operator-=(EventToken token) { Remove(token); }
    /// Adds a listener owned by the returned subscription.
    [[nodiscard]] Subscription Subscribe(Listener fn);
    /// Calls every listener with the finger.
    void Invoke(const Finger& finger) const { event_.Invoke(finger); }
    size_t Count() const { return event_.Count(); }

private:
    static Listener Guarded(Listener fn);
    Event<const Finger&> event_;
};

}  // namespace eng

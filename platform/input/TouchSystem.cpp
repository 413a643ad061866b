/*
 * Turns queued input into a list of fingers and raises their events once per frame. ProcessInput
 * refreshes the keyboard, retires old fingers, applies pointer events through HandlePointer, and
 * then lets Raise report the result. Code-driven fingers bypass the queue: InjectFinger lists them
 * directly, and each input step moves them to parked_, where they wait to be continued. Fingers
 * are shared pointers, so one being reported survives its removal from the list by a listener.
 */
#include "platform/input/TouchSystem.h"

#include <algorithm>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"
#include "platform/input/Touch.h"

namespace eng {

// The result stays false when no hook is installed or the hook throws.
bool TouchSystem::IsPointOverGui(const Vector2& screen) const {
    if (!hooks_.isOverUi) return false;
    bool over = false;
    Engine::Guard("UI pointer query", nullptr, [&] { over = hooks_.isOverUi(screen.x, screen.y); });
    return over;
}

std::vector<const Finger*> TouchSystem::GetFingers(bool ignoreStartedOverGui, bool ignoreIsOverGui) const {
    std::vector<const Finger*> out;
    out.reserve(fingers_.size());
    for (const FingerPtr& f : fingers_) {
        if (ignoreStartedOverGui && f->startedOverGui_) continue;
        if (ignoreIsOverGui && IsPointOverGui(f->screen_)) continue;
        out.push_back(f.get());
    }
    return out;
}

TouchSystem::FingerPtr TouchSystem::FindListed(int index) const {
    for (const FingerPtr& f : fingers_)
        if (f->index_ == index) return f;
    return nullptr;
}

const Finger* TouchSystem::FindFinger(int index) const { return FindListed(index).get(); }

const Finger* TouchSystem::InjectFinger(int index, const Vector2& screen) {
    if (FingerPtr listed = FindListed(index)) {
        if (!listed->simulated_) {
            Log::Error("Touch: cannot inject finger " + std::to_string(index) + ", a real finger holds that index");
            return nullptr;
        }
        MoveTo(*listed, screen);  // injected again within the same frame
        return listed.get();
    }
    const int frame = Time::FrameCount();
    auto parked = std::find_if(parked_.begin(), parked_.end(), [&](const FingerPtr& f) { return f->index_ == index; });
    FingerPtr f;
    // Injected in frame 10 and again in 11, the finger continues, as 10 == 11 - 1; if the next
    // injection is in 12, a new one starts with age 0.
    if (parked != parked_.end() && (*parked)->injectedFrame_ == frame - 1) {
        f = *parked;
        f->last_ = f->screen_;
        f->age_ += Time::UnscaledDeltaTime();
        f->down_ = false;
        MoveTo(*f, screen);
    } else {
        f = std::make_shared<Finger>();
        f->index_ = index;
        f->simulated_ = true;
        f->down_ = true;
        f->screen_ = f->last_ = f->start_ = screen;
        f->startedOverGui_ = IsPointOverGui(screen);
    }
    if (parked != parked_.end()) parked_.erase(parked);
    f->injectedFrame_ = frame;
    fingers_.push_back(f);
    return f.get();
}

// Clearing parked_ too makes a later injection start afresh. Real fingers of the same index are
// left alone.
void TouchSystem::DropInjectedFinger(int index) {
    auto match = [index](const FingerPtr& f) { return f->simulated_ && f->index_ == index; };
    std::erase_if(fingers_, match);
    std::erase_if(parked_, match);
}

// Leaves last_ untouched, so several moves in one frame add up. The maximum never shrinks, so a
// finger that strays and returns is still judged by its farthest point.
void TouchSystem::MoveTo(Finger& f, const Vector2& screen) const {
    f.screen_ = screen;
    const float distance = (f.TotalScreenDelta() * Touch::ScalingFactor()).Magnitude();
    f.maxScaledDistance_ = std::max(f.maxScaledDistance_, distance);
}

void TouchSystem::ProcessInput() {
    InputQueue& queue = Engine::Current().GetSystem<InputQueue>();

    // Keys are applied before pointers, so UI hooks and finger listeners already see this frame's
    // keyboard.
    keyboard_.BeginFrame();
    for (const KeyEvent& k : queue.TakeKeys()) keyboard_.Apply(k);
    for (const TextEvent& t : queue.TakeTexts()) keyboard_.Apply(t);

    // Injected fingers wait to be injected again; released real fingers leave.
    parked_.clear();
    for (const FingerPtr& f : fingers_)
        if (f->simulated_) parked_.push_back(f);
    // Fingers released in the previous step leave only now, which kept them listed for the whole
    // frame of their release. Parking must come first, as this also erases the injected ones.
    std::erase_if(fingers_, [](const FingerPtr& f) { return f->simulated_ || f->up_; });
    const float dt = Time::UnscaledDeltaTime();
    for (const FingerPtr& f : fingers_) {
        f->last_ = f->screen_;
        f->down_ = false;
        f->age_ += dt;
    }

    for (const PointerEvent& e : queue.TakePointers()) HandlePointer(e);

    // Listeners may inject or drop fingers, which changes fingers_; the copy keeps this loop
    // valid.
    const std::vector<FingerPtr> snapshot = fingers_;
    for (const FingerPtr& f : snapshot) Raise(f);
}

void TouchSystem::HandlePointer(const PointerEvent& e) {
    const Vector2 at(e.x, e.y);
    FingerPtr f = FindListed(e.finger);  // injected fingers are parked during the input step
    if (e.kind == PointerEvent::Kind::Down) DropInjectedFinger(e.finger);  // a real finger wins
    switch (e.kind) {
        case PointerEvent::Kind::Down:
            // The UI is sent a move, so it does not get two presses in a row; start, age and down
            // state carry on from the first press.
            if (f && !f->up_) {  // a second press without a release: a move
                Dispatch({PointerEvent::Kind::Move, e.finger, e.x, e.y});
                MoveTo(*f, at);
                return;
            }
            if (f) {  // released earlier in this frame: finish that press first
                Raise(f);
                std::erase(fingers_, f);
            }
            Press(e);
            return;
        case PointerEvent::Kind::Move:
            Dispatch(e);
            if (f && !f->up_) MoveTo(*f, at);
            return;
        case PointerEvent::Kind::Up:
            Dispatch(e);
            // The UI has received the release by now, even if no listed finger matches. A repeated
            // release leaves the tap result as it was.
            if (!f || f->up_) return;
            MoveTo(*f, at);
            f->up_ = true;
            // With the default limits, 0.2 s and 5 units make a tap, while 0.2 s and 10 units do
            // not. MoveTo ran first so that the release point counts.
            f->tap_ = f->age_ <= tapSeconds_ && f->maxScaledDistance_ <= tapMaxDistance_;
            return;
    }
}

void TouchSystem::Press(const PointerEvent& e) {
    auto f = std::make_shared<Finger>();
    f->index_ = e.finger;
    f->down_ = true;
    f->screen_ = f->last_ = f->start_ = Vector2(e.x, e.y);
    // Asked before the dispatch, because handling the press may change what lies under the finger.
    // The finger is listed only after the dispatch, so the hook cannot find it yet.
    f->startedOverGui_ = IsPointOverGui(f->screen_);
    Dispatch(e);
    fingers_.push_back(std::move(f));
}

void TouchSystem::Dispatch(const PointerEvent& e) {
    if (hooks_.dispatch) Engine::Guard("UI pointer dispatch", nullptr, [&] { hooks_.dispatch(e); });
}

// A finger pressed and released within one step gets down, up and possibly tap, but no update.
void TouchSystem::Raise(const FingerPtr& f) {
    if (f->down_) onDown_.Invoke(*f);
    if (!f->up_) onUpdate_.Invoke(*f);
    if (f->up_) onUp_.Invoke(*f);
    if (f->up_ && f->tap_) onTap_.Invoke(*f);
}

}  // namespace eng

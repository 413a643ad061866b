/*
 * Keeps the running tweens and moves them once per frame. Add puts a tween in tweens_, or in
 * pending_ while Animate is walking, so that the walked vector does not reallocate under a
 * callback. Cancelling in either list just sets a dead flag, which the queries respect, and the
 * entry is erased at the end of an Animate call. Ids count up from 1, leaving 0 to mean none.
 */
#include "platform/anim/TweenSystem.h"

#include <algorithm>

#include "platform/engine/scene/Component.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Object.h"

namespace eng {

TweenId TweenSystem::Add(Request request) {
    Running r;
    r.id = nextId_++;
    r.request = std::move(request);
    const TweenId id = r.id;
    (animating_ ? pending_ : tweens_).push_back(std::move(r));
    return id;
}

void TweenSystem::Cancel(TweenId id) {
    for (auto* list : {&tweens_, &pending_})
        for (Running& r : *list)
            if (r.id == id) r.dead = true;
}

bool TweenSystem::Matches(const Running& r, const Object* target) {
    if (!target || r.request.target == 0) return false;
    if (r.request.target == target->GetHandle()) return true;
    // A scene object also matches tweens aimed at its components, found through the component's
    // owner. The reverse does not hold: a component matches by its own handle alone.
    if (auto* object = dynamic_cast<const SceneObject*>(target))
        if (auto* c = dynamic_cast<Component*>(Object::Resolve(r.request.target))) return c->Owner() == object;
    return false;
}

void TweenSystem::CancelAll(const Object* target) {
    for (auto* list : {&tweens_, &pending_})
        for (Running& r : *list)
            if (Matches(r, target)) r.dead = true;
}

void TweenSystem::CancelAll() {
    for (auto* list : {&tweens_, &pending_})
        for (Running& r : *list) r.dead = true;
}

bool TweenSystem::IsTweening(TweenId id) const {
    for (const auto* list : {&tweens_, &pending_})
        for (const Running& r : *list)
            if (r.id == id) return !r.dead;
    return false;
}

bool TweenSystem::IsTweening(const Object* target) const {
    for (const auto* list : {&tweens_, &pending_})
        for (const Running& r : *list)
            if (!r.dead && Matches(r, target)) return true;
    return false;
}

int TweenSystem::Count() const {
    int n = 0;
    for (const auto* list : {&tweens_, &pending_})
        for (const Running& r : *list) n += r.dead ? 0 : 1;
    return n;
}

void TweenSystem::Animate(float dt) {
    const float unscaled = Engine::Current().GetClock().unscaledDeltaTime;
    animating_ = true;
    // Callbacks only mark tweens dead or queue new ones in pending_, so indices stay valid.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i].dead) continue;
        if (tweens_[i].request.target != 0 && !Object::Resolve(tweens_[i].request.target)) {
            tweens_[i].dead = true;
            continue;
        }
        float step = tweens_[i].request.options.ignoreTimeScale ? unscaled : dt;
        // Cleared at both normal exits of the lambda, so it is still true if a getter or setter
        // throws; the tween is then dropped instead of throwing again each frame.
        bool failed = true;
        std::function<void()> done;
        Engine::Guard("tween", nullptr, [&] {
            Running& r = tweens_[i];
            if (!r.started) {
                r.waited += step;
                if (r.waited <= r.request.options.delay && r.request.options.delay > 0) {
                    failed = false;
                    return;
                }
                // The time past the delay counts as movement: with a delay of 0.5 s, 0.4 s waited
                // and a step of 0.2 s, the tween starts 0.1 s in.
                step = r.waited - std::max(0.f, r.request.options.delay);
                r.started = true;
                r.from = r.request.get();
            }
            r.elapsed += step;
            // A duration of zero or less ends here on the first moving step, before Interpolate
            // could see it.
            if (r.elapsed >= r.request.duration) {
                r.request.set(r.request.to);
                r.dead = true;
                // Moved out to run after the tween is marked dead and under its own guard, so a
                // throwing callback does not count as a failed tween.
                done = std::move(r.request.options.onComplete);
            } else {
                r.request.set(Easing::Interpolate(r.request.options.ease, r.from, r.request.to, r.elapsed, r.request.duration));
            }
            failed = false;
        });
        if (failed) tweens_[i].dead = true;
        if (done) Engine::Guard("tween completion", nullptr, done);
    }
    animating_ = false;
    std::erase_if(tweens_, [](const Running& r) { return r.dead; });
    // A tween both added and cancelled during the walk comes over already dead; the next Animate
    // skips and erases it.
    for (Running& r : pending_) tweens_.push_back(std::move(r));
    pending_.clear();
}

}  // namespace eng

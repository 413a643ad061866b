#include "platform/anim/TweenSystem.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace eng {

TweenId TweenSystem::Add(Spec spec) {
    Running r;
    r.id = nextId_++;
    r.spec = std::move(spec);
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
    if (!target || r.spec.target == 0) return false;
    if (r.spec.target == target->handle()) return true;
    if (auto* go = dynamic_cast<const GameObject*>(target))
        if (auto* c = dynamic_cast<Component*>(Object::Resolve(r.spec.target))) return c->gameObject() == go;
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
    const float unscaled = Engine::Current().clock().unscaledDeltaTime;
    animating_ = true;
    // Callbacks only mark tweens dead or queue new ones in pending_, so indices stay valid.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i].dead) continue;
        if (tweens_[i].spec.target != 0 && !Object::Resolve(tweens_[i].spec.target)) {
            tweens_[i].dead = true;
            continue;
        }
        float step = tweens_[i].spec.options.ignoreTimeScale ? unscaled : dt;
        bool failed = true;
        std::function<void()> done;
        Engine::Guard("tween", nullptr, [&] {
            Running& r = tweens_[i];
            if (!r.started) {
                r.waited += step;
                if (r.waited <= r.spec.options.delay && r.spec.options.delay > 0) {
                    failed = false;
                    return;
                }
                step = r.waited - std::max(0.f, r.spec.options.delay);
                r.started = true;
                r.from = r.spec.get();
            }
            r.elapsed += step;
            if (r.elapsed >= r.spec.duration) {
                r.spec.set(r.spec.to);
                r.dead = true;
                done = std::move(r.spec.options.onComplete);
            } else {
                r.spec.set(Easing::Interpolate(r.spec.options.ease, r.from, r.spec.to, r.elapsed, r.spec.duration));
            }
            failed = false;
        });
        if (failed) tweens_[i].dead = true;
        if (done) Engine::Guard("tween completion", nullptr, done);
    }
    animating_ = false;
    std::erase_if(tweens_, [](const Running& r) { return r.dead; });
    for (Running& r : pending_) tweens_.push_back(std::move(r));
    pending_.clear();
}

}  // namespace eng

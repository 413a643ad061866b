/*
 * Turns the public tween calls into requests for the running engine's TweenSystem and forwards
 * cancelling and queries to it. Each starter wraps its value in a getter and a setter that speak
 * Vector3, with single floats carried in x, so the system handles one kind of tween. Nothing is
 * read or moved here: the system calls the getter once the delay is over. Missing arguments log a
 * warning and give id 0.
 */
#include "platform/anim/Tween.h"

#include "platform/anim/TweenSystem.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/canvas/CanvasGroup.h"

namespace eng {
namespace {

// Looked up on each call, so a tween goes to whichever engine is current at that moment.
TweenSystem& Tweens() { return Engine::Current().GetSystem<TweenSystem>(); }

}  // namespace

TweenId Tween::Alpha(CanvasGroup* group, float to, float duration, TweenOptions options) {
    if (!group) {
        Log::Warning("Tween::Alpha: no canvas group");
        return 0;
    }
    // The closures outlive this call and hold a Ref, not the raw pointer: once the group is
    // destroyed the getter gives 0 and the setter does nothing.
    Ref<CanvasGroup> ref(group);
    TweenSystem::Request request;
    request.target = group->GetHandle();
    request.get = [ref] { return Vector3(ref ? ref->Alpha() : 0.f, 0, 0); };
    request.set = [ref](const Vector3& v) {
        if (CanvasGroup* g = ref.Get()) g->SetAlpha(v.x);
    };
    request.to = Vector3(to, 0, 0);
    request.duration = duration;
    request.options = std::move(options);
    return Tweens().Add(std::move(request));
}

TweenId Tween::Value(Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                     float duration, TweenOptions options) {
    if (!get || !set) {
        Log::Warning("Tween::Value: needs a getter and a setter");
        return 0;
    }
    TweenSystem::Request request;
    // Handle 0 is not checked for a living object and matches no target, so such a tween runs
    // until it completes, fails, or is stopped by its id or by CancelAll().
    request.target = target ? target->GetHandle() : 0;
    request.get = [get = std::move(get)] { return Vector3(get(), 0, 0); };
    request.set = [set = std::move(set)](const Vector3& v) { set(v.x); };
    request.to = Vector3(to, 0, 0);
    request.duration = duration;
    request.options = std::move(options);
    return Tweens().Add(std::move(request));
}

TweenId Tween::MoveLocal(Transform* target, const Vector3& to, float duration, TweenOptions options) {
    if (!target) {
        Log::Warning("Tween::MoveLocal: no transform");
        return 0;
    }
    Ref<Transform> ref(target);
    TweenSystem::Request request;
    request.target = target->GetHandle();
    request.get = [ref] { return ref ? ref->LocalPosition() : Vector3(); };
    request.set = [ref](const Vector3& v) {
        if (Transform* t = ref.Get()) t->SetLocalPosition(v);
    };
    request.to = to;
    request.duration = duration;
    request.options = std::move(options);
    return Tweens().Add(std::move(request));
}

void Tween::Cancel(TweenId id) { Tweens().Cancel(id); }
void Tween::CancelAll(const Object* target) { Tweens().CancelAll(target); }
void Tween::CancelAll() { Tweens().CancelAll(); }
bool Tween::IsTweening(TweenId id) { return Tweens().IsTweening(id); }
bool Tween::IsTweening(const Object* target) { return Tweens().IsTweening(target); }
int Tween::Count() { return Tweens().Count(); }

}  // namespace eng

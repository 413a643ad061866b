// Advancing an animator: transitions, clip time and events.
#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/GameBehaviour.h"

namespace eng {
namespace {

// Bounds the transitions and exit-time stops of one layer in one advance.
constexpr int kMaxIterations = 32;
// Bounds the loop cycles whose events one advance fires.
constexpr double kMaxEventCycles = 256;

}  // namespace

// Asked after event handlers have run. A changed generation_, a destruction in progress or a
// switch to inactive ends the run. The last test applies only if the animator was active at the
// start, so an advance begun while inactive can finish.
bool Animator::Aborted(const Run& run) const {
    return generation_ != run.generation || IsDestroying() || (run.wasActive && !IsActiveAndEnabled());
}

// Conditions are joined by "and", so an empty list holds at once. FireEvent handlers may change
// parameters, so the answer is worked out anew at each check.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const ParamValue& v = params_[static_cast<size_t>(c.parameter)];
        // Types other than Float compare through the integer member; If and IfNot ignore this
        // value and read the flag.
        const double value = v.type == AnimatorParameterType::Float ? v.f : v.i;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v.b; break;
            case AnimatorConditionMode::IfNot: ok = !v.b; break;
            case AnimatorConditionMode::Greater: ok = value > c.threshold; break;
            case AnimatorConditionMode::Less: ok = value < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = value == c.threshold; break;
            case AnimatorConditionMode::NotEqual: ok = value != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Looks at the state's own transitions only, not at the layer's any-state list.
bool Animator::WaitsForExitTime(const AnimatorState& state) {
    return std::any_of(state.transitions.begin(), state.transitions.end(),
                       [](const AnimatorTransition& t) { return t.hasExitTime; });
}

bool Animator::ExitReached(int layer, const Playback& p, const AnimatorTransition& t) const {
    if (!t.hasExitTime) return true;
    const AnimatorState& s = StateOf(layer, p.state);
    const double n = Normalized(layer, p);
    const double e = t.exitTime;
    // Without looping, the exit stays reached once passed, so a condition that becomes true later
    // can still take the transition.
    if (!s.loop || !(s.length > 0)) return n >= e;
    // In a looping clip an exit time of 1 or more counts whole cycles from the start and is
    // crossed once, in the check where the time mark passes it.
    if (e >= 1) return p.lastNorm < e && e <= n;
    // An exit time below 1 comes round in every cycle. With e = 0.5, moving from 1.4 to 1.5 raises
    // the floor from 0 to 1, so it is reached; from 1.5 to 1.9 both floors are 1, so it is not.
    return n >= e && std::floor(n - e) > std::floor(p.lastNorm - e);
}

void Animator::StartTransition(int layer, const AnimatorTransition& t) {
    LayerRuntime& rt = layers_[static_cast<size_t>(layer)];
    // Triggers named by the conditions are used up here, so one set trigger cannot also satisfy a
    // later transition.
    for (const AnimatorCondition& c : t.conditions)
        if (controller_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
            params_[static_cast<size_t>(c.parameter)].b = false;
    Playback entered = Enter(layer, t.destination, t.offset);
    // With a duration the old state stays current and both clips play until StepLayer ends the
    // fade; otherwise the entered state replaces it at once.
    if (t.duration > 0) {
        rt.next = entered;
        rt.inTransition = true;
        rt.transitionElapsed = 0;
        rt.transitionDuration = t.duration;
    } else {
        rt.current = entered;
    }
}

// Takes at most one transition and returns whether it did. Any-state transitions come before the
// state's own, and within a list the first match wins. Nothing can interrupt a cross-fade.
bool Animator::TryTransition(int layer, std::vector<const AnimatorTransition*>& used) {
    LayerRuntime& rt = layers_[static_cast<size_t>(layer)];
    if (rt.inTransition) return false;
    // A transition without exit time is taken at most once per advance, so one whose
    // conditions keep holding (a bool into the state it leaves) cannot spin.
    auto spent = [&](const AnimatorTransition& t) {
        return !t.hasExitTime && std::find(used.begin(), used.end(), &t) != used.end();
    };
    const AnimatorControllerLayer& def = controller_->layers[static_cast<size_t>(layer)];
    const AnimatorTransition* chosen = nullptr;
    for (const AnimatorTransition& t : def.anyStateTransitions) {
        if (!t.canTransitionToSelf && t.destination == rt.current.state) continue;
        if (ConditionsHold(t) && !spent(t)) {
            chosen = &t;
            break;
        }
    }
    if (!chosen)
        for (const AnimatorTransition& t : StateOf(layer, rt.current.state).transitions)
            if (!spent(t) && ExitReached(layer, rt.current, t) && ConditionsHold(t)) {
                chosen = &t;
                break;
            }
    // The mark moves after ExitReached has compared against the old one, whether or not a
    // transition was found, so the same crossing is not counted twice. It must also precede
    // StartTransition, which may replace the current playback.
    rt.current.lastNorm = Normalized(layer, rt.current);
    if (!chosen) return false;
    if (!chosen->hasExitTime) used.push_back(chosen);
    StartTransition(layer, *chosen);
    return true;
}

// Finds the nearest exit time still ahead and the real seconds until it. Returns false for an
// instant clip, for a rate that is zero or negative, or when no exit lies ahead.
bool Animator::TimeToExit(int layer, double& realSeconds, double& targetNorm) const {
    const LayerRuntime& rt = layers_[static_cast<size_t>(layer)];
    const AnimatorState& s = StateOf(layer, rt.current.state);
    const double rate = static_cast<double>(s.speed) * speed_;
    if (!(s.length > 0) || !(rate > 0)) return false;
    double n = 0;
    bool known = false, found = false;  // n is worked out for the first exit time only
    for (const AnimatorTransition& t : s.transitions) {
        if (!t.hasExitTime) continue;
        if (!known) {
            n = Normalized(layer, rt.current);
            known = true;
        }
        const double e = t.exitTime;
        double target;
        // The next crossing lies strictly ahead: with e = 0.25, n = 1.5 gives 2.25, and n = 2.25
        // gives 3.25.
        if (s.loop && e < 1)
            target = std::floor(n - e) + 1 + e;
        else if (e > n)
            target = e;
        else
            continue;
        if (!found || target < targetNorm) targetNorm = target;
        found = true;
    }
    // Normalised distance becomes clip seconds, then real seconds: from 0.5 to 1 in a 2 second
    // clip at rate 2 takes 0.5 seconds.
    if (found) realSeconds = (targetNorm - n) * s.length / rate;
    return found;
}

bool Animator::FireEvent(int layer, const AnimatorState& state, const AnimatorClipEvent& e, const Run& run) {
    Ref<Animator> self(this);
    SceneObject* object = Owner();
    // Receivers are gathered before any is called, because a handler may add or remove components
    // during the calls.
    std::vector<Ref<GameBehaviour>> receivers;
    for (const auto& c : object->Components())
        if (auto* mb = dynamic_cast<GameBehaviour*>(c.get())) receivers.emplace_back(mb);
    bool handled = false;
    // The call stands before the "or", so later receivers still get the event after one has
    // handled it.
    for (const Ref<GameBehaviour>& r : receivers)
        if (GameBehaviour* mb = r.Get()) handled = mb->InvokeAnimationEvent(e.event) || handled;
    // A handler may have destroyed this animator, so this test comes before any member is touched.
    if (!self) return false;
    if (!handled)
        Log::Errorf("AnimationEvent '{}' of state '{}' (layer {}) on '{}' has no receiver", e.event.functionName,
                    state.name, layer, object->Name());
    return !Aborted(run);
}

// Moves one playback and fires the events it passes. Returns false when a handler ended the run,
// leaving the time at that event. The stored time is not wrapped, so loop cycles can be counted
// from it.
bool Animator::AdvancePlayback(int layer, bool next, double stateDelta, double snapTime, const Run& run) {
    LayerRuntime* rt = &layers_[static_cast<size_t>(layer)];
    Playback* p = next ? &rt->next : &rt->current;
    const AnimatorState& s = StateOf(layer, p->state);
    const double from = p->time;
    // NaN means no snap. A snap lands exactly on the target time, where adding a rounded step
    // could stop just short of an exit time.
    double to = std::isnan(snapTime) ? std::max(0.0, from + stateDelta) : snapTime;
    // A fresh playback includes its start time; later calls exclude it, so an event at the
    // boundary between two steps fires once.
    const bool inclusive = p->fresh;
    p->fresh = false;
    // The first layer fires events at any weight, the others only while their weight is above
    // zero.
    const bool fire = layer == 0 || rt->weight > 0;
    if (fire && !s.events.empty() && (to > from || inclusive)) {
        const bool loop = s.loop && s.length > 0;
        const double length = s.length;
        // Events repeat per cycle: with length 2, moving from 1.5 to 4.5 covers cycles 0 to 2, and
        // an event at 0.5 fires at 2.5 and 4.5.
        double firstCycle = loop ? std::floor(from / length) : 0;
        const double lastCycle = loop ? std::floor(to / length) : 0;
        // After a very long step the oldest cycles lose their events, and the most recent are
        // kept.
        firstCycle = std::max(firstCycle, lastCycle - kMaxEventCycles);
        for (double cycle = firstCycle; cycle <= lastCycle; ++cycle) {
            for (const AnimatorClipEvent& e : s.events) {
                const double at = cycle * length + e.time;
                if (at < from || (at == from && !inclusive) || at > to) continue;
                // Handlers see the playback at the event's own time, not at the end of the step.
                p->time = at;
                if (!FireEvent(layer, s, e, run)) return false;
                // The handler may have changed layers_, so both pointers are fetched again.
                rt = &layers_[static_cast<size_t>(layer)];
                p = next ? &rt->next : &rt->current;
            }
        }
    }
    p->time = to;
    return true;
}

// Splits the time at exit times and fade ends, so a new state receives what is left: an exit after
// 0.3 of 1 second leaves 0.7 for the destination. Even with zero time, start events fire and
// transitions are checked.
bool Animator::StepLayer(int layer, double dt, const Run& run) {
    double remaining = std::max(0.0, dt);
    std::vector<const AnimatorTransition*> used;
    for (int iter = 0; iter < kMaxIterations; ++iter) {
        LayerRuntime& rt = layers_[static_cast<size_t>(layer)];
        // A state just entered first fires the events at its start time, before it may be left.
        if (rt.current.fresh || (rt.inTransition && rt.next.fresh)) {
            // Read before the first call, whose handlers may change the layer.
            const bool nextFresh = rt.inTransition && rt.next.fresh;
            if (rt.current.fresh && !AdvancePlayback(layer, false, 0, std::nan(""), run)) return false;
            if (nextFresh && !AdvancePlayback(layer, true, 0, std::nan(""), run)) return false;
            continue;
        }
        if (TryTransition(layer, used)) continue;
        // Placed after the transition check, so the point where the last step ended is also
        // tested.
        if (remaining <= 0) break;
        const AnimatorState& cur = StateOf(layer, rt.current.state);
        const bool waits = WaitsForExitTime(cur);
        double step = remaining;
        double snapNorm = std::nan("");
        if (rt.inTransition) {
            // Stops at the end of the fade, so the remaining time plays in the destination alone.
            step = std::min(step, std::max(0.0, rt.transitionDuration - rt.transitionElapsed));
        } else if (waits) {
            double toExit = 0;
            double target = 0;
            if (TimeToExit(layer, toExit, target) && toExit <= step) {
                step = toExit;
                snapNorm = target;
            }
        }
        const double snapTime = std::isnan(snapNorm) ? snapNorm : snapNorm * cur.length;
        const double curRate = static_cast<double>(cur.speed) * speed_;
        const bool transitioning = rt.inTransition;
        // During a fade both clips advance by the same real step, each at its own state's speed.
        if (!AdvancePlayback(layer, false, step * curRate, snapTime, run)) return false;
        if (transitioning) {
            const AnimatorState& nxt = StateOf(layer, layers_[static_cast<size_t>(layer)].next.state);
            if (!AdvancePlayback(layer, true, step * static_cast<double>(nxt.speed) * speed_, std::nan(""), run))
                return false;
            LayerRuntime& after = layers_[static_cast<size_t>(layer)];
            after.transitionElapsed += step;
            if (after.transitionElapsed >= after.transitionDuration) {
                after.current = after.next;
                // Exit times passed during the fade are marked as seen, so a looping destination
                // does not take them as new crossings.
                after.current.lastNorm = Normalized(layer, after.current);
                after.inTransition = false;
            }
        }
        remaining -= step;
        // The check that would end the advance finds what this iteration's found: no event ran
        // (so no parameter changed), the state is the same and none of its transitions waits
        // for an exit time. Only its time mark moves on.
        if (remaining <= 0 && !transitioning && cur.events.empty() && !waits && iter + 1 < kMaxIterations) {
            Playback& p = layers_[static_cast<size_t>(layer)].current;
            p.lastNorm = Normalized(layer, p);
            break;
        }
    }
    return true;
}

void Animator::Update(float deltaTime) { Advance(deltaTime, IsActiveAndEnabled()); }

void Animator::Advance(float deltaTime, bool active) {
    // Handlers run inside an advance, and this flag makes a nested call from one return without
    // effect.
    if (!controller_ || updating_) return;
    updating_ = true;
    Ref<Animator> self(this);
    // While no object was destroyed this animator lives, without a look at its handle.
    const uint64_t destroyed = Object::DestroyedCount();
    auto alive = [&] { return Object::DestroyedCount() == destroyed || self; };
    const Run run{generation_, active};
    if (!bound_) Bind();
    bool ok = true;
    for (int l = 0; ok && l < LayerCount(); ++l) ok = StepLayer(l, deltaTime, run);
    if (!alive()) return;
    // Tracks are applied once, after the layers have settled, and not at all if the run was ended.
    if (ok && hasTracks_) ApplyTracks();
    if (alive()) updating_ = false;
}

// Jumps to the end of the clip, firing the events on the way, then takes any transitions now due
// without spending time.
void Animator::FinishCurrentClip(int layer) {
    if (!controller_ || layer < 0 || layer >= LayerCount() || updating_) return;
    updating_ = true;
    Ref<Animator> self(this);
    const Run run{generation_, IsActiveAndEnabled()};
    if (!bound_) Bind();
    LayerRuntime& rt = layers_[static_cast<size_t>(layer)];
    // A running fade is completed first, so the clip finished is the destination's.
    if (rt.inTransition) {
        rt.current = rt.next;
        rt.inTransition = false;
    }
    const AnimatorState& s = StateOf(layer, rt.current.state);
    // The larger value keeps a clip already past its end from moving back.
    double end = std::max(rt.current.time, static_cast<double>(s.length));
    if (s.loop && s.length > 0) {
        // Goes to the end of the running cycle: time 2.5 with length 2 gives 4.
        end = std::ceil(rt.current.time / s.length) * s.length;
        // On an exact boundary the cycle is already complete, unless the state was just entered;
        // then a whole cycle is played.
        if (end == rt.current.time && rt.current.fresh) end += s.length;
    }
    bool ok = AdvancePlayback(layer, false, 0, end, run) && StepLayer(layer, 0, run);
    if (!self) return;
    if (ok && hasTracks_) ApplyTracks();
    if (self) updating_ = false;
}

}  // namespace eng

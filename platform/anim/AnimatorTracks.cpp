// Writing an animator's property tracks to its object tree.
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/ui/canvas/CanvasGroup.h"

namespace eng {
namespace {

const char* PropertyName(AnimatedProperty p) {
    switch (p) {
        case AnimatedProperty::LocalPosition: return "localPosition";
        case AnimatedProperty::LocalScale: return "localScale";
        case AnimatedProperty::LocalEulerAngles: return "localEulerAngles";
        case AnimatedProperty::Active: return "active";
        case AnimatedProperty::Alpha: return "alpha";
    }
    return "?";
}

}  // namespace

// Builds the tables that SampleLayer and ApplyTracks index, so they go stale if the controller's
// layers, states or tracks change. A first pass collects one binding per distinct path and
// property, a second fills the state-by-binding table, and a last one finds the objects and
// records their rest values.
void Animator::Bind() {
    bound_ = true;
    bindings_.clear();
    bindingTracks_.clear();
    stateRows_.clear();
    hasTracks_ = false;
    if (!controller_) return;
    auto bindingOf = [&](const PropertyTrack& track) {
        for (size_t b = 0; b < bindings_.size(); ++b)
            if (bindings_[b].path == track.path && bindings_[b].property == track.property) return b;
        return bindings_.size();
    };
    size_t rows = 0;
    for (const auto& layer : controller_->layers) {
        // Rows number the states across layers: with layers of 2 and 3 states, stateRows_ is {0,
        // 2} and state 1 of layer 1 is row 3.
        stateRows_.push_back(rows);
        rows += layer.states.size();
        for (const auto& state : layer.states)
            for (const auto& track : state.tracks) {
                hasTracks_ = true;
                if (bindingOf(track) == bindings_.size()) bindings_.push_back({track.path, track.property, {}, {}, {}, false});
            }
    }
    // Sized here because the row width, the number of bindings, is final after the first pass. -1
    // marks a state without a track for that binding; with 4 bindings, row 3 and binding 2 meet at
    // cell 14.
    bindingTracks_.assign(rows * bindings_.size(), -1);
    size_t row = 0;
    for (const auto& layer : controller_->layers)
        for (const auto& state : layer.states) {
            // Walked backwards so that, of two tracks in a state for the same path and property,
            // the earlier one is written last and wins.
            for (size_t k = state.tracks.size(); k-- > 0;)
                bindingTracks_[row * bindings_.size() + bindingOf(state.tracks[k])] = static_cast<int>(k);
            ++row;
        }
    for (Binding& b : bindings_) {
        Transform* t = b.path.empty() ? GetTransform() : GetTransform()->Find(b.path);
        if (!t) {
            Log::Warningf("Animator on '{}': no object at '{}' for its {} track", Owner()->Name(), b.path,
                          PropertyName(b.property));
            // The unresolved binding keeps its place, since removing it would shift the columns of
            // bindingTracks_; ApplyTracks skips it.
            continue;
        }
        b.transform = t;
        switch (b.property) {
            case AnimatedProperty::LocalPosition: b.rest = t->LocalPosition(); break;
            case AnimatedProperty::LocalScale: b.rest = t->LocalScale(); break;
            case AnimatedProperty::LocalEulerAngles: b.rest = t->LocalEulerAngles(); break;
            case AnimatedProperty::Active: b.rest.x = t->Owner()->ActiveSelf() ? 1.f : 0.f; break;
            case AnimatedProperty::Alpha: {
                auto* group = t->Owner()->GetComponent<CanvasGroup>();
                if (!group) {
                    Log::Warningf("Animator on '{}': '{}' has no CanvasGroup for its alpha track", Owner()->Name(),
                                  b.path.empty() ? Owner()->Name() : b.path);
                    continue;
                }
                b.group = group;
                b.rest.x = group->Alpha();
                break;
            }
        }
        b.resolved = true;
    }
}

// Gives one layer's value for a binding and tells whether the layer drives it. The value from the
// layers underneath, below, stands in for a side of a transition that has no track. A false return
// can leave out unwritten, so the caller must ignore it then.
bool Animator::SampleLayer(int layer, size_t binding, const Vector3& below, Vector3& out) const {
    const LayerRuntime& rt = layers_[static_cast<size_t>(layer)];
    auto sample = [&](const Playback& p, Vector3& v) {
        const size_t first = layer == 0 ? 0 : stateRows_[static_cast<size_t>(layer)];  // layer 0's rows lead
        const size_t row = first + static_cast<size_t>(p.state);
        const int k = bindingTracks_[row * bindings_.size() + binding];
        if (k < 0) {
            v = below;
            return false;
        }
        const AnimatorState& s = StateOf(layer, p.state);
        v = s.tracks[static_cast<size_t>(k)].Sample(static_cast<float>(s.ClipTime(p.time)));
        return true;
    };
    Vector3 cur;
    const bool hasCur = sample(rt.current, cur);
    if (!rt.inTransition) {
        out = cur;
        return hasCur;
    }
    Vector3 nxt;
    const bool hasNext = sample(rt.next, nxt);
    if (!hasCur && !hasNext) return false;
    // With 0.1 s elapsed of 0.4 s, w is 0.25 and an x going from 2 to 6 gives 3. A zero duration
    // counts as finished, which also avoids the division.
    const float w = rt.transitionDuration > 0 ? static_cast<float>(rt.transitionElapsed / rt.transitionDuration) : 1.f;
    if (bindings_[binding].property == AnimatedProperty::Active)
        out = w < 0.5f ? cur : nxt;
    else
        out = Vector3::LerpUnclamped(cur, nxt, std::min(w, 1.f));
    return true;
}

// Stacks the layers on each binding's rest value and writes the result. False means that
// activating or deactivating an object destroyed this animator or changed generation_, and later
// bindings were left unwritten.
bool Animator::ApplyTracks() {
    Ref<Animator> self(this);
    const uint64_t generation = generation_;
    for (size_t b = 0; b < bindings_.size(); ++b) {
        if (!bindings_[b].resolved) continue;
        const AnimatedProperty prop = bindings_[b].property;
        Vector3 value = bindings_[b].rest;
        bool driven = false;
        for (int l = 0; l < LayerCount(); ++l) {
            Vector3 sampled;
            if (!SampleLayer(l, b, value, sampled)) continue;
            driven = true;
            // Layer 0 applies in full whatever its weight. Above it, a value of 10 and a sample of
            // 20 at weight 0.25 give 12.5.
            const float w = l == 0 ? 1.f : layers_[static_cast<size_t>(l)].weight;
            if (prop == AnimatedProperty::Active) {
                if (w >= 0.5f) value = sampled;
            } else {
                value = Vector3::LerpUnclamped(value, sampled, w);
            }
        }
        // No layer tracks this property now, so the object keeps what it has instead of going back
        // to rest.
        if (!driven) continue;
        Transform* t = bindings_[b].transform.Get();
        if (!t) continue;
        switch (prop) {
            case AnimatedProperty::LocalPosition:
                if (!(t->LocalPosition() == value)) t->SetLocalPosition(value);
                break;
            case AnimatedProperty::LocalScale:
                if (!(t->LocalScale() == value)) t->SetLocalScale(value);
                break;
            case AnimatedProperty::LocalEulerAngles: t->SetLocalEulerAngles(value); break;
            case AnimatedProperty::Alpha:
                if (CanvasGroup* g = bindings_[b].group.Get()) g->SetAlpha(value.x);
                break;
            case AnimatedProperty::Active: {
                const bool want = value.x != 0;
                if (t->Owner()->ActiveSelf() != want) {
                    t->Owner()->SetActive(want);
                    // self is tested first because generation_ is a member and cannot be read once
                    // the animator is gone.
                    if (!self || generation != generation_) return false;
                }
                break;
            }
        }
    }
    return true;
}

}  // namespace eng

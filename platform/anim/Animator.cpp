/*
 * Holds the playing side of a controller: parameter values, and per layer a weight, the current
 * state and a possible cross-fade. The shared controller is read but not changed here, and
 * everything that varies is rebuilt from it by ResetRuntime. Parameter calls go through one name
 * and type check, and layer calls through a range check, so bad names and indices end in a warning
 * or a neutral answer. Changes that replace the playing states raise a generation counter, by
 * which an advance in progress can tell that its state is outdated.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimatorSystem.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"

namespace eng {

// For layer "Base" and state "Idle", both "Idle" and "Base.Idle" match; the length test, 4 + 1 + 4
// = 9, comes first and keeps the index of the dot within the string. An empty snapshot matches
// nothing, not even an empty name.
bool AnimatorStateInfo::IsName(const std::string& stateName) const {
    if (name.empty()) return false;
    if (stateName == name) return true;
    return stateName.size() == layerName.size() + 1 + name.size() && stateName.compare(0, layerName.size(), layerName) == 0 &&
           stateName[layerName.size()] == '.' && stateName.compare(layerName.size() + 1, name.size(), name) == 0;
}

Animator::Animator() = default;
Animator::~Animator() = default;

// The bindings and their track rows describe the old controller, so they are dropped along with it
// and bound_ is cleared. The states are reset last, when the new controller is already in place.
void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    bindings_.clear();
    bindingTracks_.clear();
    stateRows_.clear();
    bound_ = false;
    hasTracks_ = false;
    ResetRuntime();
}

bool Animator::SetController(const std::string& path) {
    auto controller = AnimatorController::Load(path);
    if (!controller) return false;
    SetRuntimeAnimatorController(std::move(controller));
    return true;
}

// The generation rises even without a controller, so removing one also counts as a change. Values
// are pushed in the controller's parameter order, which lets an index from FindParameter address
// params_ directly.
void Animator::ResetRuntime() {
    ++generation_;
    params_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters) params_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool, p.type});
    for (size_t li = 0; li < controller_->layers.size(); ++li) {
        const auto& layer = controller_->layers[li];
        LayerRuntime rt;
        // The first layer starts at full weight whatever its default weight says.
        rt.weight = li == 0 ? 1.f : layer.defaultWeight;
        rt.current = Enter(static_cast<int>(li), layer.defaultState, 0);
        layers_.push_back(rt);
    }
}

// Asks IsActiveAndEnabled again only when the key differs from the one last seen; the fields are
// mutable so that this const query can remember its answer.
bool Animator::ActiveAndEnabledNow() const {
    const LiveKey key = LiveKey::Now();
    if (!(key == activitySeen_)) {
        activeSeen_ = IsActiveAndEnabled();
        activitySeen_ = key;
    }
    return activeSeen_;
}

void Animator::OnEnable() {
    // Enabling can happen many times, but the system must get this animator once.
    if (!registered_) {
        registered_ = true;
        Engine::Current().GetSystem<AnimatorSystem>().Register(this);
    }
}

void Animator::OnDisable() {
    if (!keepStateOnDisable_) ResetRuntime();
}

// ---- parameters ----

int Animator::ParamIndex(const std::string& name, AnimatorParameterType type, const char* op) const {
    // Turns a name into an index for params_, or -1 after a warning. Setters then do nothing and
    // getters answer false or 0. The op text names the calling method in the log.
    if (!controller_) {
        Log::Warningf("Animator on '{}' has no controller ({} '{}')", Owner()->Name(), op, name);
        return -1;
    }
    const int i = controller_->FindParameter(name);
    if (i < 0) {
        Log::Warningf("Animator on '{}': parameter '{}' does not exist", Owner()->Name(), name);
        return -1;
    }
    // Each value has separate bool, int and float slots, so a call of the wrong type would write a
    // slot that the parameter's own type does not use.
    if (controller_->parameters[static_cast<size_t>(i)].type != type) {
        Log::Warningf("Animator on '{}': parameter '{}' is not of the type {} expects", Owner()->Name(), name, op);
        return -1;
    }
    return i;
}

void Animator::SetTrigger(const std::string& name) {
    const int i = ParamIndex(name, AnimatorParameterType::Trigger, "SetTrigger");
    if (i >= 0) params_[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(const std::string& name) {
    const int i = ParamIndex(name, AnimatorParameterType::Trigger, "ResetTrigger");
    if (i >= 0) params_[static_cast<size_t>(i)].b = false;
}

void Animator::ResetAllTriggers() {
    if (!controller_) return;
    for (size_t i = 0; i < params_.size(); ++i)
        if (controller_->parameters[i].type == AnimatorParameterType::Trigger) params_[i].b = false;
}

void Animator::SetBool(const std::string& name, bool value) {
    const int i = ParamIndex(name, AnimatorParameterType::Bool, "SetBool");
    if (i >= 0) params_[static_cast<size_t>(i)].b = value;
}

bool Animator::GetBool(const std::string& name) const {
    const int i = ParamIndex(name, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && params_[static_cast<size_t>(i)].b;
}

void Animator::SetInteger(const std::string& name, int value) {
    const int i = ParamIndex(name, AnimatorParameterType::Int, "SetInteger");
    if (i >= 0) params_[static_cast<size_t>(i)].i = value;
}

int Animator::GetInteger(const std::string& name) const {
    const int i = ParamIndex(name, AnimatorParameterType::Int, "GetInteger");
    return i >= 0 ? params_[static_cast<size_t>(i)].i : 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    const int i = ParamIndex(name, AnimatorParameterType::Float, "SetFloat");
    if (i >= 0) params_[static_cast<size_t>(i)].f = value;
}

float Animator::GetFloat(const std::string& name) const {
    const int i = ParamIndex(name, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? params_[static_cast<size_t>(i)].f : 0.f;
}

bool Animator::HasParameter(const std::string& name) const { return controller_ && controller_->FindParameter(name) >= 0; }

const std::vector<AnimatorControllerParameter>& Animator::Parameters() const {
    // Static, because the method returns a reference that must outlive the call.
    static const std::vector<AnimatorControllerParameter> none;
    return controller_ ? controller_->parameters : none;
}

// ---- layers ----

int Animator::GetLayerIndex(const std::string& layerName) const {
    return controller_ ? controller_->FindLayer(layerName) : -1;
}

std::string Animator::GetLayerName(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    return controller_->layers[static_cast<size_t>(layer)].name;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return 0;
    return layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= LayerCount()) {
        Log::Warningf("Animator on '{}': no layer {} to weigh", Owner()->Name(), layer);
        return;
    }
    // std::clamp would let NaN through, since comparisons with it are false.
    if (std::isnan(weight)) weight = 0;
    layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.f, 1.f);
}

// ---- states ----

Animator::Playback Animator::Enter(int layer, int state, double normalizedTime) const {
    // Needs a valid layer and state index. It builds the playback without storing it, so
    // ResetRuntime can call it before the layer is in layers_.
    Playback p;
    p.state = state;
    const double length = StateOf(layer, state).length;
    if (!std::isfinite(normalizedTime)) normalizedTime = 0;
    // Turns the normalised start into seconds: 0.5 of a 2 s clip starts at 1 s. Negative starts
    // become 0, and the line above does the same for NaN and infinity.
    p.time = std::max(0.0, normalizedTime * length);
    p.fresh = true;
    // Set just below the start, so that a point lying exactly on the start still counts as ahead
    // of the last check. A clip of length 0 has normalised time 1, so it begins just below 1.
    p.lastNorm = Normalized(layer, p) - 1e-9;
    return p;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (!controller_) {
        Log::Warningf("Animator on '{}' has no controller (Play '{}')", Owner()->Name(), stateName);
        return;
    }
    int li = -1;
    int si = -1;
    if (layer >= 0) {
        if (layer < LayerCount()) {
            li = layer;
            si = controller_->layers[static_cast<size_t>(layer)].FindState(stateName);
        }
    } else {
        // Stops at the first layer that knows the state; li is then that layer.
        for (int l = 0; l < LayerCount() && si < 0; ++l) {
            si = controller_->layers[static_cast<size_t>(l)].FindState(stateName);
            li = l;
        }
    }
    if (si < 0) {
        Log::Warningf("Animator on '{}': no state '{}' in layer {}", Owner()->Name(), stateName, layer);
        return;
    }
    LayerRuntime& rt = layers_[static_cast<size_t>(li)];
    // Negative infinity is the default argument and means that no time was given. A state already
    // playing outside a cross-fade is then left untouched, and the generation stays the same.
    // During a cross-fade the state starts over at 0, even if it is the one being left.
    if (std::isinf(normalizedTime) && normalizedTime < 0) {
        if (!rt.inTransition && rt.current.state == si) return;
        normalizedTime = 0;
    }
    // Drops a running cross-fade, so the new state takes over at once. The generation rises last,
    // which makes an advance that is calling this from an event handler give up its remaining
    // time.
    rt.inTransition = false;
    rt.current = Enter(li, si, normalizedTime);
    ++generation_;
}

AnimatorStateInfo Animator::StateInfoOf(int layer, const Playback& p) const {
    AnimatorStateInfo info;
    const AnimatorState& s = StateOf(layer, p.state);
    info.name = s.name;
    info.nameHash = s.nameHash;
    info.layerName = controller_->layers[static_cast<size_t>(layer)].name;
    // Not wrapped for loops: 5 s into a 2 s clip reads 2.5.
    info.normalizedTime = static_cast<float>(Normalized(layer, p));
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    return StateInfoOf(layer, layers_[static_cast<size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount() || !layers_[static_cast<size_t>(layer)].inTransition) return {};
    return StateInfoOf(layer, layers_[static_cast<size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && layers_[static_cast<size_t>(layer)].inTransition;
}

}  // namespace eng

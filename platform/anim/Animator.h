#pragma once
// Plays an AnimatorController on its object. Each layer has a current state (and, during a
// cross-fade, the next one); the engine advances every active, enabled animator in the frame's
// animation step (scaled time, or unscaled with UpdateMode::UnscaledTime).
//
// One advance, per layer: any-state transitions, then the current state's, are checked in
// order (a transition whose conditions hold and whose exit time, if any, is reached; the
// triggers it uses are consumed); then the clip moves on by dt x state speed x animator speed,
// stopping at exit-time points so the rest of dt carries into the next state (a negative speed
// moves the clip back towards its start, without events). Clip events between the old and the
// new time fire once each, in time order; a state just entered first fires the events at its
// start time. A transition without exit time is taken at most once per advance, so one whose
// conditions keep holding cannot spin. Events of a layer other than the first fire only while
// its weight is above 0. An event calls the handler of that name on every GameBehaviour of the
// object (RegisterAnimationEvent), and logs an error when none has it. When a handler plays
// another state, swaps the controller, disables or destroys the animator, the rest of that
// advance is dropped. A transition in progress is not interrupted. Property tracks are written
// after the advance: the first layer sets the value, each further layer blends over it by its
// weight; a property no current state animates is left alone.
//
// Disabling the animator (or its object) returns states, parameters and weights to the
// controller's defaults unless keepAnimatorStateOnDisable is set.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/LiveKey.h"
#include "platform/engine/scene/Ref.h"

namespace eng {

class CanvasGroup;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

/// A snapshot of the state a layer plays.
struct AnimatorStateInfo {
    std::string name;  // empty when the layer plays nothing
    int nameHash = 0;
    std::string layerName;
    /// Seconds of clip played over the clip length; it goes on past 1 as the state stays
    /// (a looping clip starts over each whole number). 1 for an instant clip.
    float normalizedTime = 0;
    /// The clip length in seconds.
    float length = 0;
    float speed = 1;
    bool loop = false;

    /// True for the state's name or "Layer.State".
    bool IsName(const std::string& stateName) const;
};

class Animator : public Behaviour {
public:
    Animator();
    ~Animator() override;

    /// The controller played, or null.
    const std::shared_ptr<const AnimatorController>& RuntimeAnimatorController() const { return controller_; }
    /// Replaces the controller (null removes it): every layer starts over in its default state
    /// with default parameters and weights.
    void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);
    /// Loads the controller at a resource path and plays it; false (controller unchanged) when
    /// it is missing or malformed.
    bool SetController(const std::string& path);

    /// Sets a trigger; it stays set until a transition uses it or it is reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    /// Clears every trigger.
    void ResetAllTriggers();
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    /// True when the controller has a parameter of that name.
    bool HasParameter(const std::string& name) const;
    /// The controller's parameters with their types and hashes; empty without a controller.
    const std::vector<AnimatorControllerParameter>& Parameters() const;
    int ParameterCount() const { return static_cast<int>(Parameters().size()); }

    int LayerCount() const { return static_cast<int>(layers_.size()); }
    /// The index of a layer by name, or -1.
    int GetLayerIndex(const std::string& layerName) const;
    std::string GetLayerName(int layer) const;
    float GetLayerWeight(int layer) const;
    /// Clamped to [0, 1]; the first layer always counts fully.
    void SetLayerWeight(int layer, float weight);

    /// Plays a state at once (layer -1: the first layer that has it), from a normalised time.
    /// Without a time, a state already playing goes on and another starts at 0.
    void Play(const std::string& stateName, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    /// The state a layer plays (the one being left during a cross-fade).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    /// The state a cross-fade goes to; empty name when none runs.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    float Speed() const { return speed_; }
    void SetSpeed(float value) { speed_ = value; }
    AnimatorUpdateMode UpdateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    bool KeepAnimatorStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepAnimatorStateOnDisable(bool value) { keepStateOnDisable_ = value; }

    /// Advances by deltaTime seconds now; the engine calls it in the animation step.
    void Update(float deltaTime);
    /// For tests: ends the current clip of a layer at once (finishing a cross-fade first),
    /// firing its remaining events, then takes the transitions that become due.
    void FinishCurrentClip(int layer = 0);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;

    struct Playback {
        int state = -1;
        double time = 0;        // seconds into the clip, not wrapped for loops
        bool fresh = true;      // just entered: events at the start time still fire
        double lastNorm = 0;    // normalised time at the last transition check
    };
    struct LayerRuntime {
        Playback current;
        Playback next;
        bool inTransition = false;
        double transitionElapsed = 0;
        double transitionDuration = 0;
        float weight = 1;
    };
    struct ParamValue {
        float f = 0;
        int i = 0;
        bool b = false;
        AnimatorParameterType type = AnimatorParameterType::Trigger;
    };
    struct Binding {
        std::string path;
        AnimatedProperty property = AnimatedProperty::LocalPosition;
        Ref<Transform> transform;
        Ref<CanvasGroup> group;
        Vector3 rest;
        bool resolved = false;
    };
    struct Run {
        uint64_t generation;
        bool wasActive;
    };

    void ResetRuntime();
    /// IsActiveAndEnabled, remembered until an object's activity, a behaviour's enabled flag or
    /// the hierarchy changes.
    bool ActiveAndEnabledNow() const;
    /// Update, told whether the animator is active and enabled.
    void Advance(float deltaTime, bool active);
    int ParamIndex(const std::string& name, AnimatorParameterType type, const char* op) const;
    const AnimatorState& StateOf(int layer, int state) const {
        return controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    }
    Playback Enter(int layer, int state, double normalizedTime) const;
    double Normalized(int layer, const Playback& p) const {
        const double length = StateOf(layer, p.state).length;
        return length > 0 ? p.time / length : 1.0;
    }
    AnimatorStateInfo StateInfoOf(int layer, const Playback& p) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitReached(int layer, const Playback& p, const AnimatorTransition& t) const;
    static bool WaitsForExitTime(const AnimatorState& state);
    bool TryTransition(int layer, std::vector<const AnimatorTransition*>& used);
    void StartTransition(int layer, const AnimatorTransition& t);
    bool TimeToExit(int layer, double& realSeconds, double& targetNorm) const;
    bool StepLayer(int layer, double dt, const Run& run);
    bool AdvancePlayback(int layer, bool next, double stateDelta, double snapTime, const Run& run);
    bool FireEvent(int layer, const AnimatorState& state, const AnimatorClipEvent& e, const Run& run);
    bool Aborted(const Run& run) const;
    void Bind();
    bool SampleLayer(int layer, size_t binding, const Vector3& below, Vector3& out) const;
    bool ApplyTracks();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ParamValue> params_;
    std::vector<LayerRuntime> layers_;
    std::vector<Binding> bindings_;
    // the first track of each binding in each state, or -1: one row of bindings_.size() per
    // state, the rows of a layer from stateRows_[layer] on
    std::vector<int> bindingTracks_;
    std::vector<size_t> stateRows_;
    bool bound_ = false;
    bool hasTracks_ = false;
    bool registered_ = false;
    bool updating_ = false;
    uint64_t generation_ = 0;
    float speed_ = 1;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable_ = false;
    mutable LiveKey activitySeen_;
    mutable bool activeSeen_ = false;
};

}  // namespace eng

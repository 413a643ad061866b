#pragma once
// The data of an animator: typed parameters, and layers of states with clips (length, speed,
// loop, timed events, property tracks) and transitions. Controllers are JSON assets:
//
// {"parameters": [{"name": "Open", "type": "trigger"}, {"name": "Level", "type": "int", "default": 1}],
//  "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "Idle",
//    "states": [{"name": "Idle", "length": 1, "loop": true},
//               {"name": "Open", "length": 0.5, "speed": 1,
//                "events": [{"time": 0.5, "function": "OnOpenBox", "string": "", "float": 0, "int": 0}],
//                "tracks": [{"path": "Lid", "property": "localScale",
//                            "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [0, 0, 0]}]}],
//                "transitions": [{"to": "Idle", "exitTime": 1}]}],
//    "anyState": [{"to": "Open", "conditions": [{"parameter": "Open"}]}]}]}
//
// Parameter types: trigger, bool, int, float ("default" optional). Condition modes: "if" (trigger
// set or bool true; the default), "ifNot", "equals", "notEqual", "greater", "less", with
// "value". A transition has conditions, an "exitTime" (normalised), or both, plus optional
// "duration" (seconds of cross-fade, default 0), "offset" (normalised start time in the
// destination) and, for any-state transitions, "canTransitionToSelf" (default true).
// Properties: "localPosition", "localScale", "localEulerAngles" (3 numbers), "active" (bool)
// and "alpha" (the target's CanvasGroup); "path" names a descendant ("A/B"), empty for the
// animator's own object. Numeric tracks interpolate linearly between keys; "active" steps.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/resources/Resources.h"
#include "platform/math/Vector3.h"

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// A parameter and its default value.
struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = -1;  // index into the controller's parameters
    float threshold = 0;
};

struct AnimatorTransition {
    int destination = -1;  // state index in the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;
    float offset = 0;
    bool canTransitionToSelf = true;
};

/// A clip event: at a time (seconds into the clip), the named handler with its arguments.
struct AnimatorClipEvent {
    float time = 0;
    AnimationEvent event;
};

enum class AnimatedProperty { LocalPosition, LocalScale, LocalEulerAngles, Active, Alpha };

struct PropertyKey {
    float time = 0;
    Vector3 value;  // floats and bools use x (a bool is x != 0)
};

/// Keyframes of one property of one object of the animated tree.
struct PropertyTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<PropertyKey> keys;  // sorted by time, at least one

    /// The value at a time of the clip: linear between keys, held outside them; "active"
    /// holds the last key at or before the time.
    Vector3 Sample(float time) const;
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    float length = 0;  // seconds; 0 is an instant clip
    float speed = 1;
    bool loop = false;
    std::vector<AnimatorClipEvent> events;  // sorted by time, within [0, length]
    std::vector<PropertyTrack> tracks;
    std::vector<AnimatorTransition> transitions;

    /// Seconds into the clip after playing it for time seconds: wrapped as std::fmod for a
    /// looping clip, held at the end otherwise; 0 for an instant clip.
    double ClipTime(double time) const;
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;

    /// The index of a state by name, or -1.
    int FindState(const std::string& stateName) const;
};

class AnimatorController : public Asset {
public:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    /// Builds a controller from JSON (format above); null with a message in error when the
    /// data is malformed (unknown state, parameter or property, bad types).
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& json, const std::string& name,
                                                        std::string* error = nullptr);
    /// The controller at a resource path: a registered AnimatorController, or a JSON text
    /// asset parsed on each call. Null, with an error in the log, when missing or malformed.
    static std::shared_ptr<const AnimatorController> Load(const std::string& path);

    /// The index of a parameter by name, or -1.
    int FindParameter(const std::string& parameterName) const;
    /// The index of a layer by name, or -1.
    int FindLayer(const std::string& layerName) const;
};

/// The stable 32-bit hash of a state or parameter name.
int AnimatorStringToHash(const std::string& name);

}  // namespace eng

/*
 * Turns JSON descriptions into controllers and supplies the lookups and sampling used to play
 * them. Load fetches the asset and goes through a per-run cache, and FromJson parses parameters
 * first, then layers, then each layer's states and transitions, because later parts refer to
 * earlier ones by name. Those names become indices while parsing, so a finished controller has no
 * unresolved references. The first mistake throws, and FromJson turns it into a message that says
 * where in the document it lies. ClipTime and Sample work on the finished data and change nothing.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/RunState.h"
#include "platform/engine/text/Text.h"

namespace eng {
namespace {

// Controllers parsed from JSON text assets in this run, by path, with the text each came from.
struct ParsedControllers {
    struct Entry {
        // Compared with the newly loaded asset but never dereferenced, so it does not keep the
        // asset alive; the shared controller beside it does stay alive.
        const Asset* asset = nullptr;
        std::string text;
        std::shared_ptr<const AnimatorController> controller;
    };
    std::unordered_map<std::string, Entry> byPath;
};

using nlohmann::json;

// Parse errors travel as exceptions inside this file only; FromJson turns them into a message.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The callers lengthen the where text as they descend, so a message reads like: path layer 0 state
// "Idle" transition 1: needs conditions, an exit time or both.
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw ParseError(where + ": " + what); }


// An empty string fails just like a missing one, because names serve as lookup keys.
std::string RequiredString(const json& j, const char* field, const std::string& where) {
    auto it = j.find(field);
    if (it == j.end() || !it->is_string() || it->get<std::string>().empty())
        Fail(where, std::string("needs a non-empty string \"") + field + "\"");
    return it->get<std::string>();
}

// A missing field gives an empty string, so callers cannot tell it from one written as empty. A
// field of another type, null included, is an error and not a default.
std::string OptionalString(const json& j, const char* field, const std::string& where) {
    auto it = j.find(field);
    if (it == j.end()) return {};
    if (!it->is_string()) Fail(where, std::string("\"") + field + "\" must be a string");
    return it->get<std::string>();
}

float OptionalNumber(const json& j, const char* field, float fallback, const std::string& where) {
    auto it = j.find(field);
    if (it == j.end()) return fallback;
    if (!it->is_number()) Fail(where, std::string("\"") + field + "\" must be a number");
    return it->get<float>();
}

bool OptionalBool(const json& j, const char* field, bool fallback, const std::string& where) {
    auto it = j.find(field);
    if (it == j.end()) return fallback;
    if (!it->is_boolean()) Fail(where, std::string("\"") + field + "\" must be true or false");
    return it->get<bool>();
}

const json& OptionalArray(const json& j, const char* field, const std::string& where) {
    // Static, so the reference returned for a missing field stays valid after the call.
    static const json empty = json::array();
    auto it = j.find(field);
    if (it == j.end()) return empty;
    if (!it->is_array()) Fail(where, std::string("\"") + field + "\" must be an array");
    return *it;
}

// The type is compared in lower case, while the name keeps its case for lookup and hash.
AnimatorControllerParameter ParseParameter(const json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "must be an object");
    AnimatorControllerParameter p;
    p.name = RequiredString(j, "name", where);
    p.nameHash = AnimatorStringToHash(p.name);
    const std::string type = eng::Text::Lower(RequiredString(j, "type", where));
    auto def = j.find("default");
    if (type == "trigger") {
        p.type = AnimatorParameterType::Trigger;
        // A trigger starts unset, so a default is refused here and not silently ignored.
        if (def != j.end()) Fail(where, "a trigger has no default");
    } else if (type == "bool") {
        p.type = AnimatorParameterType::Bool;
        p.defaultBool = OptionalBool(j, "default", false, where);
    } else if (type == "int") {
        p.type = AnimatorParameterType::Int;
        // A default written as 1.0 is refused too, since the JSON library holds it as a
        // floating-point number.
        if (def != j.end() && !def->is_number_integer()) Fail(where, "an int default must be an integer");
        p.defaultInt = def != j.end() ? def->get<int>() : 0;
    } else if (type == "float") {
        p.type = AnimatorParameterType::Float;
        p.defaultFloat = OptionalNumber(j, "default", 0, where);
    } else {
        Fail(where, "unknown type \"" + type + "\" (trigger, bool, int or float)");
    }
    return p;
}

// Needs the controller's parameters to be complete, because it stores the parameter's index and
// checks the mode against its type.
AnimatorCondition ParseCondition(const json& j, const AnimatorController& c, const std::string& where) {
    if (!j.is_object()) Fail(where, "must be an object");
    AnimatorCondition cond;
    const std::string param = RequiredString(j, "parameter", where);
    cond.parameter = c.FindParameter(param);
    if (cond.parameter < 0) Fail(where, "unknown parameter \"" + param + "\"");
    const auto type = c.parameters[static_cast<size_t>(cond.parameter)].type;
    const std::string mode = eng::Text::Lower(OptionalString(j, "mode", where));
    using M = AnimatorConditionMode;
    using T = AnimatorParameterType;
    // A missing mode means "if". That suits triggers and bools, while a number condition has to
    // name its comparison or it fails below.
    if (mode.empty() || mode == "if") cond.mode = M::If;
    else if (mode == "ifnot") cond.mode = M::IfNot;
    else if (mode == "equals") cond.mode = M::Equals;
    else if (mode == "notequal" || mode == "notequals") cond.mode = M::NotEqual;
    else if (mode == "greater") cond.mode = M::Greater;
    else if (mode == "less") cond.mode = M::Less;
    else Fail(where, "unknown mode \"" + mode + "\"");

    const bool flag = cond.mode == M::If || cond.mode == M::IfNot;
    if (type == T::Trigger && cond.mode != M::If) Fail(where, "a trigger condition has mode \"if\"");
    if (type == T::Bool && !flag) {
        if (cond.mode != M::Equals && cond.mode != M::NotEqual) Fail(where, "a bool condition has mode if, ifNot or equals");
        bool value = OptionalBool(j, "value", true, where);
        // Folds the comparison into If or IfNot, so a bool condition needs no stored value. Equals
        // true and notEqual false become If; equals false and notEqual true become IfNot. A
        // missing value counts as true.
        cond.mode = (value == (cond.mode == M::Equals)) ? M::If : M::IfNot;
    } else if (type == T::Int || type == T::Float) {
        if (flag) Fail(where, "a number condition has mode equals, notEqual, greater or less");
        if (type == T::Float && (cond.mode == M::Equals || cond.mode == M::NotEqual))
            Fail(where, "a float condition has mode greater or less");
        auto v = j.find("value");
        if (v == j.end() || !v->is_number()) Fail(where, "needs a numeric \"value\"");
        if (type == T::Int && !v->is_number_integer()) Fail(where, "an int condition needs an integer \"value\"");
        cond.threshold = v->get<float>();
    }
    return cond;
}

// Expects every state of the layer to be named already, since the destination is stored as an
// index into that same layer. A transition therefore cannot lead to another layer.
AnimatorTransition ParseTransition(const json& j, const AnimatorController& c, const AnimatorControllerLayer& layer,
                                   bool anyState, const std::string& where) {
    if (!j.is_object()) Fail(where, "must be an object");
    AnimatorTransition t;
    const std::string to = RequiredString(j, "to", where);
    t.destination = layer.FindState(to);
    if (t.destination < 0) Fail(where, "unknown destination state \"" + to + "\"");
    const json& conds = OptionalArray(j, "conditions", where);
    for (size_t i = 0; i < conds.size(); ++i)
        t.conditions.push_back(ParseCondition(conds[i], c, where + " condition " + std::to_string(i)));
    // The presence of the field sets hasExitTime, so an exit time of 0 differs from having none.
    // Values above 1 are accepted, which lets a looping state run several rounds: 2.5 means two
    // and a half.
    auto exit = j.find("exitTime");
    if (exit != j.end()) {
        if (anyState) Fail(where, "an any-state transition has no exit time");
        if (!exit->is_number() || exit->get<float>() < 0) Fail(where, "\"exitTime\" must be a number >= 0");
        t.hasExitTime = true;
        t.exitTime = exit->get<float>();
    }
    // With neither, nothing would hold the transition back and it would be due at every check.
    if (!t.hasExitTime && t.conditions.empty()) Fail(where, "needs conditions, an exit time or both");
    t.duration = OptionalNumber(j, "duration", 0, where);
    if (t.duration < 0) Fail(where, "\"duration\" must be >= 0");
    t.offset = OptionalNumber(j, "offset", 0, where);
    t.canTransitionToSelf = OptionalBool(j, "canTransitionToSelf", true, where);
    return t;
}

PropertyTrack ParseTrack(const json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "must be an object");
    PropertyTrack track;
    track.path = OptionalString(j, "path", where);
    const std::string prop = eng::Text::Lower(RequiredString(j, "property", where));
    if (prop == "localposition") track.property = AnimatedProperty::LocalPosition;
    else if (prop == "localscale") track.property = AnimatedProperty::LocalScale;
    else if (prop == "localeulerangles" || prop == "localrotation") track.property = AnimatedProperty::LocalEulerAngles;
    else if (prop == "active") track.property = AnimatedProperty::Active;
    else if (prop == "alpha") track.property = AnimatedProperty::Alpha;
    else Fail(where, "unknown property \"" + prop + "\" (localPosition, localScale, localEulerAngles, active, alpha)");
    // Position, scale and angles take three numbers; active and alpha keep their single value in
    // x, which lets all tracks share one key type.
    const bool vector = track.property != AnimatedProperty::Active && track.property != AnimatedProperty::Alpha;
    const json& keys = OptionalArray(j, "keys", where);
    // An absent keys field arrives here as an empty array, so this catches both cases.
    if (keys.empty()) Fail(where, "needs at least one key");
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string kw = where + " key " + std::to_string(i);
        const json& k = keys[i];
        if (!k.is_object() || !k.contains("time") || !k.contains("value")) Fail(kw, "needs \"time\" and \"value\"");
        PropertyKey key;
        key.time = OptionalNumber(k, "time", 0, kw);
        const json& v = k["value"];
        if (vector) {
            if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
                Fail(kw, "\"value\" must be three numbers");
            key.value = Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        } else if (track.property == AnimatedProperty::Active) {
            if (!v.is_boolean()) Fail(kw, "\"value\" must be true or false");
            key.value.x = v.get<bool>() ? 1.f : 0.f;
        } else {
            if (!v.is_number()) Fail(kw, "\"value\" must be a number");
            key.value.x = v.get<float>();
        }
        track.keys.push_back(key);
    }
    // Sampling relies on keys in time order. The stable sort keeps keys of equal time in file
    // order, which matters for jumps: with two keys at 1 s, the first ends the stretch before it
    // and the second begins the stretch after it.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const PropertyKey& a, const PropertyKey& b) { return a.time < b.time; });
    return track;
}

// Fills in everything but the name and the transitions. The length is read first because event
// times are checked against it; without a length it is 0, and events can then sit only at time 0.
void ParseStateBody(const json& j, const std::string& where, AnimatorState& s) {
    s.length = OptionalNumber(j, "length", 0, where);
    // Written as a negated comparison so that NaN is refused as well.
    if (!(s.length >= 0)) Fail(where, "\"length\" must be >= 0");
    s.speed = OptionalNumber(j, "speed", 1, where);
    s.loop = OptionalBool(j, "loop", false, where);
    const json& events = OptionalArray(j, "events", where);
    for (size_t i = 0; i < events.size(); ++i) {
        const std::string ew = where + " event " + std::to_string(i);
        const json& e = events[i];
        if (!e.is_object()) Fail(ew, "must be an object");
        AnimatorClipEvent ev;
        ev.time = OptionalNumber(e, "time", 0, ew);
        if (ev.time < 0 || ev.time > s.length) Fail(ew, "\"time\" must lie within the clip (0 to its length)");
        ev.event.functionName = RequiredString(e, "function", ew);
        ev.event.stringParameter = OptionalString(e, "string", ew);
        ev.event.floatParameter = OptionalNumber(e, "float", 0, ew);
        auto iv = e.find("int");
        if (iv != e.end() && !iv->is_number_integer()) Fail(ew, "\"int\" must be an integer");
        ev.event.intParameter = iv != e.end() ? iv->get<int>() : 0;
        s.events.push_back(std::move(ev));
    }
    // Puts events in time order, and keeps those sharing a time in the order of the file.
    std::stable_sort(s.events.begin(), s.events.end(),
                     [](const AnimatorClipEvent& a, const AnimatorClipEvent& b) { return a.time < b.time; });
    const json& tracks = OptionalArray(j, "tracks", where);
    for (size_t i = 0; i < tracks.size(); ++i) s.tracks.push_back(ParseTrack(tracks[i], where + " track " + std::to_string(i)));
}

// Runs in two passes over the states. The first collects names and hashes, the second fills in
// bodies and transitions, so a state may lead to one listed after it or to itself.
AnimatorControllerLayer ParseLayer(const json& j, const AnimatorController& c, const std::string& where) {
    if (!j.is_object()) Fail(where, "must be an object");
    AnimatorControllerLayer layer;
    layer.name = RequiredString(j, "name", where);
    layer.defaultWeight = std::clamp(OptionalNumber(j, "weight", 1, where), 0.f, 1.f);
    const json& states = OptionalArray(j, "states", where);
    // Guarantees that index 0 exists, which the default state falls back to.
    if (states.empty()) Fail(where, "needs at least one state");
    // Names first, so transitions can point forward.
    for (size_t i = 0; i < states.size(); ++i) {
        const std::string sw = where + " state " + std::to_string(i);
        if (!states[i].is_object()) Fail(sw, "must be an object");
        AnimatorState s;
        s.name = RequiredString(states[i], "name", sw);
        s.nameHash = AnimatorStringToHash(s.name);
        // FindState returns the first match, so a second state of the same name could never be
        // reached.
        if (layer.FindState(s.name) >= 0) Fail(sw, "duplicate state \"" + s.name + "\"");
        layer.states.push_back(std::move(s));
    }
    for (size_t i = 0; i < states.size(); ++i) {
        // The first pass pushed one state per JSON entry, so the same index fits both lists. The
        // vector no longer grows here, so the reference stays valid.
        AnimatorState& s = layer.states[i];
        const std::string sw = where + " state \"" + s.name + "\"";
        ParseStateBody(states[i], sw, s);
        const json& transitions = OptionalArray(states[i], "transitions", sw);
        for (size_t k = 0; k < transitions.size(); ++k)
            s.transitions.push_back(ParseTransition(transitions[k], c, layer, false, sw + " transition " + std::to_string(k)));
    }
    const json& any = OptionalArray(j, "anyState", where);
    for (size_t k = 0; k < any.size(); ++k)
        layer.anyStateTransitions.push_back(ParseTransition(any[k], c, layer, true, where + " any-state transition " + std::to_string(k)));
    const std::string def = OptionalString(j, "defaultState", where);
    // Without a named default the first state in the file is used; an unknown name gives -1 and
    // fails on the next line.
    layer.defaultState = def.empty() ? 0 : layer.FindState(def);
    if (layer.defaultState < 0) Fail(where, "unknown default state \"" + def + "\"");
    return layer;
}

}  // namespace

// Maps seconds played to a place in the clip. With a length of 2, 5 s gives 2 for a clip that does
// not loop, and 1 for a looping one: quotient 2.5, 2 cycles, rest 1. A looping clip at exactly its
// length is back at 0.
double AnimatorState::ClipTime(double time) const {
    const double len = length;
    if (!(len > 0)) return 0;
    if (!loop) return std::min(time, len);
    // fmod without its cost: the length is a float, so for fewer than 2^29 cycles cycles * len
    // is exact, and for the right count time - cycles * len is exact too (time lies within
    // twice the product). A rounded quotient one off leaves [0, len), and fmod decides.
    const double quotient = time / len;
    // The bounds also keep NaN and values too large for the integer cast out of the shortcut;
    // those go to fmod.
    if (time >= 0 && quotient < 0x1p29) {
        const double cycles = static_cast<double>(static_cast<int64_t>(quotient));
        const double rest = time - cycles * len;
        if (rest >= 0 && rest < len) return rest;
    }
    return std::fmod(time, len);
}

Vector3 PropertyTrack::Sample(float time) const {
    if (keys.empty()) return {};
    // Active is stepped and not blended: the last key at or before the time wins, and before the
    // first key that key's value already holds. With on at 0 s and off at 1 s, 0.9 s is still on.
    if (property == AnimatedProperty::Active) {
        Vector3 v = keys.front().value;
        for (const PropertyKey& k : keys)
            if (k.time <= time) v = k.value;
        return v;
    }
    // Outside the keys the end values hold. This also means that the loop below starts with a time
    // strictly between the first and the last key, and that a single key gives a constant.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const PropertyKey& b = keys[i];
        if (time > b.time) continue;
        const PropertyKey& a = keys[i - 1];
        const float span = b.time - a.time;
        if (!(span > 0)) return b.value;
        // Blends linearly between the neighbours: with 2 at 0.5 s and 4 at 1.5 s, a time of 0.75 s
        // is a quarter of the way and gives 2.5.
        return Vector3::LerpUnclamped(a.value, b.value, (time - a.time) / span);
    }
    return keys.back().value;
}

// Compares exactly, case included. The index is what transitions and the default state store, so
// the order of states must not change after parsing.
int AnimatorControllerLayer::FindState(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindLayer(const std::string& layerName) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

// Returns a complete controller or null; a partly filled one is dropped when a parse step throws.
// The error text is written only on failure, and only if the caller passed a place for it.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& j, const std::string& name,
                                                                 std::string* error) {
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    try {
        if (!j.is_object()) Fail(name, "a controller must be a JSON object");
        // Parameters come before layers, because conditions look them up while the layers are
        // parsed.
        const json& params = OptionalArray(j, "parameters", name);
        for (size_t i = 0; i < params.size(); ++i) {
            auto p = ParseParameter(params[i], name + " parameter " + std::to_string(i));
            // Checked before the push, or the new parameter would find itself.
            if (c->FindParameter(p.name) >= 0) Fail(name, "duplicate parameter \"" + p.name + "\"");
            c->parameters.push_back(std::move(p));
        }
        const json& layers = OptionalArray(j, "layers", name);
        if (layers.empty()) Fail(name, "needs at least one layer");
        for (size_t i = 0; i < layers.size(); ++i) {
            auto layer = ParseLayer(layers[i], *c, name + " layer " + std::to_string(i));
            if (c->FindLayer(layer.name) >= 0) Fail(name, "duplicate layer \"" + layer.name + "\"");
            c->layers.push_back(std::move(layer));
        }
    } catch (const std::exception& e) {
        // The handler takes std::exception, so errors thrown by the JSON library end up as a
        // message too, not just those raised by Fail.
        if (error) *error = e.what();
        return nullptr;
    }
    return c;
}

// An asset that already is a controller is returned directly and bypasses the cache; a text asset
// is parsed or taken from the cache by path.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
    auto asset = Resources::LoadAsset(path);
    if (auto controller = std::dynamic_pointer_cast<AnimatorController>(asset)) return controller;
    auto text = std::dynamic_pointer_cast<TextAsset>(asset);
    if (!text) {
        Log::Errorf("AnimatorController: no controller at '{}'", path);
        return nullptr;
    }
    // The animators that load one text share its controller, parsed again only when the text changes.
    ParsedControllers::Entry& parsed = RunState<ParsedControllers>().byPath[path];
    // Both the asset and its text must match. The text comparison notices content that changed
    // inside the same asset object, which the pointer alone would miss.
    if (parsed.controller && parsed.asset == text.get() && parsed.text == text->text) return parsed.controller;
    std::string error;
    auto controller = FromJson(text->Json(), path, &error);
    // Returns before the entry is overwritten, so a failed text is not cached: it is parsed and
    // logged again on the next load, and an earlier good controller stays in its entry.
    if (!controller) {
        Log::Errorf("AnimatorController: {}", error);
        return nullptr;
    }
    // Animators that still hold the previous controller keep it alive through their shared pointer
    // and go on playing it.
    parsed = {text.get(), text->text, controller};
    return controller;
}

// The 32-bit FNV-1a hash, which depends on case. The bytes are read as unsigned, so those above
// 127 are not sign-extended, and the multiplication wraps around by definition. The result may be
// negative as an int, and different names can share a hash.
int AnimatorStringToHash(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char ch : name) {
        h ^= ch;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace eng

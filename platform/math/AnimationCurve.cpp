/*
 * Builds keyframe curves from key lists, presets or JSON, and samples them at a time. Both ways of
 * adding keys keep them sorted with no two at the same time, and sampling relies on that for its
 * binary search and for dividing by the gap between keys. Sampling first folds an outside time
 * back into the key range by wrap mode, then blends the two neighbouring keys. Loading fetches a
 * text asset and passes its JSON through the same parser that callers can use directly.
 */
#include "platform/math/AnimationCurve.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"

namespace eng {
namespace {

// Matches ignoring case and folds "once" and "clampforever" into Clamp; on false, out is
// untouched.
bool ParseWrap(const nlohmann::json& j, WrapMode& out) {
    if (!j.is_string()) return false;
    std::string s = j.get<std::string>();
    // The unsigned char cast matters because tolower is undefined for negative char values.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (s == "clamp" || s == "once" || s == "clampforever") out = WrapMode::Clamp;
    else if (s == "loop") out = WrapMode::Loop;
    else if (s == "pingpong") out = WrapMode::PingPong;
    else return false;
    return true;
}

// Always returns false, so a parser can report and bail out in one return statement; error may be
// null.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero in the slope, so the curve collapses to one key.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    // Equal slopes on the two inner sides reduce the cubic to a line: (0, 1) to (2, 5) gives slope
    // 2. The outer tangents are 0 because no segment reads them.
    return AnimationCurve({Keyframe(timeStart, valueStart, 0, slope), Keyframe(timeEnd, valueEnd, slope, 0)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    // The two-argument keys have zero tangents, which flatten both ends: from 0 to 10, a quarter
    // of the way gives 1.5625.
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // The sort must be stable, since unique keeps the first of each run and that has to be the
    // earliest in the input.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys.erase(std::unique(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
               keys.end());
    keys_ = std::move(keys);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) return -1;
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < Length()) keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1) return keys_[0].value;
    const float first = keys_.front().time;
    const float last = keys_.back().time;
    const float span = last - first;
    if (time < first || time > last) {
        const WrapMode mode = time < first ? preWrap_ : postWrap_;
        // Without a positive span the fmod calls below would divide by zero and give NaN.
        if (mode == WrapMode::Clamp || !(span > 0)) return time < first ? keys_.front().value : keys_.back().value;
        const double offset = static_cast<double>(time) - first;
        if (mode == WrapMode::Loop) {
            // fmod keeps the sign of offset, so negative remainders are shifted up. With keys from
            // 0 to 2, time 5 reads 1 and time -0.5 reads 1.5.
            double r = std::fmod(offset, static_cast<double>(span));
            if (r < 0) r += span;
            time = static_cast<float>(first + r);
        } else {
            // One period is there and back, and its second half is mirrored. With keys from 0 to
            // 2, time 3 reads 1 and time -0.5 has remainder 3.5, so it reads 0.5.
            double r = std::fmod(offset, 2.0 * span);
            if (r < 0) r += 2.0 * span;
            time = static_cast<float>(first + (r <= span ? r : 2.0 * span - r));
        }
    }
    return EvaluateInside(time);
}

// Finds the first key later than time and blends it with the one before. Having no later key means
// the last key's value, which covers the exact end and also NaN.
float AnimationCurve::EvaluateInside(float time) const {
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    if (it == keys_.begin()) return keys_.front().value;
    if (it == keys_.end()) return keys_.back().value;
    const Keyframe& k0 = *(it - 1);
    const Keyframe& k1 = *it;
    // An infinite tangent would turn the polynomial into NaN or infinity, so steps are handled
    // first.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    const double dt = static_cast<double>(k1.time) - k0.time;
    const double t = (time - k0.time) / dt;
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double h00 = 2 * t3 - 3 * t2 + 1;
    const double h10 = t3 - 2 * t2 + t;
    const double h01 = -2 * t3 + 3 * t2;
    const double h11 = t3 - t2;
    // Tangents are slopes per unit of time while t runs from 0 to 1, hence the factor dt. On the
    // line (0, 1) to (2, 5), time 0.5 gives t = 0.25 and the four terms sum to 2.
    return static_cast<float>(h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent);
}

bool AnimationCurve::FromJson(const nlohmann::json& json, AnimationCurve& out, std::string* error) {
    if (!json.is_object()) return Fail(error, "a curve must be a JSON object");
    auto keysIt = json.find("keys");
    if (keysIt == json.end() || !keysIt->is_array()) return Fail(error, "a curve needs a \"keys\" array");
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < keysIt->size(); ++i) {
        const auto& k = (*keysIt)[i];
        // A missing field passes only if optional, but a present non-number always fails, even for
        // tangents.
        auto number = [&](const char* field, float fallback, bool required, float& value) {
            auto f = k.find(field);
            if (f == k.end()) {
                value = fallback;
                return !required;
            }
            if (!f->is_number()) return false;
            value = f->get<float>();
            return true;
        };
        Keyframe key;
        if (!k.is_object() || !number("time", 0, true, key.time) || !number("value", 0, true, key.value) ||
            !number("inTangent", 0, false, key.inTangent) || !number("outTangent", 0, false, key.outTangent))
            return Fail(error, "key " + std::to_string(i) + " needs numeric \"time\" and \"value\" (and numeric tangents)");
        keys.push_back(key);
    }
    AnimationCurve curve(std::move(keys));
    // "wrapMode" comes first so the specific fields can override it: "loop" with a "postWrapMode"
    // of "clamp" loops before the keys and clamps after.
    for (const char* field : {"wrapMode", "preWrapMode", "postWrapMode"}) {
        auto f = json.find(field);
        if (f == json.end()) continue;
        WrapMode mode;
        if (!ParseWrap(*f, mode)) return Fail(error, std::string("unknown ") + field + " (clamp, loop or pingpong)");
        if (std::string(field) != "postWrapMode") curve.preWrap_ = mode;
        if (std::string(field) != "preWrapMode") curve.postWrap_ = mode;
    }
    // Assigned only after everything parsed, so a failure leaves the caller's curve as it was.
    out = std::move(curve);
    return true;
}

AnimationCurve AnimationCurve::Load(const std::string& path) {
    auto text = Resources::Load<TextAsset>(path);
    if (!text) {
        Log::Errorf("AnimationCurve: no curve at '{}'", path);
        return {};
    }
    AnimationCurve curve;
    std::string error;
    if (!FromJson(text->Json(), curve, &error)) {
        Log::Errorf("AnimationCurve: '{}': {}", path, error);
        return {};
    }
    return curve;
}

}  // namespace eng

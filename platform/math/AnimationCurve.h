#pragma once
// A curve of keyframes evaluated piecewise by cubic Hermite interpolation, as the engine does:
// between keys k0 and k1 the tangents are k0.outTangent and k1.inTangent (slopes per second);
// an infinite tangent on either side holds k0's value up to k1 (a step). Outside the keys the
// pre and post wrap modes apply.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

/// One key: a value at a time with its incoming and outgoing slopes.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    Keyframe() = default;
    Keyframe(float t, float v) : time(t), value(v) {}
    Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
};

/// What a curve does before its first key and after its last.
enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time (for equal times the first wins).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// A flat curve at value from timeStart to timeEnd.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    /// An S-curve with flat tangents at both ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    /// Reads {"keys": [{"time", "value", "inTangent", "outTangent"}...], "preWrapMode",
    /// "postWrapMode"} (tangents default 0, modes "clamp" | "loop" | "pingpong", any case; a
    /// "wrapMode" sets both). False with a message in error when the JSON is malformed.
    static bool FromJson(const nlohmann::json& json, AnimationCurve& out, std::string* error = nullptr);
    /// The curve of the JSON text asset at a resource path; logs an error and gives an empty
    /// curve when it is missing or malformed.
    static AnimationCurve Load(const std::string& path);

    /// The value at a time; 0 for a curve without keys.
    float Evaluate(float time) const;

    /// Inserts a key in time order; -1 (and no change) when a key already has that time.
    int AddKey(const Keyframe& key);
    void RemoveKey(int index);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    int Length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const { return keys_[static_cast<size_t>(index)]; }

    WrapMode PreWrapMode() const { return preWrap_; }
    void SetPreWrapMode(WrapMode mode) { preWrap_ = mode; }
    WrapMode PostWrapMode() const { return postWrap_; }
    void SetPostWrapMode(WrapMode mode) { postWrap_ = mode; }

private:
    float EvaluateInside(float time) const;

    std::vector<Keyframe> keys_;
    WrapMode preWrap_ = WrapMode::Clamp;
    WrapMode postWrap_ = WrapMode::Clamp;
};

}  // namespace eng

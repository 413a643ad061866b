#pragma once
// The scene's registry of named animation curves and the interpolations built on them. The
// curves are set on the object before its creation (content authors them as JSON under
// content/data/Curves/); a later entry replaces an earlier one of the same id. An id that is not
// registered is logged once and read as the linear curve (the value is the position). Main thread.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class Curves : public eng::GameBehaviour {
public:
    struct CurveData {
        std::string id;
        eng::AnimationCurve curve;
    };

    // Scene-set field.
    std::vector<CurveData> curves;

    /// The registry, or null when none exists.
    static Curves* Instance() { return S().instance_.Get(); }

    /// Becomes the instance and indexes the curves by id.
    void OnCreate() override;

    /// The value of the curve of that id at pos; fallback without a registry; pos itself (with
    /// an error logged once per id) for an id that is not registered.
    static float Interpolate(float pos, const std::string& curveID, float fallback);
    /// from + (to - from) x curve(clamp(time, 0, duration) / duration), per component and not
    /// clamped, so a curve may overshoot; to without a registry. A duration of 0 or less is the end.
    static float Apply(float from, float to, float time, float duration, const std::string& curveID);
    static eng::Vector2 Apply(const eng::Vector2& from, const eng::Vector2& to, float time, float duration,
                              const std::string& curveID);
    static eng::Vector3 Apply(const eng::Vector3& from, const eng::Vector3& to, float time, float duration,
                              const std::string& curveID);
    static eng::Color Apply(const eng::Color& from, const eng::Color& to, float time, float duration,
                            const std::string& curveID);
    /// Euler angles the shortest way round, per component, with the curve value clamped to 0..1.
    static eng::Vector3 ApplyAngle(const eng::Vector3& from, const eng::Vector3& to, float time, float duration,
                                   const std::string& curveID);


private:
    static float Progress(float time, float duration);
    float Evaluate(float pos, const std::string& curveID);

    // State of the run (see eng::RunState).
    struct Statics {
        eng::Ref<Curves> instance_;
    };
    static Statics& S();
    std::unordered_map<std::string, size_t> curvesByID_;
    std::unordered_set<std::string> reportedMissing_;
};

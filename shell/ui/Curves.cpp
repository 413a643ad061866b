/*
 * Turns a time within a duration into a position from 0 to 1, passes it through a curve found by
 * id, and blends two values with the result. The static functions reach the curves through the
 * instance that OnCreate registers, so Apply gives the end value until one exists.
 */
#include "shell/ui/Curves.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/RunState.h"
Curves::Statics& Curves::S() { return eng::RunState<Statics>(); }


void Curves::OnCreate() {
    S().instance_ = this;
    curvesByID_.clear();
    // Positions in curves are kept, not copies, so the list must not be shortened or reordered
    // afterwards without indexing it again.
    for (size_t i = 0; i < curves.size(); ++i) curvesByID_[curves[i].id] = i;
}

float Curves::Evaluate(float pos, const std::string& curveID) {
    auto it = curvesByID_.find(curveID);
    if (it != curvesByID_.end()) return curves[it->second].curve.Evaluate(pos);
    if (reportedMissing_.insert(curveID).second)
        eng::Log::Error("Curves: no curve '" + curveID + "' is registered; using a linear curve");
    return pos;
}

float Curves::Interpolate(float pos, const std::string& curveID, float fallback) {
    Curves* c = S().instance_.Get();
    return c ? c->Evaluate(pos, curveID) : fallback;
}

float Curves::Progress(float time, float duration) {
    // Written as a negation so that a NaN duration also counts as finished.
    if (!(duration > 0)) return 1.0f;
    return std::clamp(time, 0.0f, duration) / duration;
}

float Curves::Apply(float from, float to, float time, float duration, const std::string& curveID) {
    // Returning the target directly gives the exact end value, which from + (to - from) could miss
    // by rounding.
    if (!S().instance_) return to;
    float c = Interpolate(Progress(time, duration), curveID, 1);
    return from + (to - from) * c;
}

eng::Vector2 Curves::Apply(const eng::Vector2& from, const eng::Vector2& to, float time, float duration,
                           const std::string& curveID) {
    if (!S().instance_) return to;
    float c = Interpolate(Progress(time, duration), curveID, 1);
    return {from.x + (to.x - from.x) * c, from.y + (to.y - from.y) * c};
}

eng::Vector3 Curves::Apply(const eng::Vector3& from, const eng::Vector3& to, float time, float duration,
                           const std::string& curveID) {
    if (!S().instance_) return to;
    float c = Interpolate(Progress(time, duration), curveID, 1);
    return {from.x + (to.x - from.x) * c, from.y + (to.y - from.y) * c, from.z + (to.z - from.z) * c};
}

eng::Color Curves::Apply(const eng::Color& from, const eng::Color& to, float time, float duration,
                         const std::string& curveID) {
    if (!S().instance_) return to;
    float c = Interpolate(Progress(time, duration), curveID, 1);
    return {from.r + (to.r - from.r) * c, from.g + (to.g - from.g) * c, from.b + (to.b - from.b) * c,
            from.a + (to.a - from.a) * c};
}

eng::Vector3 Curves::ApplyAngle(const eng::Vector3& from, const eng::Vector3& to, float time, float duration,
                                const std::string& curveID) {
    float c = std::clamp(Interpolate(Progress(time, duration), curveID, 1), 0.0f, 1.0f);
    auto angle = [c](float a, float b) {
        // Brings the difference into the range above -180 up to 180. From 350 to 10 it is -340,
        // then 20, so the angle rises to 370; from 10 to 350 it is 340, then -20.
        float d = std::fmod(b - a, 360.0f);
        if (d < 0) d += 360.0f;
        if (d > 180.0f) d -= 360.0f;
        return a + d * c;
    };
    return {angle(from.x, to.x), angle(from.y, to.y), angle(from.z, to.z)};
}

/*
 * Records the rest pose of the irises and extra eyes at creation, then turns them a little each
 * frame in AfterUpdate. While following, each eye's forward axis is swung towards the follow point
 * in world space; otherwise its local rotation is eased back to the recorded one. Both branches
 * skip an eye that is already close enough, so a settled eye is not written to again.
 */
#include "games/merge/elements/CreatureEyeFollow.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

// Both irises carry the same name, so the search starts below the given eye and not at the
// creature's root.
eng::Transform* Iris(eng::Transform* root, const char* eyeName) {
    eng::Transform* eye = GameUtils::DeepChild(root, eyeName);
    return eye ? GameUtils::DeepChild(eye, "QD_Iris") : nullptr;
}

/// True when the rotation turns by 0.1 degrees or more. Its Euler angles then cannot all lie
/// under 0.01 degrees (the turn is at most their sum), so their magnitude need not be taken.
bool TurnsATenthOfADegree(const eng::Quaternion& q) {
    constexpr double kHalfTurn = 0.05 * 3.14159265358979323846 / 180.0;  // over sin(half turn)
    const double axis = double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z;
    // For a unit quaternion the x, y, z part has the length sin(half turn). Comparing squares
    // saves the root, and scaling by the full squared length keeps the test right for a quaternion
    // that is not quite unit.
    return axis >= kHalfTurn * kHalfTurn * (axis + double(q.w) * q.w);
}

}  // namespace

float CreatureEyeFollow::ClampAngle(float angle, float min, float max) {
    // Only one turn is taken off or added: with limits -30 and 30, -400 becomes -40 and then -30,
    // while 800 becomes 440 and ends at 30.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return angle < min ? min : (angle > max ? max : angle);
}

bool CreatureEyeFollow::CheckEyeConstraint(const eng::Vector3&, const eng::Vector3&) { return true; }

void CreatureEyeFollow::OnCreate() {
    leftIris_ = Iris(GetTransform(), "QD_Eye_All_L");
    rightIris_ = Iris(GetTransform(), "QD_Eye_All_R");
    eyesMappings_.clear();
    auto add = [this](eng::Transform* eye) {
        if (eye) eyesMappings_.emplace_back(eye, eye->LocalRotation(), eye->Forward());
    };
    add(leftIris_.Get());
    add(rightIris_.Get());
    for (auto& extra : extraEyes) add(extra.Get());
}

void CreatureEyeFollow::AfterUpdate() {
    for (auto& mapping : eyesMappings_) {
        eng::Transform* eye = mapping.eye.Get();
        if (!eye) continue;
        if (isFollow_) {
            const eng::Quaternion current = eye->Rotation();
            eng::Vector3 d = followPos_ - eye->Position();
            eng::Quaternion r = eng::Quaternion::FromToRotation(current * eng::Vector3(0, 0, 1), d);
            if (!TurnsATenthOfADegree(r) && r.EulerAngles().Magnitude() < 0.01f) continue;
            // The turn r is in world space, so it multiplies the current rotation from the left.
            // With a share of 0.1, a turn of 10 degrees leaves about 9 after one frame and 8.1
            // after two.
            eye->SetRotation(eng::Quaternion::Lerp(current, r * current, eyesSpeed));
        } else {
            if (eng::Quaternion::Angle(eye->LocalRotation(), mapping.rotInit) < 0.01f) continue;
            eye->SetLocalRotation(eng::Quaternion::Lerp(eye->LocalRotation(), mapping.rotInit, eyesSpeed));
        }
    }
}

void CreatureEyeFollow::OnDisable() { eng::Log::Info("Creature Disable: " + Owner()->Name()); }

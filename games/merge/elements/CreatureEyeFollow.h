#pragma once
// Turns a creature's irises towards a world point while following, and eases them back to their
// rest pose when following stops. Both motions cover a fixed share of the remaining turn per
// frame, after the frame's animation step (AfterUpdate).
#include <vector>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace eng {
class Transform;
}

class CreatureEyeFollow : public eng::GameBehaviour {
public:
    /// One eye with its pose at wiring.
    struct EyeMapping {
        EyeMapping(eng::Transform* e, const eng::Quaternion& rot, const eng::Vector3& fwd)
            : eye(e), rotInit(rot), forwardInit(fwd) {}
        eng::Ref<eng::Transform> eye;
        eng::Quaternion rotInit;
        eng::Vector3 forwardInit;
    };

    /// Share of the remaining turn done each frame (set on the template).
    float eyesSpeed = 0.1f;
    /// Further eyes of creatures with more than two (set on the template).
    std::vector<eng::Ref<eng::Transform>> extraEyes;

    bool IsFollow() const { return isFollow_; }
    void SetIsFollow(bool value) { isFollow_ = value; }
    const eng::Vector3& followPos() const { return followPos_; }
    void SetFollowPos(const eng::Vector3& value) { followPos_ = value; }
    const std::vector<EyeMapping>& eyesMappings() const { return eyesMappings_; }

    /// Brings an angle below -360 or above 360 back by one turn, then clamps it to [min, max].
    static float ClampAngle(float angle, float min, float max);
    /// Always true.
    static bool CheckEyeConstraint(const eng::Vector3& initDirection, const eng::Vector3& newDirection);

    /// Finds "QD_Iris" under "QD_Eye_All_L" and "QD_Eye_All_R" and records every eye's pose.
    void OnCreate() override;
    void AfterUpdate() override;
    void OnDisable() override;

private:
    bool isFollow_ = false;
    eng::Vector3 followPos_{0, 0, 0};
    eng::Ref<eng::Transform> leftIris_;
    eng::Ref<eng::Transform> rightIris_;
    std::vector<EyeMapping> eyesMappings_;
};

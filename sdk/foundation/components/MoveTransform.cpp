/*
 * Captures the start and target poses once in the constructor, then interpolates between them on
 * each Update. A frame count gates the start while elapsed seconds drive the progress, so the
 * clock begins at the first Update that reaches the start frame. After the final step the object
 * goes inactive and later calls return at once.
 */
#include "sdk/foundation/components/MoveTransform.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/math/FloatMath.h"
#include "sdk/foundation/components/Exceptions.h"

namespace Quorvin::SDK::Utilities {

MoveTransform::MoveTransform(eng::Transform* trans, std::optional<eng::Vector3> targetPosition,
                             std::optional<eng::Quaternion> targetRotation, std::optional<float> targetOrthographicSize,
                             float duration, int frameDelay, eng::Ease easing)
    : trans_(trans), duration_(duration), easing_(easing) {
    if (!trans) throw NullReferenceException("MoveTransform: the node is none");
    if (!targetPosition && !targetRotation) throw ArgumentException("No targets defined");
    posFrom_ = trans->Position();
    // A missing target equals the start, so Update keeps writing the captured position back over
    // outside changes.
    posTo_ = targetPosition.value_or(posFrom_);
    rotFrom_ = trans->LocalRotation();
    rotTo_ = targetRotation.value_or(rotFrom_);
    startFrame_ = eng::Time::FrameCount() + frameDelay;
    if (targetOrthographicSize) {
        if (eng::Camera* camera = trans->Owner()->GetComponent<eng::Camera>()) {
            camera_ = camera;
            cameraSizeFrom_ = camera->OrthographicSize();
            cameraSizeTo_ = *targetOrthographicSize;
        }
    }
}

void MoveTransform::Update() {
    if (!isActive_ || eng::Time::FrameCount() < startFrame_) return;
    const float now = static_cast<float>(eng::Time::GetTime());
    // -1000 marks a clock not yet started; the first active frame therefore has t = 0.
    if (startTime_ == -1000) startTime_ = now;
    const float t = now - startTime_;
    eng::Transform* trans = trans_.Get();
    eng::Camera* camera = camera_.Get();
    // A zero or negative duration fails this test on the first active frame, so the move jumps to
    // its targets and never divides by zero.
    if (t < duration_) {
        const float f = eng::Easing::Evaluate(easing_, t / duration_);
        if (trans) {
            trans->SetPosition(eng::Vector3::LerpUnclamped(posFrom_, posTo_, f));
            trans->SetLocalRotation(eng::Quaternion::SlerpUnclamped(rotFrom_, rotTo_, f));
        }
        if (camera) camera->SetOrthographicSize(eng::FloatMath::LerpUnclamped(cameraSizeFrom_, cameraSizeTo_, f));
        return;
    }
    // Writes the targets themselves, since the last eased step can stop short of them.
    if (trans) {
        trans->SetPosition(posTo_);
        trans->SetLocalRotation(rotTo_);
    }
    if (camera) camera->SetOrthographicSize(cameraSizeTo_);
    isActive_ = false;
}

}  // namespace Quorvin::SDK::Utilities

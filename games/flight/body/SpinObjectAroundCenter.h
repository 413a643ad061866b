#pragma once
// Rolls the flying creature's model once around its own centre (a spin boost).
#include <functional>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector3.h"

namespace eng {
class Transform;
}
class VFXElement;

class SpinObjectAroundCenter : public eng::GameBehaviour {
public:
    /// Degrees per second.
    float spinSpeed = 90;
    eng::Ref<eng::Transform> ObjectToSpin;
    /// Shown at the start of a spin.
    eng::Ref<VFXElement> vfxEffect;

    void MakeSpinAroundCenter(std::function<void()> onFinish);
    /// The centre of the model's renderers, in the local space of ObjectToSpin.
    void RecalculateCenter();
    void Update() override;

    bool IsSpinning() const { return isSpinning_; }
    const eng::Vector3& PivotCenter() const { return pivotCenter_; }

private:
    eng::Vector3 pivotCenter_;
    bool isSpinning_ = false;
    float spunAngle_ = 0;
    std::function<void()> onFinish_;
};

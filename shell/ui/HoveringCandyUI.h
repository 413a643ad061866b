#pragma once
// An idle float, sway and pulse of a UI element around the pose it had when it started:
// with t the game time, a = sin(t x floatFrequency), b = sin(t x scaleFrequency), the anchored
// position rises by a x floatAmplitude, the rotation about the view axis is a x
// rotationAmplitude degrees and the scale is the start scale x (1 + scaleAmplitude x b).
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace eng {
class RectTransform;
}

class HoveringCandyUI : public eng::GameBehaviour {
public:
    // Scene-set fields.
    float floatAmplitude = 20;
    float floatFrequency = 1;
    /// Degrees.
    float rotationAmplitude = 5;
    float scaleAmplitude = 0.05f;
    float scaleFrequency = 2;

    void Start() override;
    void Update() override;

private:
    eng::Ref<eng::RectTransform> rt_;
    eng::Vector2 startAnchoredPos_{0, 0};
    eng::Vector3 startScale_{1, 1, 1};
};

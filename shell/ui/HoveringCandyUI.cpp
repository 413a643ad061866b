/*
 * Start records the rest pose and Update computes each pose afresh from it and the game time, so
 * no error builds up over frames.
 */
#include "shell/ui/HoveringCandyUI.h"

#include <cmath>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/canvas/RectTransform.h"

void HoveringCandyUI::Start() {
    eng::RectTransform* rt = dynamic_cast<eng::RectTransform*>(GetTransform());
    rt_ = rt;
    if (!rt) return;
    startAnchoredPos_ = rt->AnchoredPosition();
    startScale_ = rt->LocalScale();
}

void HoveringCandyUI::Update() {
    eng::RectTransform* rt = rt_.Get();
    if (!rt) return;
    float t = static_cast<float>(eng::Time::GetTime());
    float a = std::sin(t * floatFrequency);
    float b = std::sin(t * scaleFrequency);
    // Height and tilt share a, so they peak together: with the defaults, 20 units up at 5 degrees.
    rt->SetAnchoredPosition({startAnchoredPos_.x, startAnchoredPos_.y + a * floatAmplitude});
    rt->SetLocalRotation(eng::Quaternion::Euler({0, 0, a * rotationAmplitude}));
    rt->SetLocalScale(startScale_ * (1 + scaleAmplitude * b));
}

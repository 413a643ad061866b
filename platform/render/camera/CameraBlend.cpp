/*
 * Maps the elapsed fraction of a blend to the incoming camera's weight.
 */
#include "platform/render/camera/CameraBlend.h"

#include "platform/math/FloatMath.h"

namespace eng {

float CameraBlendDefinition::Weight(float t) const {
    t = FloatMath::Clamp01(t);
    // At t = 0.25, EaseInOut gives about 0.156, EaseIn 0.0625 and EaseOut 0.4375.
    switch (style) {
        case CameraBlendStyle::Cut: return 1.0f;
        case CameraBlendStyle::EaseInOut: return t * t * (3.0f - 2.0f * t);
        case CameraBlendStyle::EaseIn: return t * t;
        case CameraBlendStyle::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
        case CameraBlendStyle::Linear: return t;
    }
    return t;
}

}  // namespace eng

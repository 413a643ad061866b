/*
 * Scales a UI rectangle down as the screen gets wider than a fixed ratio. The fit starts from the
 * values recorded at creation, not from the current ones, so calling it again does not shrink the
 * rectangle further.
 */
#include "shell/fitting/SimpleFixByRatio.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/text/NumberFormat.h"
#include "platform/ui/canvas/RectTransform.h"
#include "sdk/foundation/utilities/scene/GameUtilsScreen.h"

void SimpleFixByRatio::OnCreate() {
    auto* rect = dynamic_cast<eng::RectTransform*>(GetTransform());
    if (!rect) {
        eng::Log::Error("SimpleFixByRatio: '" + Owner()->Name() + "' has no RectTransform");
        return;
    }
    // The reference and both originals must be set before Fix, which returns without the first and
    // overwrites the live values of the others.
    rectTransform_ = rect;
    localScaleOrig_ = rect->LocalScale();
    sizeDeltaOrig_ = rect->SizeDelta();
    Fix();
}

void SimpleFixByRatio::Fix() {
    eng::RectTransform* rect = rectTransform_.Get();
    if (!rect) return;
    const float r = Quorvin::SDK::Utilities::GameUtils::ScreenRatio();
    if (!std::isfinite(r) || r <= 0) {
        eng::Log::Warning("SimpleFixByRatio: screen ratio " + eng::NumberFormat::Format(r) + " on '" +
                          Owner()->Name() + "'; not fitted");
        return;
    }
    if (r > 0.6f) {
        // With factor 2, r = 0.75 gives s = 0.7; r = 1.2 would give -0.2 and is held at 0.1.
        const float s = std::max(1 - (r - 0.6f) * factor, kMinScale);
        rect->SetLocalScale(eng::Vector3(s * localScaleOrig_.x, s * localScaleOrig_.y, localScaleOrig_.z));
        // The width delta grows by the inverse of s: 700 at s = 0.7 becomes 1000, which scales
        // back to 700. The height is left to shrink.
        if (modifySize) rect->SetSizeDelta(eng::Vector2(sizeDeltaOrig_.x / s, sizeDeltaOrig_.y));
    } else {
        rect->SetLocalScale(localScaleOrig_);
        if (modifySize) rect->SetSizeDelta(sizeDeltaOrig_);
    }
}

/*
 * Rescales a canvas by dividing its reference resolution by factors taken from a curve of the
 * screen ratio. Start must record the scaler's resolution and match before the first fit, because
 * Fix overwrites the live resolution. Later fits divide the recorded pair again, so they do not
 * build on one another.
 */
#include "shell/fitting/ResizeCanvasByRatio.h"

#include <algorithm>
#include <cmath>

#include "shell/ui/Curves.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/text/NumberFormat.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "sdk/foundation/utilities/scene/GameUtilsScreen.h"

void ResizeCanvasByRatio::Start() {
    eng::CanvasScaler* scaler = GetComponent<eng::CanvasScaler>();
    if (!scaler) {
        eng::Log::Warning("ResizeCanvasByRatio: no canvas scaler on '" + Owner()->Name() + "'; not fitted");
        return;
    }
    scaler_ = scaler;
    referenceResolution_ = scaler->ReferenceResolution();
    matchWidthOrHeight_ = scaler->MatchWidthOrHeight();
    ready_ = true;
    Fix();
}

void ResizeCanvasByRatio::Fix() {
    if (!ready_) return;
    eng::CanvasScaler* scaler = scaler_.Get();
    if (!scaler) return;
    const float r = Quorvin::SDK::Utilities::GameUtils::ScreenRatio();
    if (!std::isfinite(r) || r <= 0) {
        eng::Log::Warning("ResizeCanvasByRatio: screen ratio " + eng::NumberFormat::Format(r) + " on '" +
                          Owner()->Name() + "'; not fitted");
        return;
    }
    float p = Curves::Interpolate(r, CurveName.empty() ? kDefaultCurveName : CurveName, 1.0f);
    // With a match of 0 or 1, a p of 0 would make one divisor 0 and fail the check below; the tiny
    // value keeps it positive.
    if (p == 0) p = 0.00001f;
    const float m = matchWidthOrHeight_;
    // The match decides how much of p reaches each axis: with p = 0.8 and m = 0, divX is 0.8 and
    // divY is 1, so a width of 1080 becomes 1350 and the height stays.
    const float divX = p + (1 - p) * std::clamp(m, 0.0f, 1.0f);
    const float divY = p + (1 - p) * std::clamp(1 - m, 0.0f, 1.0f);
    if (!std::isfinite(divX) || !std::isfinite(divY) || divX <= 0 || divY <= 0) {
        eng::Log::Error("ResizeCanvasByRatio: curve value " + eng::NumberFormat::Format(p) + " at ratio " +
                        eng::NumberFormat::Format(r) + " gives no valid resolution on '" + Owner()->Name() +
                        "'; not fitted");
        return;
    }
    scaler->SetReferenceResolution(eng::Vector2(referenceResolution_.x / divX, referenceResolution_.y / divY));
}

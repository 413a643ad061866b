/*
 * Turns a length in screen pixels into the local units of one UI rectangle, for the fitters that
 * share this rule. The result is a plain multiplier, computed anew on each call and kept nowhere.
 * Both failure paths return an empty value, so a caller must test it before use.
 */
#include "shell/fitting/SafeAreaScale.h"

#include <string>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/render/display/Screen.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/canvas/RectTransform.h"

std::optional<float> SafeAreaScale(const eng::RectTransform& rect, bool heightWhenMatched, std::string_view fitter) {
    const eng::CanvasScaler* scaler = rect.GetComponentInParent<eng::CanvasScaler>(true);
    if (!scaler) {
        eng::Log::Warning(std::string(fitter) + ": no canvas scaler on or above '" + rect.Owner()->Name() +
                          "'; not fitted");
        return std::nullopt;
    }
    const int width = eng::Screen::Width();
    const int height = eng::Screen::Height();
    if (width <= 0 || height <= 0) {
        eng::Log::Warning(std::string(fitter) + ": the screen has no size (" + std::to_string(width) + " x " +
                          std::to_string(height) + "); not fitted");
        return std::nullopt;
    }
    const eng::Vector2& reference = scaler->ReferenceResolution();
    // A reference width of 1080 on a screen 1440 pixels wide gives k = 0.75. A match of exactly
    // 0.5 still uses the width.
    float k = heightWhenMatched && scaler->MatchWidthOrHeight() > 0.5f ? reference.y / static_cast<float>(height)
                                                                        : reference.x / static_cast<float>(width);
    const float rectScaleY = rect.LossyScale().y;
    // A rectangle at half the scaler's world scale doubles k, because it needs twice the local
    // units to cover the same pixels. The test above avoids a division by zero.
    if (rectScaleY != 0.0f) k *= scaler->GetTransform()->LossyScale().y / rectScaleY;
    return k;
}

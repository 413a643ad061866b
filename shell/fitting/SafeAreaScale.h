#pragma once
// The factor from screen pixels to the canvas units of a UI rectangle, shared by the safe-area
// fitters: the reference width of the nearest canvas scaler on or above the rectangle over the
// screen width (with heightWhenMatched, the reference height over the screen height when the
// scaler matches the height, match above 0.5), times the scaler object's world scale on y over
// the rectangle's when the latter is not 0.
#include <optional>
#include <string_view>

namespace eng {
class RectTransform;
}

/// The factor, or none (with a warning naming the fitter) when no canvas scaler is found or the
/// screen has no size.
std::optional<float> SafeAreaScale(const eng::RectTransform& rect, bool heightWhenMatched, std::string_view fitter);

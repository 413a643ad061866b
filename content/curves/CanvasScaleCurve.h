#pragma once
// The curve of the canvas fitter: the share p of the reference resolution kept at a screen ratio
// (width / height). 1 up to the 9:16 reference; beyond it 0.5625 / ratio, so a canvas that
// matches the width keeps its content inside the height on wider screens (tablets, landscape).
#include "shell/ui/Curves.h"

namespace content {

/// Resource path of the curve's JSON.
inline constexpr const char* kCanvasScaleCurvePath = "Curves/CanvasScaleCurve";

/// The registry entry "CanvasScaleCurve", read from its JSON; the scene that carries the Curves
/// registry adds it to the registry's curves.
Curves::CurveData CanvasScaleCurve();

}  // namespace content

/*
 * Pairs the fitter's default curve name with the curve that Load returns for the JSON path.
 */
#include "content/curves/CanvasScaleCurve.h"

#include "shell/fitting/ResizeCanvasByRatio.h"
#include "platform/math/AnimationCurve.h"

namespace content {

Curves::CurveData CanvasScaleCurve() {
    return {ResizeCanvasByRatio::kDefaultCurveName, eng::AnimationCurve::Load(kCanvasScaleCurvePath)};
}

}  // namespace content

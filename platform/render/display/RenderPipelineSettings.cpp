/*
 * Holds one render scale per run, reached through Scale() by getter, setter and reset alike.
 */
#include "platform/render/display/RenderPipelineSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/RunState.h"

namespace eng {

namespace {

// The scale of the run (see eng::RunState).
struct RenderScaleState {
    float scale = 1.0f;
};
float& Scale() { return RunState<RenderScaleState>().scale; }

}  // namespace

float RenderPipelineSettings::RenderScale() { return Scale(); }

void RenderPipelineSettings::SetRenderScale(float scale) {
    // std::clamp would let NaN through, since its comparisons with both limits are false;
    // returning early keeps the previous scale.
    if (std::isnan(scale)) return;
    Scale() = std::clamp(scale, kMinRenderScale, kMaxRenderScale);
}

void RenderPipelineSettings::Reset() { Scale() = 1.0f; }

}  // namespace eng

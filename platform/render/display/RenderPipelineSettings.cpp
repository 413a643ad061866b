#include "platform/render/display/RenderPipelineSettings.h"
#include "platform/engine/core/StaticReset.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

float& Scale() {
    static float scale = 1.0f;
    return scale;
}

}  // namespace

float RenderPipelineSettings::RenderScale() { return Scale(); }

void RenderPipelineSettings::SetRenderScale(float scale) {
    if (std::isnan(scale)) return;
    Scale() = std::clamp(scale, kMinRenderScale, kMaxRenderScale);
}

void RenderPipelineSettings::Reset() { Scale() = 1.0f; }

}  // namespace eng

static const eng::StaticReset kStaticReset(&eng::RenderPipelineSettings::Reset, eng::StaticReset::Platform);

/*
 * Steps the render scale and the target frame rate up or down by the thermal status. Start applies
 * the low settings before it tries to create the listener, so they hold even when that fails.
 * Update accumulates unscaled time and calls Check when the interval is reached; Check reads the
 * present scale back from the pipeline settings and adjusts either it or, through SetTarget, the
 * frame rate.
 */
#include "shell/fitting/DynamicQuality.h"

#include <algorithm>
#include <exception>
#include <string>

#include "shell/startup/AppManager.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/text/NumberFormat.h"
#include "platform/engine/time/Time.h"
#include "platform/render/display/RenderPipelineSettings.h"

namespace {

// Float text as the source runtime writes a single: seven significant digits.
std::string ScaleText(float scale) { return eng::NumberFormat::Format(scale, "G7"); }

}  // namespace

void DynamicQuality::Start() {
    eng::Application::SetTargetFrameRate(lowFps);
    currentTarget_ = lowFps;
    eng::RenderPipelineSettings::SetRenderScale(minScale);
    try {
        androidThermal_ = std::make_unique<AndroidThermal>();
    } catch (const std::exception& e) {
        androidThermal_.reset();
        AppManager::CrashlyticsLog(std::string("[DynamicQuality] Failed to init AndroidThermal: ") + e.what());
    }
}

void DynamicQuality::Update() {
    checkTimer_ += eng::Time::UnscaledDeltaTime();
    if (checkTimer_ < checkInterval) return;
    // The timer restarts at zero instead of keeping the excess, so one long frame leads to one
    // check, not several.
    checkTimer_ = 0;
    Check();
}

void DynamicQuality::Check() {
    const float scale = eng::RenderPipelineSettings::RenderScale();
    const int status = androidThermal_ ? androidThermal_->CurrentStatus() : 0;
    if (androidThermal_ && status > 2) {
        if (scale > minScale) {
            eng::RenderPipelineSettings::SetRenderScale(std::max(scale - adjustStep, minScale));
            eng::Log::Info("Render scale lowered to: " + ScaleText(eng::RenderPipelineSettings::RenderScale()));
        } else if (currentTarget_ != lowFps) {
            SetTarget(lowFps);
        }
    } else if (androidThermal_ && status == 2) {
        // Moderate: hold.
    } else if (scale < maxScale) {
        // With the defaults the scale climbs from 0.6 by 0.05 a check and reaches 0.75 after about
        // three, min cutting off any overshoot; a later cool check then sets 60 fps.
        eng::RenderPipelineSettings::SetRenderScale(std::min(scale + adjustStep, maxScale));
        eng::Log::Info("Render scale raised to: " + ScaleText(eng::RenderPipelineSettings::RenderScale()));
    } else if (currentTarget_ != highFps) {
        SetTarget(highFps);
    }
}

void DynamicQuality::SetTarget(int fps) {
    currentTarget_ = fps;
    eng::Application::SetTargetFrameRate(fps);
    eng::Log::Info("Target FPS changed to: " + std::to_string(fps));
}

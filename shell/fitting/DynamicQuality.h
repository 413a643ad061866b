#pragma once
// Keeps the device from overheating by trading picture quality against heat. Every
// checkInterval seconds of real time (the game's pause does not stop it) it reads the thermal
// status and makes at most one change:
//   severe or worse (> 2): render scale down one step to minScale, then the frame rate to lowFps;
//   moderate (2): nothing;
//   cool (< 2), or no thermal listener: render scale up one step to maxScale, then highFps.
// The frame rate changes only once the render scale sits at its bound. When started it sets
// lowFps and minScale and creates the thermal listener; without a working one the device counts
// as cool. Main thread; the thermal status may be written from another thread.
#include <memory>

#include "shell/fitting/AndroidThermal.h"
#include "platform/engine/scene/GameBehaviour.h"

class DynamicQuality : public eng::GameBehaviour {
public:
    // Scene-set fields.
    /// Frame rate when cool.
    int highFps = 60;
    /// Frame rate at start and when hot.
    int lowFps = 30;
    /// Lowest render scale.
    float minScale = 0.6f;
    /// Highest render scale.
    float maxScale = 0.75f;
    /// Render-scale change per check.
    float adjustStep = 0.05f;
    /// Seconds of real time between checks.
    float checkInterval = 5.0f;

    /// lowFps, minScale and the thermal listener (a failure leaves a breadcrumb and goes on).
    void Start() override;
    /// Counts real time and runs the check when due.
    void Update() override;

    /// The frame rate last applied.
    int currentTarget() const { return currentTarget_; }
    /// The thermal listener, or null when it could not be created.
    AndroidThermal* androidThermal() const { return androidThermal_.get(); }

private:
    void Check();
    void SetTarget(int fps);

    int currentTarget_ = 0;
    float checkTimer_ = 0;
    std::unique_ptr<AndroidThermal> androidThermal_;
};

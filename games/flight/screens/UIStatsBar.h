#pragma once
// The four stat bars of the upgrade screen (children "Fuel", "Speed", "Gliding", "Steering");
// every operation skips a bar that is missing.
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

class StatBar;

class UIStatsBar : public eng::GameBehaviour {
public:
    // Scene-set fields (found by name when any is unset).
    eng::Ref<StatBar> fuel, speed, gliding, steering;

    void OnCreate() override;

    /// Eases every bar toward its value (0..1).
    void SetAll(float fuelValue, float speedValue, float glidingValue, float steeringValue);
    /// Shows every value at once.
    void ApplyAllImmediate(float fuelValue, float speedValue, float glidingValue, float steeringValue);
    void SetFuel(float value);
    void SetSpeed(float value);
    void SetGliding(float value);
    void SetSteering(float value);

private:
    void FindBars();
};

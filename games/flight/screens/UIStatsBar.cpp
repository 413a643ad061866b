/*
 * Passes fuel, speed, gliding and steering values to four bars, either eased through SetValue or
 * shown at once through ApplyImmediate. Both small helpers test the reference first, so the screen
 * also works with fewer bars.
 */
#include "games/flight/screens/UIStatsBar.h"

#include "games/flight/screens/StatBar.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {
void Set(const eng::Ref<StatBar>& bar, float value) {
    if (bar) bar->SetValue(value);
}
void Apply(const eng::Ref<StatBar>& bar, float value) {
    if (bar) bar->ApplyImmediate(value);
}
}  // namespace

void UIStatsBar::OnCreate() {
    // One unset reference is enough to look up all four again, so a bar set by hand is replaced by
    // the child with the matching name.
    if (!fuel || !speed || !gliding || !steering) FindBars();
}

void UIStatsBar::FindBars() {
    fuel = GameUtils::DeepChild<StatBar>(GetTransform(), "Fuel");
    speed = GameUtils::DeepChild<StatBar>(GetTransform(), "Speed");
    gliding = GameUtils::DeepChild<StatBar>(GetTransform(), "Gliding");
    steering = GameUtils::DeepChild<StatBar>(GetTransform(), "Steering");
}

void UIStatsBar::SetAll(float fuelValue, float speedValue, float glidingValue, float steeringValue) {
    Set(fuel, fuelValue);
    Set(speed, speedValue);
    Set(gliding, glidingValue);
    Set(steering, steeringValue);
}

// Values go on as they are, without clamping, so the caller must scale them to 0..1 first.
void UIStatsBar::ApplyAllImmediate(float fuelValue, float speedValue, float glidingValue, float steeringValue) {
    Apply(fuel, fuelValue);
    Apply(speed, speedValue);
    Apply(gliding, glidingValue);
    Apply(steering, steeringValue);
}

void UIStatsBar::SetFuel(float value) { Set(fuel, value); }
void UIStatsBar::SetSpeed(float value) { Set(speed, value); }
void UIStatsBar::SetGliding(float value) { Set(gliding, value); }
void UIStatsBar::SetSteering(float value) { Set(steering, value); }

#pragma once
// The tuning values of the flying body that the flight debug screen edits: each float field of
// PlayerPivot with its label, in declaration order.
#include <array>

#include "games/flight/body/PlayerPivot.h"

struct DebugAttribute {
    const char* Label;
    float PlayerPivot::*member;
};

inline constexpr std::array<DebugAttribute, 11> kPlayerPivotDebugMembers{{
    {"Gain Height Force", &PlayerPivot::GainHeightForce},
    {"Ramp Acceleration", &PlayerPivot::AccelerationStrength},
    {"LaunchForce", &PlayerPivot::LaunchForce},
    {"Flight Height", &PlayerPivot::FlightHeight},
    {"Height Bonus", &PlayerPivot::heightBonus},
    {"Speed", &PlayerPivot::speedFlight},
    {"Speed Bonus", &PlayerPivot::speedBonus},
    {"Steering", &PlayerPivot::rotationForce},
    {"Fuel", &PlayerPivot::flightTime},
    {"Gliding", &PlayerPivot::descendingTime},
    {"Clamp Rotation", &PlayerPivot::clampRotation},
}};

/*
 * Clears the static state of the flight classes in one function, which the static object at the
 * bottom hands to the engine's StaticReset under Games.
 */
#include "games/flight/scene/FlightStatics.h"
#include "platform/engine/core/StaticReset.h"

#include "games/flight/scene/CanonGameManager.h"
#include "games/flight/boosts/JumpBoost.h"
#include "games/flight/body/PlayerPivot.h"
#include "games/flight/boosts/SpeedBoost.h"

void ResetFlightStatics() {
    CanonGameManager::ResetStatics();
    PlayerPivot::ResetStatics();
    JumpBoost::JumpStrength.reset();
    SpeedBoost::strength.reset();
}

static const eng::StaticReset kStaticReset(&ResetFlightStatics, eng::StaticReset::Games);

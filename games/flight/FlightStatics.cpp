/*
 * Gathers the resets of the flight game's static state in one function and hands it to the
 * engine's reset list in the Games group.
 */
#include "games/flight/FlightStatics.h"
#include "platform/engine/StaticReset.h"

#include "games/flight/CanonGameManager.h"
#include "games/flight/JumpBoost.h"
#include "games/flight/PlayerPivot.h"
#include "games/flight/SpeedBoost.h"

void ResetFlightStatics() {
    CanonGameManager::ResetStatics();
    PlayerPivot::ResetStatics();
    JumpBoost::JumpStrength.reset();
    SpeedBoost::strength.reset();
}

// Constructing this object does the registration, so nothing has to call ResetFlightStatics by
// name.
static const eng::StaticReset kStaticReset(&ResetFlightStatics, eng::StaticReset::Games);

#pragma once
// One reset of the flight game's process-wide state (tests).

/// The game instance and developer switch, the body's remote tables and hit buffer, the boost
/// strengths.
void ResetFlightStatics();

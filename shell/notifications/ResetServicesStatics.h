#pragma once
// Test support: the static state of the notifications, rating, settings, haptics and debug
// overlay classes back to the start state.

/// Calls the reset of each of those classes.
void ResetServicesStatics();

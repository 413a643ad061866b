#pragma once
// What the libraries of the window front end would print themselves (SDL's log, ALSA's error
// reports while SDL looks for a sound device) goes through the engine log instead, so every line
// on the terminal obeys its level.
namespace eng {

/// Routes SDL's log (its priorities mapped to the engine's levels) and ALSA's error reports (at
/// debug level: the audio back end says in one line when there is no sound) into the engine log.
/// Without ALSA installed only SDL's log is routed.
void RouteLibraryLogs();

}  // namespace eng

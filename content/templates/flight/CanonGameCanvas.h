#pragma once
// The flight game's canvas "UI/CanonGameCanvas": the HUD "Progress" (counters, "MetersText",
// "PetjumpProgressBar"), the steering hint "Hint", the caption "FTUE", the upgrade screen
// "UpgradesUI" (counters, stat bars "Performance", one button per upgrade, "ButtonPlay") and
// the end-of-flight window "WinMessage". A screen-space camera canvas: the scene sets its
// world camera (without one it draws as an overlay). The play button is bound by the scene.
namespace content {

inline constexpr const char* kCanonGameCanvasTemplate = "UI/CanonGameCanvas";

void RegisterCanonGameCanvas();

}  // namespace content

#pragma once
// The flight game scene "QS_CanonGame": the manager and the touch input on the root; the start
// point "PlayerInitPos" with the flying body "Pivot" (a 1 kg continuous sphere carrying the
// creature assembly, its effects, the band's follow point and the camera targets); the launch
// spot "CurrentCreature"/"LanuchSpot"; the world and slingshot parents "Ground" and "Slingshot";
// the main camera with its brain and the virtual cameras "vcamUpgrades", "vcamAim",
// "vcamLaunch"; the canvas "UI/CanonGameCanvas" on its own UI camera, its play button bound to
// the manager.
#include "platform/math/Vector3.h"

namespace content {

/// Where the flying body's sphere centre rests on the launch pad before a flight.
inline constexpr eng::Vector3 kStartPosition{0, 0.5f, -4};
/// The body's sphere radius.
inline constexpr float kBodyRadius = 0.5f;
/// The body's position (its pivot) sits this far over the sphere's lowest point, so its 0.2-long
/// ground probe finds the pad as soon as the body rests on it.
inline constexpr float kPivotAboveBottom = 0.1f;
/// The pivot's rest position: kStartPosition lowered to kPivotAboveBottom over the pad.
inline constexpr eng::Vector3 kStartPivot{kStartPosition.x, kStartPosition.y - kBodyRadius + kPivotAboveBottom,
                                          kStartPosition.z};
/// The aim camera's pose: behind and above the pad, looking down the course.
inline constexpr eng::Vector3 kAimCameraPosition{0, 9, -16};
inline constexpr eng::Vector3 kAimCameraLookAt{0, 0, 4};

/// Registers the scene.
void RegisterCanonGameScene();

}  // namespace content

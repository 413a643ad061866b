#pragma once
// Where a UI object of a popup lies on the screen, for coin flights that start or end there: seen
// through the camera of the popup's root canvas, or, on an overlay canvas (whose world space is
// the screen), its position at the coin camera's usual depth.
#include "platform/math/Vector3.h"

namespace eng {
class Transform;
}

namespace PopupScreenPoint {

/// The depth given to points of overlay canvases.
inline constexpr float kOverlayDepth = 10;

/// The screen point of t (zero for none).
eng::Vector3 Of(const eng::Transform* t);

}  // namespace PopupScreenPoint

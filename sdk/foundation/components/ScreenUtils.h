#pragma once
// Screen measures in pixels of the device screen (the same values as the GameUtils ones).
#include "platform/math/Vector2.h"

namespace Quorvin::SDK::Utilities {

class ScreenUtils {
public:
    /// The screen's width in pixels.
    static int ScreenWidth();
    /// The screen's height in pixels.
    static int ScreenHeight();
    /// Width and height as a pair of reals.
    static eng::Vector2 GetScreenSize();
    /// Screen width / screen height.
    static float GetAspectRatio();
    /// Whether screen width / screen height is above 0.66.
    static bool IsDeviceTabletAspectRatio();
    /// The dots per inch, as GameUtils::ScreenDPI.
    static float GetScreenDPI();
};

}  // namespace Quorvin::SDK::Utilities

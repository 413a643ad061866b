#pragma once
// The display the game draws to: size in pixels, density and the safe area. Screen coordinates
// are pixels with the origin at the bottom-left corner. Runners and tests set the values; the
// defaults are a 540 x 960 portrait phone at 320 dpi with the whole screen safe.
#include <cstdint>

#include "platform/math/Rect.h"

namespace eng {

class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    static constexpr float kDefaultDpi = 320.0f;

    /// Width in pixels.
    static int Width();
    /// Height in pixels.
    static int Height();
    /// Pixels per inch (0 when the display does not report it).
    static float Dpi();
    /// The area clear of cut-outs and rounded corners, in pixels; the whole screen unless set.
    static Rect SafeArea();

    /// Sets the size (each at least 1 pixel); a safe area that was never set follows the screen.
    static void SetSize(int width, int height);
    /// Advances whenever the size is set (or reset).
    static uint64_t SizeChangeCount();
    /// Sets the density (negative values are stored as 0, "unknown").
    static void SetDpi(float dpi);
    /// Sets the safe area, clipped to the screen.
    static void SetSafeArea(const Rect& area);
    /// Makes the safe area the whole screen again and lets it follow later size changes.
    static void ClearSafeArea();

    /// Back to the defaults (tests).
    static void Reset();
};

}  // namespace eng

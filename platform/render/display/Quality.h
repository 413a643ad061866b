#pragma once
// Process-wide graphics quality choices a front end honours: the quality level, vertical
// sync, anti-aliasing and shadows.
#include <string>
#include <vector>

namespace eng {

enum class ShadowQuality { Disable, HardOnly, All };

class Quality {
public:
    /// The level names, lowest first: "Low", "Medium", "High".
    static const std::vector<std::string>& Names();
    /// The current level (index into names), default the highest.
    static int GetQualityLevel();
    /// Sets the level, clamped to the names.
    static void SetQualityLevel(int level);
    /// Vertical blanks to wait per frame (0 = no vsync), default 1.
    static int VSyncCount();
    /// Sets the vsync count, clamped to 0..4.
    static void SetVSyncCount(int count);
    /// Multisample count: 0 (off), 2, 4 or 8; default 0.
    static int AntiAliasing();
    /// Sets the sample count; other values become the next lower valid one (with a warning).
    static void SetAntiAliasing(int samples);
    static ShadowQuality Shadows();
    static void SetShadows(ShadowQuality shadows);

    /// Back to the defaults (tests).
    static void Reset();
};

}  // namespace eng

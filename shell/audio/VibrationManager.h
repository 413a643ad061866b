#pragma once
// Haptics: one switch from remote configuration, one from the player, at most one vibration per
// 0.5 s of game time, three strengths. Static; usable before Init (the remote switch then counts
// as on). Main thread.

enum class VibrationType { None = 0, Light = 1, Medium = 2, Heavy = 3 };

namespace eng {
enum class HapticType;
}

class VibrationManager {
public:
    /// Remote key (int, default 1) and preference key (int, default 1); haptics allowed when > 0.
    static constexpr const char* kVibrationsKey = "Vibrations";
    /// Shortest gap between two vibrations, in seconds of game time.
    static constexpr double kMinGapSeconds = 0.5;

    /// Reads the remote switch and prepares the haptics package.
    static void Init();
    /// The device supports haptics and the remote switch allows them.
    static bool IsVibrationAvailable();
    /// Available and the player's switch is on.
    static bool IsVibrationActive();
    /// Stores the player's switch.
    static void SetVibrationActive(bool isActive);
    /// Plays one haptic; false when inactive, within 0.5 s of the last one, or for None.
    static bool PlayVibration(VibrationType vibration);
    /// The haptic of a strength; false for None (no haptic), warning for an unknown value.
    static bool HapticTypeFromVibration(VibrationType vibration, eng::HapticType& out);
    /// Does nothing.
    static void EditorInit() {}

    /// The remote switch as read by Init (true before).
    static bool IsVibrationActiveRC() { return S().isVibrationActiveRC_; }

private:
    // State of the run (see eng::RunState).
    struct Statics {
        bool isVibrationActiveRC_ = true;
        double lastVibrationTime_ = 0;
    };
    static Statics& S();
};

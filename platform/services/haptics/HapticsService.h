#pragma once
// The haptics package: impacts of three strengths and a warning pattern.
namespace eng {

enum class HapticType { LightImpact, MediumImpact, HeavyImpact, Warning };

const char* ToString(HapticType type);

class HapticsService {
public:
    virtual ~HapticsService() = default;

    /// Prepares the package (idempotent).
    virtual void Initialize() = 0;
    /// True when the device can play haptics.
    virtual bool IsSupported() = 0;
    /// Plays a haptic, without a fallback vibration and without controller rumble.
    virtual void Play(HapticType type) = 0;
    /// Blocks until every callback started so far has run (tests).
    virtual void WaitIdle() {}
};

}  // namespace eng

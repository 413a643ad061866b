#pragma once
// Desktop haptics: supported, and every haptic is recorded as an information line in the log
// ("Haptics: LightImpact").
#include "platform/services/haptics/HapticsService.h"

namespace eng {

class DesktopHaptics final : public HapticsService {
public:
    void Initialize() override {}
    bool IsSupported() override { return true; }
    void Play(HapticType type) override;
};

}  // namespace eng

#pragma once
// Test haptics: records what was played; supported unless told otherwise.
#include <mutex>
#include <vector>

#include "platform/services/haptics/HapticsService.h"

namespace eng {

class FakeHaptics final : public HapticsService {
public:
    void Initialize() override;
    bool IsSupported() override;
    void Play(HapticType type) override;

    void SetSupported(bool supported);
    int InitializeCount() const;
    std::vector<HapticType> Played() const;

private:
    mutable std::mutex mutex_;
    bool supported_ = true;
    int initializations_ = 0;
    std::vector<HapticType> played_;
};

}  // namespace eng

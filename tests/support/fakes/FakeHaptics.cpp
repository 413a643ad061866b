/*
 * Counts initializations and keeps the played haptics in order, under one mutex so that calls and
 * checks may come from different threads.
 */
#include "support/fakes/FakeHaptics.h"

namespace eng {

void FakeHaptics::Initialize() {
    std::lock_guard lock(mutex_);
    ++initializations_;
}

bool FakeHaptics::IsSupported() {
    std::lock_guard lock(mutex_);
    return supported_;
}

// Recorded even when support is off or Initialize was not called, so a test can spot such calls.
void FakeHaptics::Play(HapticType type) {
    std::lock_guard lock(mutex_);
    played_.push_back(type);
}

void FakeHaptics::SetSupported(bool supported) {
    std::lock_guard lock(mutex_);
    supported_ = supported;
}

int FakeHaptics::InitializeCount() const {
    std::lock_guard lock(mutex_);
    return initializations_;
}

std::vector<HapticType> FakeHaptics::Played() const {
    std::lock_guard lock(mutex_);
    return played_;
}

}  // namespace eng

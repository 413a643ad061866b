// MergeManager: buying, money boxes, level-ups, pending rewards and the hatch queue.
// Placeholders the lifecycle calls; the economy replaces them.
#include "games/merge/MergeManager.h"

void MergeManager::LoadPendingBoxes(int, std::function<void()> callback) {
    if (callback) callback();
}

void MergeManager::FlyPendingCreatures() { SetState(State::IDLE); }

void MergeManager::UpdateHatchQueue() {}

void MergeManager::TryShowPromoteRv() {}

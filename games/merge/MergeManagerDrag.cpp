// MergeManager: drag, merge, move and delete, and the board callbacks.
// Placeholders the lifecycle calls; the touch half replaces them.
#include "games/merge/MergeManager.h"

void MergeManager::UpdateDrag(const eng::Finger&) {}

void MergeManager::StopDrag(const eng::Finger&) {}

void MergeManager::StopEyeFollow() {}

bool MergeManager::IsSlotPossibleForMerge(MergeSlot*) const { return false; }

void MergeManager::SetSceneButtons() {}

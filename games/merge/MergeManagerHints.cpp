// MergeManager: idle hints, the onboarding tutorial, the still buttons and fever mode.
// Placeholders the lifecycle calls; the hints and fever replace them.
#include "games/merge/MergeManager.h"

void MergeManager::ShowHint() {}

void MergeManager::CancelHint() {}

void MergeManager::MakeTutorial() {}

bool MergeManager::TryShowLuckyWheel() { return false; }

void MergeManager::LoadLuckyWheelSettings() {}

void MergeManager::FreeLuckWheelPressable(bool) {}

void MergeManager::FreeFeverModePressable(bool) {}

bool MergeManager::IsStillButtonFlying() const { return false; }

void MergeManager::AddFeverCoins(const GameCurrencyType&, const eng::Vector3&) {}

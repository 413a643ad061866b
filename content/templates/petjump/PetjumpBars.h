#pragma once
// The pet-jump bar templates (one per obstacle kind, the plain bar first), the obstacle
// resources per series, the bonus coin, the gameplay slot structures and the scene settings.
#include <vector>

#include "games/petjump/round/PetjumpGame.h"

namespace content {

/// The layer of the bonus coins, named "BonusCoins".
inline constexpr int kPetjumpBonusCoinsLayer = 12;

/// Registers the templates below; once.
void RegisterPetjumpBars();
/// The game's bar templates, plain first ("PetjumpBars/<Kind>").
std::vector<PetjumpBarTemplate> PetjumpBarTemplates();
/// The sprite name of each bar's plank: its colour in the window.
std::string PetjumpPlankSprite(PetjumpObstacleType kind);

}  // namespace content

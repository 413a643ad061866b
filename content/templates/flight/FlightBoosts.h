#pragma once
// The boost templates of the flight course: "Boosts/SpeedBoost", "Boosts/JumpBoost" and the
// prizes "Boosts/CoinsPrize" and "Boosts/GemsPrize", each a trigger volume on the boost layer with a visible child "Object" and the "Collect" controller.
namespace content {

void RegisterFlightBoosts();

}  // namespace content

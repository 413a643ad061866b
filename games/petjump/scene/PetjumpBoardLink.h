#pragma once
// What the pet-jump game borrows from the merge board: the pet's creature view, the money-box
// views on the bars, and the coin fly of the end panels. Views come from the board's element
// factory when the board content has the element's template, else they are stand-ins (a sprite
// with its edges or its 2D collider, about one unit like the board's models). The coin fly is
// the board's (the reward given also without an advert); without its engine the interstitial
// runs here and the coins arrive at once after it, whatever its outcome.
#include <functional>

#include "progress/player/GameCurrencyType.h"
#include "sdk/ads/types/AdFlow.h"
#include "platform/math/Vector3.h"

namespace eng {
class SceneObject;
}

namespace PetjumpBoardLink {

/// The creature view of a creature level, with "EdgeL" and "EdgeR" children.
eng::SceneObject* MakeCreature(int level);
/// The money-box view of a creature level, with a 2D collider.
eng::SceneObject* MakeMoneyBox(int level);
/// Hands a view made here back.
void ReturnElement(eng::SceneObject* element);
/// Readies a money-box view for the game.
void ReadyMoneyBoxForGame(eng::SceneObject* element);
/// Coins fly from one screen point to another after an interstitial of the flow: afterAd runs
/// when the advert is over (whatever its outcome, also when there is none), then onEnd once
/// the coins arrived.
void FlyCoins(const eng::Vector3& from, const eng::Vector3& to, Quorvin::SDK::Ads::Enums::AdFlow flow,
              const GameCurrencyType& amount, std::function<void()> afterAd, std::function<void()> onEnd);

}  // namespace PetjumpBoardLink

/*
 * Shows the coins collected in a bonus round and pays them out when the flying coins land. The
 * amount given to Show is kept and later serves both the flight, through EarnedCurrency, and the
 * credit.
 */
#include "games/petjump/ui/EndOfBonusLevelUI.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/graphics/Label.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

void EndOfBonusLevelUI::Init() {
    EndOfLevelUI::Init();
    if (ownReady) return;
    if (eng::Transform* c = GameUtils::DeepChild(GetTransform(), "RunCounterContainer"))
        bonusCoins = GameUtils::DeepChild<eng::Label>(c, "CoinsAmt");
    ownReady = true;
}

void EndOfBonusLevelUI::Show(eng::RectTransform* panel, const GameCurrencyType& earned, Action finish) {
    // The base Show calls the virtual Init, so bonusCoins is wired before the label is written.
    EndOfLevelUI::Show(panel, std::move(finish));
    if (eng::Label* l = bonusCoins.Get()) l->SetText(earned.ToString(0));
    earnedCurrency = earned;
}

// ClassFinalize leaves the panel OFF, so a repeated arrival fails the state check and cannot
// credit twice.
void EndOfBonusLevelUI::OnEndCoinsFly() {
    if (state != State::CONTINUE) return;
    UserData::AddCoins(earnedCurrency, "other", true);
    ClassFinalize();
}

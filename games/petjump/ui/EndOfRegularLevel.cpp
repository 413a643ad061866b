/*
 * Pays the coin reward of a regular round and splits the ending in two. The arrival of the coins
 * credits them once, guarded by credited, while the panel stays open until its animation event
 * calls ClassFinalize. Show fills in the price and, when jump points are active, the point
 * counter.
 */
#include "games/petjump/ui/EndOfRegularLevel.h"

#include "games/petjump/ui/JumpPointCounter.h"
#include "games/petjump/scene/PetjumpGameManager.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Label.h"
#include "progress/content/GameElementType.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

void EndOfRegularLevel::OnCreate() {
    Init();
    RegisterAnimationEvent("OnAnimContinueFinished", [this](const eng::AnimationEvent&) { OnAnimContinueFinished(); });
}

void EndOfRegularLevel::Init() {
    EndOfLevelUI::Init();
    if (ownReady) return;
    runCounterContainer = GameUtils::DeepChild(GetTransform(), "RunCounterContainer");
    if (runCounterContainer)
        endLevelJumpPointsCount = GameUtils::DeepChild<JumpPointCounter>(runCounterContainer.Get(), "RunCounter");
    // Relies on the base Init above having found the earn button, because the label is searched
    // for beneath it.
    if (eng::Button* b = earnMoneyButton.Get()) price = GameUtils::DeepChild<eng::Label>(b->GetTransform(), "Price");
    ownReady = true;
}

GameCurrencyType EndOfRegularLevel::EarnedCurrency() {
    MergeData* data = MergeData::Instance();
    if (!data) return GameCurrencyType(0);
    return data->CalcGameEarnedCoins(UserData::CurrentTier(), data->GetSpawnLevel(GameElementType::Creature));
}

void EndOfRegularLevel::Show(eng::RectTransform* panel, const GameCurrencyType& earnedCoins, Action finish) {
    // The credit guard is cleared only when the base accepts the call. An ignored Show during a
    // flight must not allow a second credit.
    if (EndOfLevelUI::Show(panel, std::move(finish))) credited = false;
    PetjumpGameManager* manager = PetjumpGameManager::Instance();
    const bool points = manager && manager->IsJumpPointsActive();
    if (eng::Transform* c = runCounterContainer.Get()) c->Owner()->SetActive(points);
    if (points)
        if (JumpPointCounter* counter = endLevelJumpPointsCount.Get()) counter->RefreshPoints();
    if (eng::Label* l = price.Get()) l->SetText(earnedCoins.ToString(0));
}

// Asks EarnedCurrency again on arrival, so the credit follows the tier and spawn level at that
// moment and not the amount passed to Show. It does not close the panel.
void EndOfRegularLevel::OnEndCoinsFly() {
    if (credited) return;
    credited = true;
    UserData::AddCoins(EarnedCurrency(), "other", true);
}

void EndOfRegularLevel::OnAnimContinueFinished() {
    // An event that arrives in any state but CONTINUE is ignored, so the finish action cannot run
    // before the earn button was used.
    if (state == State::CONTINUE) ClassFinalize();
}

/*
 * Counts caught boxes on a label and holds back totals whose box is still in flight. Set either
 * parks a number in pendingVal or shows it, and AfterCoinFly releases the parked one.
 */
#include "games/petjump/ui/GameBoxesPanel.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/ui/CreditTextView.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

void GameBoxesPanel::OnCreate() { Wire(); }

void GameBoxesPanel::Wire() {
    // Each reference is looked up only while unset, so Wire can be called before every use, even
    // ahead of OnCreate.
    if (!BoxesText) BoxesText = GameUtils::DeepChild<CreditTextView>(GetTransform(), "SacksText");
    if (!BoxesEffect) BoxesEffect = GameUtils::DeepChild<eng::ParticleSystem>(GetTransform(), "SacksEffect");
    if (!BoxIcon) BoxIcon = GameUtils::DeepChild(GetTransform(), "SackIcon");
}

void GameBoxesPanel::Show() { Owner()->SetActive(true); }
void GameBoxesPanel::Hide() { Owner()->SetActive(false); }

void GameBoxesPanel::Reset() {
    Wire();
    val = 0;
    if (CreditTextView* t = BoxesText.Get()) t->Set(GameCurrencyType(0), true);
}

void GameBoxesPanel::PlayEffect() {
    if (eng::ParticleSystem* p = BoxesEffect.Get()) p->Play();
}

void GameBoxesPanel::Set(int coins, bool wait) {
    Wire();
    if (wait) {
        pendingVal = coins;
        return;
    }
    CreditTextView* t = BoxesText.Get();
    // An unchanged total refreshes the label but skips the sack effect.
    if (coins == val) {
        if (t) t->Set(GameCurrencyType(coins), false, CreditTextView::DEFAULT_DURATION, true);
        return;
    }
    val = coins;
    if (t) t->Set(GameCurrencyType(coins), false, CreditTextView::DEFAULT_DURATION, true);
    PlayEffect();
}

void GameBoxesPanel::AfterCoinFly() {
    PlayEffect();
    // With val 3 and 5 waiting, the first arrival shows 5; the next finds 5 < 5 false and only
    // plays the effect, so the count never drops here.
    if (val < pendingVal) Set(pendingVal, false);
}

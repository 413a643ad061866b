/*
 * Sells one upgrade step for gems or for a watched advert. Refresh derives the state from balance,
 * level and advert count and shows it; OnBuy later acts on that stored state, so Refresh has to
 * run after a change to those inputs. Both ways of paying end in GetPrize, which reports the
 * purchase to the game and then has the screen refresh its buttons.
 */
#include "games/flight/screens/UIUpgradeButton.h"

#include <algorithm>
#include <string>

#include "games/flight/scene/CanonGameManager.h"
#include "games/flight/screens/UIUpgrades.h"
#include "games/flight/screens/UpgradeProgressBar.h"
#include "platform/anim/Animator.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/utilities/scene/GameUtilsAnimator.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/audio/AudioManager.h"
#include "shell/startup/AppManager.h"
#include "shell/ui/InAppMessage.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
using Quorvin::SDK::AdManager;
using Quorvin::SDK::Ads::Enums::AdFlow;

const char* UIUpgradeButton::ToString(State s) {
    switch (s) {
        case State::Deactive: return "Deactive";
        case State::ActiveRV: return "ActiveRV";
        case State::ActiveGems: return "ActiveGems";
    }
    return "Deactive";
}

void UIUpgradeButton::Init() {
    if (isReady) return;
    isReady = true;
    anim = GetComponent<eng::Animator>();
    diamondsPriceText = GameUtils::DeepChild<eng::Label>(GetTransform(), "Price");
    progressBar = GameUtils::DeepChild<UpgradeProgressBar>(GetTransform(), "BarsHolder");
    LevelText = GameUtils::DeepChild<eng::Label>(GetTransform(), "LevelText");
    _img = GameUtils::DeepChild<eng::Image>(GetTransform(), "Icon");
    if (progressBar) progressBar->Init();
    _upgradesUI = GameUtils::FindParentComponent<UIUpgrades>(GetTransform(), false);
}

// Prices the next purchase: at level 4 it asks for the cost of level 5. Without merge data the
// price is 0, which is why CanBuy tests for the data itself instead of relying on the price.
GameCurrencyType UIUpgradeButton::CurrentCost() const {
    MergeData* data = MergeData::Instance();
    if (!data) return GameCurrencyType(0);
    return data->GetUpgradeCost(upgradeType, UserData::GetCurrentLevel(upgradeType) + 1);
}

bool UIUpgradeButton::IsCapped() const {
    if (upgradeType != UpgradeType::SpawnLevel) return false;
    // Three purchases make one level, ten levels one round. Levels 27 to 29 give 9 and are closed;
    // 26 gives 8 and 30 gives 10 % 10 = 0, both open.
    return (UserData::GetCurrentLevel(upgradeType) / 3) % 10 == 9;
}

bool UIUpgradeButton::CanBuy() const {
    if (IsCapped() || !MergeData::Instance()) return false;
    // Compared in string form with the same argument 1 as the price label, so a price a little
    // above the balance may still pass; OnBuy therefore takes the smaller of the two.
    return GameCurrencyType::CompareByStringRepresentation(CurrentCost(), UserData::Diamonds(), 1) <= 0;
}

bool UIUpgradeButton::IsOkRV() const {
    if (IsCapped() || !UserData::OnBoardingDone()) return false;
    if (UserData::CurrentTierGamesPlayed() <= 0 && !UserData::IsTutorialTerrainComplete()) return false;
    return countRVWatched <= 0;
}

void UIUpgradeButton::Refresh() {
    Init();
    state = CanBuy() ? State::ActiveGems : IsOkRV() ? State::ActiveRV : State::Deactive;
    if (anim) {
        GameUtils::ResetAllTriggers(anim.Get());
        anim->SetTrigger(ToString(state));
    }
    if (diamondsPriceText) diamondsPriceText->SetText(CurrentCost().ToString(1));
    const MergeData* data = MergeData::Instance();
    const MergeData::UpgradeLevel level = data ? data->GetUpgradeLevel(upgradeType) : MergeData::UpgradeLevel{};
    if (progressBar) {
        progressBar->SetLength(level.step);
        // The inner max keeps the upper bound from falling below 0, as std::clamp needs. Progress
        // 5 of 3 steps shows 3 bars.
        progressBar->SetCurrentBars(std::clamp(level.progress, 0, std::max(level.step, 0)));
        progressBar->Refresh();
    }
    // The shown level runs from 1 to 10 and starts over: 9 gives 10, 10 gives 1.
    if (LevelText) LevelText->SetText(std::to_string(level.level % 10 + 1));
    if (spritesPerLevel && spritesPerLevel->size() == 3) {
        if (_img) _img->SetSprite((*spritesPerLevel)[static_cast<size_t>(std::max(level.progress, 0) % 3)]);
    } else {
        AppManager::CrashlyticsLog("spritesPerLevel missing. Length=" +
                                   (spritesPerLevel ? std::to_string(spritesPerLevel->size()) : std::string()));
    }
}

void UIUpgradeButton::OnBuy() {
    switch (state) {
        case State::ActiveGems: {
            // The state dates from the last Refresh, and the balance may have changed since.
            if (!CanBuy()) return;
            UserData::DecreaseDiamonds(GameCurrencyType::Min(CurrentCost(), UserData::Diamonds()), true);
            GetPrize();
            return;
        }
        case State::ActiveRV: {
            AdManager* ads = AdManager::Instance();
            if (!ads) {
                AdFail();
                return;
            }
            // The advert may outlast this button, so the callbacks hold a Ref and test it rather
            // than use this.
            eng::Ref<UIUpgradeButton> self(this);
            ads->TryShowAd(
                AdFlow::GetUpgrade,
                [self] {
                    if (!self) return;
                    // Counted before GetPrize, whose refresh must already see 1 here to withdraw
                    // the advert offer.
                    self->countRVWatched += 1;
                    self->GetPrize();
                },
                [self] { if (self) self->AdFail(); }, [] {}, [self] { if (self) self->AdFail(); }, true);
            return;
        }
        case State::Deactive: return;
    }
}

void UIUpgradeButton::GetPrize() {
    if (CanonGameManager* game = CanonGameManager::Instance()) game->OnBuyUpgrade(upgradeType);
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("Tadam", 0);
    if (_upgradesUI) _upgradesUI->RefreshButtons();
}

void UIUpgradeButton::AdFail() { InAppMessage::Show("Ad Not Available. Check your internet connection."); }

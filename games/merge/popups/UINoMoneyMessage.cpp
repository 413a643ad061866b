/*
 * Tells the player how many coins the next purchase misses and offers ways to go on: a coin claim
 * behind an advert or the flight game. Show takes the price, fills the labels and enters IDLE;
 * entering IDLE sets the buttons and starts following the balance, entering OFF stops it. The
 * price stored by Show is used again as the lower limit of the claim, so Show has to come before
 * OnClaimCoins.
 */
#include "games/merge/popups/UINoMoneyMessage.h"

#include <vector>

#include "games/common/FlyCoinsEngine.h"
#include "games/merge/popups/PopupScreenPoint.h"
#include "platform/anim/Animator.h"
#include "platform/engine/text/Format.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/graphics/Label.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/utilities/data/GameUtilsLists.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/audio/VibrationManager.h"
#include "shell/navigation/FlowManager.h"
#include "shell/ui/CreditTextView.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

// The coins a rewarded advert gives at the current creature spawn level and tier; zero without
// MergeData.
GameCurrencyType RvCoins() {
    MergeData* data = MergeData::Instance();
    if (!data) return GameCurrencyType();
    return data->CalcRvCoins(data->GetSpawnLevel(GameElementType::Creature), UserData::CurrentTier());
}

}  // namespace

eng::SceneObject* UINoMoneyMessage::playButton() const { return playButton_.Get(); }
eng::SceneObject* UINoMoneyMessage::claimCoinsButton() const { return claimCoinsButton_.Get(); }

void UINoMoneyMessage::Init() {
    if (ready_) return;
    eng::SceneObject* root = Owner();
    if (eng::SceneObject* object = GameUtils::DeepChild(root, "CoinImage")) coinImage_ = object->GetTransform();
    // "Needed_Coins" is looked up below "Middle" only, not in the whole popup; without "Middle"
    // the label stays empty and Show skips it.
    if (eng::SceneObject* middle = GameUtils::DeepChild(root, "Middle"))
        CostText = GameUtils::DeepChild<eng::Label>(middle, "Needed_Coins");
    if (eng::SceneObject* panel = GameUtils::DeepChild(root, "CoinsPanel")) CurrentCurrency = panel->GetTransform();
    anim_ = root->GetComponent<eng::Animator>();
    playButton_ = GameUtils::DeepChild(root, "PlayButton");
    claimCoinsButton_ = GameUtils::DeepChild(root, "ClaimButton");
    if (eng::SceneObject* claim = claimCoinsButton_.Get()) claimPrice_ = GameUtils::DeepChild<eng::Label>(claim, "Price");
    // Assigned directly, not through SetState, since nothing has been shown that would need
    // closing.
    state_ = State::OFF;
    ready_ = true;
}

void UINoMoneyMessage::Show(int, const GameCurrencyType& numOfCoins) {
    Init();
    MergeData* data = MergeData::Instance();
    creatureCost_ = data ? data->GetSpawnPrice() : GameCurrencyType();
    // Limited to zero from below: price 500 with 320 coins misses 180, while 600 coins would give
    // -100 and show 0.
    const GameCurrencyType missing = GameCurrencyType::Max(creatureCost_ - numOfCoins, GameCurrencyType());
    if (eng::Label* label = CostText.Get()) label->SetText(eng::Format(kMissingText, missing.ToString()));
    if (eng::Label* price = claimPrice_.Get()) price->SetText(RvCoins().ToString());
    if (eng::Transform* panel = CurrentCurrency.Get()) CurrentCurrencyText = panel->GetComponentInChildren<CreditTextView>(true);
    // The first value is set without counting; later changes arrive through the subscription made
    // on entering IDLE.
    UpdateCoinsText(UserData::Coins(), false);
    SetState(State::IDLE);
}

void UINoMoneyMessage::SetButtons() {
    // The first number switches play, the second the claim. "1,1" shows both and "1,0" only play;
    // a list of one number hides the claim, and an empty list hides both, so neither index is read
    // out of range.
    const std::vector<int> options =
        GameUtils::SplitToInts(Quorvin::SDK::FirebaseHelper::GetString(kOptionsKey, kOptionsDefault));
    if (eng::SceneObject* play = playButton_.Get()) play->SetActive(!options.empty() && options[0] > 0);
    if (eng::SceneObject* claim = claimCoinsButton_.Get()) claim->SetActive(options.size() >= 2 && options[1] > 0);
}

void UINoMoneyMessage::OnStateEntered(State state) {
    if (state == State::OFF) {
        // Following ends only at OFF, not at CLOSING, so coins that land while the popup closes
        // still reach its counter.
        coinsSubscription_.Reset();
    } else if (state == State::IDLE) {
        SetButtons();
        // Once however often the popup is shown.
        if (!coinsSubscription_.IsActive())
            coinsSubscription_ = UserData::ActionUpdateCoins().Subscribe(
                [this](const GameCurrencyType& coins, bool showAnim) { UpdateCoinsText(coins, showAnim); });
    }
}

void UINoMoneyMessage::UpdateCoinsText(const GameCurrencyType& coins, bool showAnim) {
    // Set takes the opposite flag, "without counting", hence the negation.
    if (CreditTextView* counter = CurrentCurrencyText.Get()) counter->Set(coins, !showAnim, 0.25f, false);
}

void UINoMoneyMessage::OnClaimCoins() {
    // Claims are taken only in IDLE, so a tap while the popup is closing does nothing.
    if (state_ != State::IDLE) return;
    eng::Transform* icon = nullptr;
    if (eng::Transform* panel = CurrentCurrency.Get())
        if (eng::SceneObject* object = GameUtils::DeepChild(panel->Owner(), "CoinIcon")) icon = object->GetTransform();
    // The amount is at least the price seen by Show: with a reward of 300 and a price of 500 the
    // player gets 500, with 800 and 500 he gets 800. The two false flags mean that nothing is
    // granted without a watched advert and that the claim does not wait for one to load.
    FlyClaim(PopupScreenPoint::Of(coinImage_.Get()), PopupScreenPoint::Of(icon),
             FlyCoinsEngine::AdFlow::BuyCoinsWhenMissing, GameCurrencyType::Max(RvCoins(), creatureCost_), false, false);
}

void UINoMoneyMessage::OnPlay() {
    VibrationManager::PlayVibration(VibrationType::Light);
    FlowManager::OpenCanonGame();
}

void UINoMoneyMessage::Hide() { SetState(State::CLOSING); }

void UINoMoneyMessage::OnHide() { SetState(State::OFF); }

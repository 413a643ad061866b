/*
 * Adds a coin reward to the show-creature window and pays it at the end of a coin flight. A show
 * resets the claim flag and opens the base window; Close works out the reward and hands it to the
 * flight engine, whose callbacks first move the popup to CLOSING and then call FinalizePopup to
 * add the coins and run the stored completion. While the object is enabled the coin counter
 * follows the balance, and Update gives the finger hint once its delay has passed.
 */
#include "games/merge/popups/UILevelUp.h"

#include "games/merge/board/BoardEventParams.h"
#include "games/common/FlyCoinsEngine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/camera/Camera.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/tracking/AnalyticsParams.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/audio/AudioManager.h"
#include "shell/audio/MusicManager.h"
#include "shell/startup/AppManager.h"
#include "shell/ui/CreditTextView.h"
#include "shell/ui/FingerPanel.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

eng::SceneObject* UILevelUp::claimButton() const { return claimButton_.Get(); }

void UILevelUp::Init() {
    if (ready_) return;
    UIShowCreature::Init();
    claimButton_ = GameUtils::DeepChild(Owner(), "Button_Claim");
    eng::Transform* parent = GetTransform()->Parent();
    eng::Transform* grand = parent ? parent->Parent() : nullptr;
    // The camera is searched from the grandparent because it is not among the popup's own
    // children; with fewer than two ancestors cam_ stays empty and every later use skips it.
    if (grand) cam_ = GameUtils::DeepChild<eng::Camera>(grand, "LevelUpsCam");
    if (eng::Camera* cam = cam_.Get()) cam->Owner()->SetActive(false);
    if (eng::SceneObject* panel = GameUtils::DeepChild(Owner(), "CoinsPanel")) coinsPanel_ = panel->GetComponent<CreditTextView>();
    showingHint_ = false;
    ready_ = true;
}

void UILevelUp::Show(GameElementType type, int level, const eng::Vector3& coinDestination, std::function<void()> finalize) {
    // Tested before anything is stored, so that a call during an open show cannot replace the
    // completion or destination which that show's claim still needs.
    if (GetState() != State::OFF) return;
    FinalizeAction = std::move(finalize);
    coinsAnimDestination_ = coinDestination;
    level_ = level;
    Show(type, level);
}

void UILevelUp::Show(GameElementType type, int level) {
    Init();
    if (GetState() != State::OFF) return;
    // Reopens the claim for this show; Close sets the flag again on its first call.
    claimed_ = false;
    if (MusicManager* music = MusicManager::Instance()) music->StopNow();
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("LevelUp", 0);
    if (eng::Camera* cam = cam_.Get()) cam->Owner()->SetActive(true);
    UpdateCoinsText(UserData::Coins(), false);
    UIShowCreature::Show(type, level);
}

void UILevelUp::UpdateCoinsText(const GameCurrencyType& coins, bool animate) {
    // Set takes the opposite flag, "without counting", hence the negation.
    if (CreditTextView* panel = coinsPanel_.Get()) panel->Set(coins, !animate, 0.25f, true);
}

void UILevelUp::Close() {
    if (claimed_) return;
    // Set before the reward is worked out, so a second tap while the coins are flying sends no
    // second event and starts no second flight.
    claimed_ = true;
    AppManager::AnalyticsEvent("LevelUpClose", BoardEventParams());
    MergeData* data = MergeData::Instance();
    const int tier = UserData::CurrentTier();
    // The reward depends on the creature spawn level and the current tier at the time of the
    // claim, not on the level that was shown. Without MergeData it is zero.
    coinsClaim_ = data ? data->CalcNewLevelCoinsReward(data->GetSpawnLevel(GameElementType::Creature), tier)
                       : GameCurrencyType();
    FlyCoinsEngine* coins = FlyCoinsEngine::Instance();
    // A reward of zero, or no flight engine, means there is no flight to wait for: the popup is
    // finalized at once, and a positive reward is still added there.
    if (coinsClaim_.Val() <= 0 || !coins) {
        FinalizePopup();
        return;
    }
    // Fallback start: without a claim button or a camera the coins start at their own destination.
    // Otherwise the button's world position is turned into a screen point by the popup's camera,
    // or by the main one when that is absent.
    eng::Vector3 from = coinsAnimDestination_;
    if (eng::SceneObject* button = claimButton_.Get()) {
        eng::Camera* cam = cam_.Get() ? cam_.Get() : eng::Camera::Main();
        if (cam) from = cam->WorldToScreenPoint(button->GetTransform()->Position());
    }
    // The flight ends later, so its callbacks hold a Ref and test it instead of relying on this.
    eng::Ref<UILevelUp> me(this);
    coins->FlyObject(
        FlyCoinsEngine::ObjectType::Coins, from, coinsAnimDestination_, FlyCoinsEngine::AdFlow::LevelUp, coinsClaim_,
        [me](bool) {
            // The advert's result is ignored: the popup goes to CLOSING either way.
            if (UILevelUp* popup = me.Get()) popup->SetState(State::CLOSING);
        },
        [me] {
            if (UILevelUp* popup = me.Get()) popup->FinalizePopup();
        },
        true, false);
}

void UILevelUp::FinalizePopup() {
    if (coinsClaim_.Val() > 0) UserData::AddCoins(coinsClaim_, "other", true);
    // Cleared after paying, so another call finds 0 and adds nothing.
    coinsClaim_ = GameCurrencyType();
    // The completion is taken out of the member before it runs, so it runs once and may itself
    // store a new one through Show.
    auto action = std::move(FinalizeAction);
    FinalizeAction = nullptr;
    if (action) action();
}

float UILevelUp::GetHintDelay() const { return UserData::OnBoardingDone() ? delayHint : tutorialDelayHint; }

void UILevelUp::ShowHint() {
    FingerPanel* panel = FingerPanel::Instance();
    if (!panel) return;
    panel->Hide();
    // The button is drawn by the popup's camera, so the finger needs that camera to convert its
    // position.
    if (eng::Camera* cam = cam_.Get()) panel->SetConvertCam(cam);
    panel->Point(claimButton_.Get(), 0.1f, FingerPanel::PointType::ClickShort, true);
}

void UILevelUp::Hide() {
    if (eng::Camera* cam = cam_.Get()) cam->Owner()->SetActive(false);
    UIShowCreature::Hide();
}

void UILevelUp::OnEnable() {
    // The callback captures this, so OnDisable has to drop the subscription.
    coinsSubscription_ = UserData::ActionUpdateCoins().Subscribe(
        [this](const GameCurrencyType& coins, bool animate) { UpdateCoinsText(coins, animate); });
}

void UILevelUp::OnDisable() { coinsSubscription_.Reset(); }

void UILevelUp::Update() {
    UIShowCreature::Update();
    // The timer must exceed 5 during onboarding and 7 after it, with the default delays.
    // showingHint_ is cleared only in Init, which does its work once, so the hint is not repeated
    // in later shows.
    if (GetState() == State::SHOW && !showingHint_ && timer_ > GetHintDelay()) {
        ShowHint();
        showingHint_ = true;
    }
}

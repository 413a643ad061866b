/*
 * Shows the result of a flight and pays its prize when the player claims it. Show fills the window
 * and keeps prize and callback; Claim locks the window, notes where the sprites fly and may show
 * an advert first. EarnPrize triples the prize if asked to and starts both flights,
 * FinalizeWhenLanded waits for them, and FinalizeFlow credits the prize and closes. OnFinishClose
 * runs the callback and releases the lock, so a new claim is possible afterwards.
 */
#include "games/flight/screens/UiWinMessage.h"

#include <exception>
#include <string>

#include "games/flight/scene/CanonGameManager.h"
#include "games/flight/screens/ProgressBar.h"
#include "games/common/FlyCoinsEngine.h"
#include "platform/anim/Animator.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/camera/Camera.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Label.h"
#include "progress/player/UserData.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/utilities/scene/GameUtilsAnimator.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/startup/AppManager.h"
#include "shell/ui/CreditTextView.h"
#include "shell/ui/InAppMessage.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
using Quorvin::SDK::AdManager;
using Quorvin::SDK::Ads::Enums::AdFlow;

namespace {

constexpr const char* kAdNotAvailable = "Ad Not Available. Check your internet connection.";

// Each name is searched below the node found before it, which tells apart the several labels named
// Text; a missing name gives null.
eng::Label* LabelUnder(eng::Transform* root, std::initializer_list<const char*> path) {
    eng::Transform* node = root;
    for (const char* name : path) {
        if (!node) return nullptr;
        node = GameUtils::DeepChild(node, name);
    }
    return node ? node->Owner()->GetComponent<eng::Label>() : nullptr;
}

CreditTextView* CounterOf(const eng::Ref<eng::Transform>& panel) {
    return panel ? panel->Owner()->GetComponentInChildren<CreditTextView>(true) : nullptr;
}

// Flies the prize sprites (no advert) and runs onLanded when they have arrived; without the
// coin-fly effect they count as landed at once.
void FlyPrize(FlyCoinsEngine::ObjectType type, const eng::Vector3& from, const eng::Vector3& to,
              const GameCurrencyType& amount, std::function<void()> onLanded) {
    FlyCoinsEngine* engine = FlyCoinsEngine::Instance();
    if (!engine) {
        onLanded();
        return;
    }
    engine->FlyObject(type, from, to, std::nullopt, amount, {}, std::move(onLanded), true, false);
}

}  // namespace

std::string UiWinMessage::ToString(MessageType type) {
    switch (type) {
        case MessageType::Default: return "Default";
        case MessageType::NewRecord: return "NewRecord";
        case MessageType::StageClear: return "StageClear";
        case MessageType::FinishAll: return "FinishAll";
    }
    return std::to_string(static_cast<int>(type));
}

ProgressBar* UiWinMessage::progressBar() const { return progressBar_.Get(); }

void UiWinMessage::Init() {
    if (isReady) return;
    isReady = true;
    eng::Transform* root = GetTransform();
    coinstText = LabelUnder(root, {"PrizeCoins", "Text"});
    diamondsText = LabelUnder(root, {"PrizeDiamonds", "Text"});
    currentDistanceText = LabelUnder(root, {"Distance", "TextContainer", "Text"});
    maxDistanceText = LabelUnder(root, {"DistanceMost", "TextContainer", "Text"});
    PrizeDiamonds = GameUtils::DeepChild(Owner(), "PrizeDiamonds");
    windowAnimator = GetComponent<eng::Animator>();
    messagesAnimator = GameUtils::DeepChild<eng::Animator>(root, "WinMessageMiddlePanel");
    CoinsPanel = GameUtils::DeepChild(root, "CoinsPanel");
    DiamondsPanel = GameUtils::DeepChild(root, "DiamondsPanel");
    progressBar_ = GameUtils::DeepChild<ProgressBar>(root, "PetjumpProgressBar");
    btnRV = GameUtils::DeepChild(Owner(), "ButtonRV");
    if (eng::Transform* claim = GameUtils::DeepChild(root, "ButtonClaim"))
        btnClaimBackground = GameUtils::DeepChild(claim->Owner(), "Image");
    // The end of the close clip: the window goes off, then the flight ends.
    RegisterAnimationEvent("OnFinishClose", [this](const eng::AnimationEvent&) {
        // Off first: a callback that calls Show again would otherwise find the window active, and
        // Show would return at once.
        Owner()->SetActive(false);
        OnFinishClose();
    });
}

void UiWinMessage::OnEnable() {
    Init();
    coinsEvent_ = UserData::ActionUpdateCoins().Subscribe(
        [this](const GameCurrencyType& amount, bool showAnim) { UpdateCoinsText(amount, showAnim); });
    gemsEvent_ = UserData::ActionUpdateDiamonds().Subscribe(
        [this](const GameCurrencyType& amount, bool showAnim) { UpdateDiamondsText(amount, showAnim); });
}

void UiWinMessage::OnDisable() {
    coinsEvent_.Reset();
    gemsEvent_.Reset();
}

bool UiWinMessage::IsActive() const { return Owner()->ActiveSelf(); }

eng::Camera* UiWinMessage::cam() const {
    eng::Canvas* canvas = eng::Canvas::Of(Owner());
    return canvas ? canvas->RootCanvas()->WorldCamera() : nullptr;
}

// Gives x and y on the screen and a depth in z for the sprite flight. A missing transform gives
// the zero point, so the claim goes on without that panel.
eng::Vector3 UiWinMessage::ScreenPos(eng::Transform* t) const {
    if (!t) return eng::Vector3::Zero();
    eng::Camera* camera = cam();
    if (camera) return camera->WorldToScreenPoint(t->Position());
    // An overlay's world space is the screen; the sprites fly at the coin camera's usual depth.
    const eng::Vector3 p = t->Position();
    return {p.x, p.y, kOverlayFlightDepth};
}

void UiWinMessage::Show(MessageType typeOfMessage, int distance, int highScore, int worldLength,
                        const GameCurrencyType& coinsPrize, const GameCurrencyType& diamondsPrize,
                        std::function<void()> onFinish) {
    // A call while the window is open is dropped whole: its prize is not stored and its callback
    // never runs.
    if (IsActive()) return;
    Init();
    winCoinsPrize = coinsPrize;
    winGemsPrize = diamondsPrize;
    OnFinish = std::move(onFinish);
    if (coinstText) coinstText->SetText(winCoinsPrize.ToString(0));
    // Shown from 1 gem up; 0 or a fraction such as 0.5 hides the panel.
    if (PrizeDiamonds) PrizeDiamonds->SetActive(winGemsPrize.perciseValue() >= 1);
    if (diamondsText) diamondsText->SetText(winGemsPrize.ToString(0));
    if (currentDistanceText) currentDistanceText->SetText(std::to_string(distance));
    if (maxDistanceText) maxDistanceText->SetText(std::to_string(highScore));
    if (CreditTextView* coins = CounterOf(CoinsPanel)) coins->Set(UserData::Coins(), true);
    if (CreditTextView* gems = CounterOf(DiamondsPanel)) gems->Set(UserData::Diamonds(), true);
    // 250 of 1000 fills a quarter; a world length of 0 shows an empty bar instead of dividing by
    // zero.
    if (progressBar_)
        progressBar_->SetImmediate(worldLength == 0 ? 0.0f
                                                    : static_cast<float>(distance) / static_cast<float>(worldLength));
    Owner()->SetActive(true);
    isInCoinsAnim = isInGemsAnim = false;
    if (messagesAnimator) {
        GameUtils::ResetAllTriggers(messagesAnimator.Get());
        // NewRecord, for example, sets the trigger LevelCompleteNewRecord, so the texts from
        // ToString and the animator must match.
        messagesAnimator->SetTrigger("LevelComplete" + ToString(typeOfMessage));
    }
    isInClaim = false;
    const bool onboardingDone = UserData::OnBoardingDone();
    if (btnRV) btnRV->SetActive(onboardingDone);
    if (btnClaimBackground) btnClaimBackground->SetActive(!onboardingDone);
}

void UiWinMessage::Claim(bool withRV) {
    // A second tap does nothing until RewardedMissed or OnFinishClose releases the flags.
    if (isInClaim || isInCoinsAnim || isInGemsAnim) return;
    // With debug parameters on, nothing is credited; closing still runs the callback.
    if (CanonGameManager::S().IsDebugParamsOn) {
        Close();
        return;
    }
    isInClaim = true;
    imgScreenCoinsPos = ScreenPos(coinstText ? coinstText->GetTransform() : nullptr);
    endScreenCoinsPos = ScreenPos(CoinsPanel ? GameUtils::DeepChild(CoinsPanel.Get(), "Icon") : nullptr);
    imgScreenGemsPos = ScreenPos(diamondsText ? diamondsText->GetTransform() : nullptr);
    endScreenGemsPos = ScreenPos(DiamondsPanel ? GameUtils::DeepChild(DiamondsPanel.Get(), "Icon") : nullptr);
    AdManager* ads = AdManager::Instance();
    if (!UserData::OnBoardingDone() || !ads) {
        // Paid without an advert. A missing ad manager gives the single prize even when withRV is
        // set.
        EarnPrize(withRV && ads);
        return;
    }
    eng::Ref<UiWinMessage> self(this);
    if (!withRV) {
        ads->TryShowAd(AdFlow::CanonGamePrize, [self] {
            if (self) self->EarnPrize(false);
        });
        return;
    }
    // Outcomes other than the reward all lead to RewardedMissed; the third callback does so
    // without the message.
    ads->TryShowAd(
        AdFlow::CanonGamePrizeTriple, [self] { if (self) self->EarnPrize(true); },
        [self] { if (self) self->RewardedMissed(true); }, [self] { if (self) self->RewardedMissed(false); },
        [self] { if (self) self->RewardedMissed(true); }, true);
}

void UiWinMessage::RewardedMissed(bool showToast) {
    if (showToast) AdFail();
    // The prize is still untouched, so the player can claim again, with or without the advert.
    isInClaim = false;
}

void UiWinMessage::AdFail() { InAppMessage::Show(kAdNotAvailable); }

void UiWinMessage::EarnPrize(bool triple) {
    // Set before the flights start: without a coin-fly engine the callbacks run inside FlyPrize,
    // and flags raised afterwards would stay up and keep FinalizeWhenLanded waiting forever.
    isInCoinsAnim = isInGemsAnim = true;
    if (triple) {
        // Overwrites the stored prize, 50 becoming 150, so a second run on the same claim would
        // give 450; the lock in Claim prevents that.
        winCoinsPrize = winCoinsPrize * 3;
        winGemsPrize = winGemsPrize * 3;
    }
    eng::Ref<UiWinMessage> self(this);
    FlyPrize(FlyCoinsEngine::ObjectType::Coins, imgScreenCoinsPos, endScreenCoinsPos, winCoinsPrize, [self] {
        if (self) self->isInCoinsAnim = false;
    });
    FlyPrize(FlyCoinsEngine::ObjectType::Gems, imgScreenGemsPos, endScreenGemsPos, winGemsPrize, [self] {
        if (self) self->isInGemsAnim = false;
    });
    StartTask(FinalizeWhenLanded(winCoinsPrize, winGemsPrize));
}

// Both amounts are taken by value because a coroutine can outlive the call, and references could
// then point at changed or dead data. The first wait lets EarnPrize return before anything is
// credited, even if both flights have already landed.
eng::Task UiWinMessage::FinalizeWhenLanded(GameCurrencyType coins, GameCurrencyType gems) {
    co_await eng::NextFrame();
    while (isInCoinsAnim || isInGemsAnim) co_await eng::WaitSeconds(kFlightPollSeconds);
    FinalizeFlow(coins, gems);
}

void UiWinMessage::FinalizeFlow(const GameCurrencyType& coins, const GameCurrencyType& gems) {
    UserData::AddCoins(coins, "other", true);
    UserData::AddDiamonds(gems, true);
    // Credited: a stop before the close clip ends must not credit the prize again at the next start.
    UserData::SetPendingGameCoins(GameCurrencyType(0));
    UserData::SetPendingGameDiamonds(GameCurrencyType(0));
    Close();
}

// With an animator controller the close clip has to raise OnFinishClose, or the window stays open
// and the callback does not run. Without one no clip can do so, so both steps happen here.
void UiWinMessage::Close() {
    Init();
    if (windowAnimator && windowAnimator->RuntimeAnimatorController()) {
        windowAnimator->SetTrigger("Close");
        return;
    }
    Owner()->SetActive(false);
    OnFinishClose();
}

void UiWinMessage::OnFinishClose() {
    // Moved out and emptied before the call, so a callback that opens the window again can store a
    // new OnFinish without losing it.
    std::function<void()> finish = std::move(OnFinish);
    OnFinish = nullptr;
    // An exception is logged and stops here, so the flags below are cleared in any case and the
    // next claim is not blocked.
    try {
        if (finish) finish();
    } catch (const std::exception& e) {
        AppManager::CrashlyticsLog(std::string("On Finish WinMessage: ") + e.what());
    } catch (...) {
        AppManager::CrashlyticsLog("On Finish WinMessage: unknown exception");
    }
    isInCoinsAnim = isInGemsAnim = isInClaim = false;
}

// Reached through the balance event while the window is enabled; showAnim false makes the counter
// jump to the amount.
void UiWinMessage::UpdateCoinsText(const GameCurrencyType& amount, bool showAnim) {
    if (CreditTextView* coins = CounterOf(CoinsPanel))
        coins->Set(amount, !showAnim, CreditTextView::DEFAULT_DURATION, true);
}

void UiWinMessage::UpdateDiamondsText(const GameCurrencyType& amount, bool showAnim) {
    if (CreditTextView* gems = CounterOf(DiamondsPanel))
        gems->Set(amount, !showAnim, CreditTextView::DEFAULT_DURATION, true);
}

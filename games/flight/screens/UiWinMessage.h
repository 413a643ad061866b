#pragma once
// The end-of-flight window: distance, best distance, progress through the world and the prize.
// The player claims the prize after an interstitial, or tripled after a rewarded advert; the
// coins and gems fly to their counters, are credited, and the window closes. The end of its
// "Close" clip (the animation event "OnFinishClose") deactivates it and runs the finish
// callback. Main thread.
#include <functional>
#include <string>

#include "platform/engine/core/Event.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector3.h"
#include "progress/player/GameCurrencyType.h"

namespace eng {
class Animator;
class Camera;
class Label;
class SceneObject;
class Transform;
}  // namespace eng
class ProgressBar;

class UiWinMessage : public eng::GameBehaviour {
public:
    enum class MessageType { Default = 0, NewRecord = 1, StageClear = 2, FinishAll = 3 };
    /// The member name ("NewRecord", ...).
    static std::string ToString(MessageType type);
    /// Seconds between the checks whether both prize flights have landed.
    static constexpr float kFlightPollSeconds = 0.3f;
    /// Depth in front of the coin camera of flights from an overlay canvas.
    static constexpr float kOverlayFlightDepth = 10;

    void OnCreate() override { Init(); }
    void OnEnable() override;
    void OnDisable() override;

    /// Finds the labels, rows, buttons and animators, once.
    void Init();
    /// Opens the window (nothing while it is active): figures, prize, counters, the bar at
    /// distance / worldLength, the kind's animation; the rewarded button only after onboarding.
    void Show(MessageType typeOfMessage, int distance, int highScore, int worldLength,
              const GameCurrencyType& coinsPrize, const GameCurrencyType& diamondsPrize,
              std::function<void()> onFinish);
    /// The window object is active.
    bool IsActive() const;
    /// The claim buttons: the plain prize after an interstitial, or (withRV) three times the
    /// prize after a rewarded advert; during onboarding the plain prize without an advert.
    /// Nothing while a claim or a prize flight runs.
    void Claim(bool withRV);
    /// The trigger "Close" of the window (closes at once without a window animator).
    void Close();
    /// The end of the close animation: runs the finish callback (an exception is logged) and
    /// clears it and the flags.
    void OnFinishClose();
    void UpdateCoinsText(const GameCurrencyType& amount, bool showAnim);
    void UpdateDiamondsText(const GameCurrencyType& amount, bool showAnim);

    bool IsInClaim() const { return isInClaim; }
    bool IsInCoinsAnim() const { return isInCoinsAnim; }
    bool IsInGemsAnim() const { return isInGemsAnim; }
    const GameCurrencyType& CoinsPrize() const { return winCoinsPrize; }
    const GameCurrencyType& GemsPrize() const { return winGemsPrize; }
    ProgressBar* progressBar() const;

private:
    void EarnPrize(bool triple);
    eng::Task FinalizeWhenLanded(GameCurrencyType coins, GameCurrencyType gems);
    void FinalizeFlow(const GameCurrencyType& coins, const GameCurrencyType& gems);
    /// A rewarded advert that brought no prize: the claim may start again.
    void RewardedMissed(bool showToast);
    void AdFail();
    eng::Camera* cam() const;
    eng::Vector3 ScreenPos(eng::Transform* t) const;

    eng::Ref<eng::Label> coinstText, diamondsText, currentDistanceText, maxDistanceText;
    eng::Ref<eng::SceneObject> PrizeDiamonds;
    eng::Ref<eng::Animator> windowAnimator, messagesAnimator;
    eng::Ref<eng::Transform> CoinsPanel, DiamondsPanel;
    eng::Ref<ProgressBar> progressBar_;
    eng::Ref<eng::SceneObject> btnRV, btnClaimBackground;
    GameCurrencyType winCoinsPrize, winGemsPrize;
    std::function<void()> OnFinish;
    eng::Vector3 imgScreenCoinsPos, endScreenCoinsPos, imgScreenGemsPos, endScreenGemsPos;
    bool isInCoinsAnim = false;
    bool isInGemsAnim = false;
    bool isInClaim = false;
    bool isReady = false;
    eng::Subscription coinsEvent_, gemsEvent_;
};

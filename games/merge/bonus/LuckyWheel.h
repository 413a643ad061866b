#pragma once
// The lucky wheel, a popup of the common UI: eight slots (UILuckyWheelSlot) under the turning
// "RotatingPart", each holding a bonus from the generator given to Init; a spin stops on the
// winner chosen before it. From the result the player claims (behind the advert LuckyWheelClose;
// every outcome grants and closes), respins behind a rewarded advert (LuckyWheelRespin: take the
// win and spin again), or closes without the win (CloseWithAd). Won coins and creatures are only
// queued as pending rewards; the board flies them in after OnHide.
//   OFF -Show-> IDLE -Spin-> SPINNING -end-> FINISHED -Claim-> BONUS_RECEIVE -fade-> OFF
//   FINISHED -Respin (watched)-> BONUS_RECEIVE -fade-> IDLE -> SPINNING at once
//   FINISHED -CloseWithAd-> OFF after the advert; Hide: OFF from any state.
// The animator (integers "Phase", "SpinCount", "SpinsLeft", bool "isSpinning") shows the
// controls; its win-panel fade calls the animation event "OnWinMessageFade". Main thread.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "shell/navigation/ICommonPopup.h"

namespace eng {
class Animator;
class Camera;
class RectTransform;
class SceneObject;
class Transform;
}  // namespace eng
class ILuckyWheelBonus;
class UILuckyWheelSlot;
struct LuckWheelSO;

class LuckyWheel : public eng::GameBehaviour, public ICommonPopup {
public:
    enum class State { OFF = 0, IDLE = 1, SPINNING = 2, FINISHED = 3, BONUS_RECEIVE = 4 };
    using Bonuses = std::vector<std::shared_ptr<ILuckyWheelBonus>>;
    /// The bonuses (slot i holds bonus i) and the index of the winner.
    using DelegateGenerateBonuses = std::function<std::pair<Bonuses, int>()>;

    static constexpr const char* kAdFailMessage = "Ad Not Available. Check your internet connection.";
    /// Degrees a slot boundary is counted ahead of the wheel for the tick.
    static constexpr float kTickLeadDegrees = 8;
    /// Seconds before the finger points at "Button_Free".
    static constexpr float kFingerDelay = 2;

    /// Set on the scene; the defaults when none.
    std::shared_ptr<const LuckWheelSO> Settings;

    /// Once: the animator, the slots (inactive ones too, in hierarchy order), "RotatingPart",
    /// "WinMessage", "Button_Free", the camera among the parents; every slot finds its wheel.
    void Init(DelegateGenerateBonuses generateBonusesMethod);
    /// Opens the wheel with a number of spins; false, with nothing shown or sent, before Init or
    /// when the generator gives no usable bonuses (none, a count other than the slots', an empty
    /// entry or a winner outside them).
    bool Show(int totalNumberOfSpins, std::function<void()> OnHide);
    /// OFF from any state (OnHide runs); the slots are cleaned at the next filling.
    void Hide();
    void CloseFromCommonUI() override { Hide(); }

    bool IsOpen() const;
    bool IsSpinning() const { return state_ == State::SPINNING; }
    bool IsEndOfSpins() const { return numOfSpins_ >= totalNumberOfSpins_; }

    // Controls of the popup.
    /// The free spin ("Button_Free"); only in IDLE.
    void Spin();
    /// Only in FINISHED: "LuckyWheelClose" and its advert; any outcome receives the win and
    /// closes. Presses while the advert is under way are ignored.
    void Claim();
    /// Only in FINISHED: the rewarded advert; watched receives the win and spins again, failed
    /// or unavailable shows the toast, skipped does nothing.
    void Respin();
    /// "LuckyWheelClose" and its advert; any outcome closes without the win.
    void CloseWithAd();
    /// The win panel's fade has ended (animation event).
    void OnWinMessageFade() { winMessageFinishedFade_ = true; }

    void OnCreate() override;
    void Update() override;

    // Read-outs.
    State state() const { return state_; }
    bool isReady() const { return isReady_; }
    int totalNumberOfSpins() const { return totalNumberOfSpins_; }
    int numOfSpins() const { return numOfSpins_; }
    int slotsPassed() const { return slotsPassed_; }
    int targetBonus() const { return targetBonus_; }
    const Bonuses& bonuses() const { return bonuses_; }
    float startRotation() const { return startRotation_; }
    float endRotation() const { return endRotation_; }
    float totalAnimTime() const { return totalAnimTime_; }
    bool isAfterBonusExit() const { return isAfterBonusExit_; }
    const std::vector<eng::Ref<UILuckyWheelSlot>>& slots() const { return slots_; }
    eng::Transform* rotateObject() const;
    eng::RectTransform* WinMessage() const;
    eng::Camera* cam() const;
    const LuckWheelSO& settings() const;

private:
    bool Reset();
    void SetState(State state);
    void SetAnimatorCounts();
    void UpdateSpinLabel();
    void RecieveBonus(bool finishAfterBonus);
    void FinishClosing();
    ILuckyWheelBonus* Winner() const;
    eng::Task PointAtFreeButton();

    eng::Ref<eng::Animator> anim_;
    eng::Ref<eng::RectTransform> winMessage_;
    std::vector<eng::Ref<UILuckyWheelSlot>> slots_;
    State state_ = State::OFF;
    bool isReady_ = false;
    int totalNumberOfSpins_ = -1;
    int numOfSpins_ = 0;
    int slotsPassed_ = 0;
    Bonuses bonuses_;
    int targetBonus_ = 0;
    float elapsedTime_ = 0;
    float startRotation_ = 0;
    float endRotation_ = 0;
    float totalAnimTime_ = 0;
    eng::Ref<eng::Transform> rotateObject_;
    bool isAfterBonusExit_ = false;
    DelegateGenerateBonuses generateBonusesMethod_;
    std::function<void()> OnHide_;
    eng::Ref<eng::Camera> cam_;
    eng::Ref<eng::SceneObject> freeButton_;
    bool winMessageFinishedFade_ = false;
    // An advert of the wheel is under way: its buttons wait for it (a second press would
    // grant twice).
    bool adPending_ = false;
};

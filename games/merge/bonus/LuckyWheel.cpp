/*
 * Runs the lucky wheel popup as a state machine: SetState is the one place the state changes, and
 * Update moves a spin and the wait for the win panel's fade forward frame by frame. Init must come
 * first, then Show, which has Reset fetch the bonuses and the winner. Spin works out the stopping
 * angle from that winner, so the animation only plays out a result already decided. The advert
 * buttons share adPending_ and come back through callbacks that look the wheel up again. Both ways
 * of closing after an advert end in FinishClosing.
 */
#include "games/merge/bonus/LuckyWheel.h"

#include <algorithm>

#include <fmt/format.h>

#include "games/merge/bonus/ILuckyWheelBonus.h"
#include "games/merge/bonus/LuckWheelSO.h"
#include "games/merge/bonus/UILuckyWheelSlot.h"
#include "platform/anim/Animator.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/random/Random.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/scene/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/render/camera/Camera.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/tracking/AnalyticsParams.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/audio/AudioManager.h"
#include "shell/startup/AppManager.h"
#include "shell/ui/FingerPanel.h"
#include "shell/ui/InAppMessage.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
using Quorvin::SDK::Ads::Enums::AdFlow;

namespace {

// One static instance, because settings() hands out a reference that must outlive the call.
const LuckWheelSO& DefaultSettings() {
    static const LuckWheelSO defaults;
    return defaults;
}

}  // namespace

eng::Transform* LuckyWheel::rotateObject() const { return rotateObject_.Get(); }
eng::RectTransform* LuckyWheel::WinMessage() const { return winMessage_.Get(); }
eng::Camera* LuckyWheel::cam() const { return cam_.Get(); }
const LuckWheelSO& LuckyWheel::settings() const { return Settings ? *Settings : DefaultSettings(); }

void LuckyWheel::OnCreate() { RegisterAnimationEvent("OnWinMessageFade", [this](const eng::AnimationEvent&) { OnWinMessageFade(); }); }

void LuckyWheel::Init(DelegateGenerateBonuses generateBonusesMethod) {
    // A second call changes nothing, so the first generator stays in use.
    if (isReady_) return;
    anim_ = Owner()->GetComponent<eng::Animator>();
    slots_.clear();
    for (UILuckyWheelSlot* slot : Owner()->GetComponentsInChildren<UILuckyWheelSlot>(true)) slots_.emplace_back(slot);
    rotateObject_ = GameUtils::DeepChild(GetTransform(), "RotatingPart");
    winMessage_ = GameUtils::DeepChild<eng::RectTransform>(GetTransform(), "WinMessage");
    freeButton_ = GameUtils::DeepChild(Owner(), "Button_Free");
    cam_ = GetComponentInParent<eng::Camera>(true);
    for (auto& slot : slots_)
        if (UILuckyWheelSlot* s = slot.Get()) s->FindWheel();
    generateBonusesMethod_ = std::move(generateBonusesMethod);
    isReady_ = true;
}

ILuckyWheelBonus* LuckyWheel::Winner() const {
    // Before the first filling targetBonus_ is 0 and the list is empty, so the range check gives
    // null and callers must test for it.
    if (targetBonus_ < 0 || targetBonus_ >= static_cast<int>(bonuses_.size())) return nullptr;
    return bonuses_[static_cast<size_t>(targetBonus_)].get();
}

bool LuckyWheel::Reset() {
    if (!generateBonusesMethod_) return false;
    // The new set is checked in full before anything is changed, so a refused one leaves the
    // bonuses, the winner and the wheel's angle as they were.
    auto [bonuses, target] = generateBonusesMethod_();
    if (bonuses.empty() || bonuses.size() != slots_.size()) return false;
    if (std::any_of(bonuses.begin(), bonuses.end(), [](const auto& b) { return !b; })) return false;
    if (target < 0 || target >= static_cast<int>(bonuses.size())) return false;
    // The last winner's views leave the win panel before new ones come.
    if (ILuckyWheelBonus* previous = Winner()) previous->CleanWinMessageUI();
    // Spin's end angle counts from zero, so the wheel goes back there before the slots are
    // refilled; the tilt on the other axes is kept.
    if (eng::Transform* rot = rotateObject_.Get()) {
        eng::Vector3 euler = rot->LocalEulerAngles();
        euler.z = 0;
        rot->SetLocalEulerAngles(euler);
    }
    bonuses_ = std::move(bonuses);
    targetBonus_ = target;
    for (size_t i = 0; i < slots_.size(); ++i)
        if (UILuckyWheelSlot* slot = slots_[i].Get()) slot->SetUI(bonuses_[i]);
    return true;
}

bool LuckyWheel::Show(int totalNumberOfSpins, std::function<void()> OnHide) {
    if (!isReady_ || !Reset()) return false;
    totalNumberOfSpins_ = totalNumberOfSpins;
    OnHide_ = std::move(OnHide);
    // The counters are set before SetState, since entering IDLE sends them to the animator and
    // compares them to choose the phase.
    numOfSpins_ = 0;
    isAfterBonusExit_ = false;
    adPending_ = false;
    SetState(State::IDLE);
    UpdateSpinLabel();
    Quorvin::SDK::Analytics::AnalyticsParams params;
    params.Set("timer", static_cast<float>(eng::Time::RealtimeSinceStartup()));
    AppManager::AnalyticsEvent("LuckyWheelShow", params);
    return true;
}

void LuckyWheel::Hide() { SetState(State::OFF); }

bool LuckyWheel::IsOpen() const { return Owner()->ActiveInHierarchy(); }

void LuckyWheel::SetAnimatorCounts() {
    eng::Animator* anim = anim_.Get();
    if (!anim) return;
    anim->SetInteger("SpinCount", numOfSpins_);
    // With 3 spins allowed and 1 made, the animator gets SpinCount 1 and SpinsLeft 2.
    anim->SetInteger("SpinsLeft", totalNumberOfSpins_ - numOfSpins_);
}

void LuckyWheel::SetState(State state) {
    state_ = state;
    // Every change of state restarts the clock, so in SPINNING it measures the time since the spin
    // began.
    elapsedTime_ = 0;
    eng::Animator* anim = anim_.Get();
    FingerPanel* finger = FingerPanel::Instance();
    switch (state) {
        case State::OFF: {
            if (finger) finger->Hide();
            Owner()->SetActive(false);
            // The callback is moved out and cleared before it runs, so it runs once per Show and a
            // further Hide finds nothing to call.
            auto onHide = std::move(OnHide_);
            OnHide_ = nullptr;
            if (onHide) onHide();
            break;
        }
        case State::IDLE:
            Owner()->SetActive(true);
            SetAnimatorCounts();
            // Phase 2 stands for no spins left; a Show with 0 spins gets it at once, as 0 >= 0.
            if (anim) anim->SetInteger("Phase", numOfSpins_ >= totalNumberOfSpins_ ? 2 : 0);
            StartTask(PointAtFreeButton());
            break;
        case State::SPINNING:
            if (finger) {
                // Undoes the camera that PointAtFreeButton gave the shared finger panel, so the
                // wheel's camera does not stay set there.
                finger->SetConvertCam(nullptr);
                finger->Hide();
            }
            break;
        case State::FINISHED:
            SetAnimatorCounts();
            if (anim) anim->SetInteger("Phase", 1);
            break;
        case State::BONUS_RECEIVE:
            // Cleared on entry, so that a fade reported earlier cannot end this wait at once.
            winMessageFinishedFade_ = false;
            if (anim) anim->SetInteger("Phase", isAfterBonusExit_ ? 2 : 0);
            break;
    }
    if (anim) anim->SetBool("isSpinning", state_ == State::SPINNING);
}

eng::Task LuckyWheel::PointAtFreeButton() {
    // After a respin IDLE turns into SPINNING within the same frame; waiting one frame and testing
    // the state again keeps the finger away then.
    co_await eng::NextFrame();
    if (state_ != State::IDLE) co_return;
    FingerPanel* finger = FingerPanel::Instance();
    if (!finger) co_return;
    finger->SetConvertCam(cam_.Get());
    finger->Point(freeButton_.Get(), kFingerDelay, FingerPanel::PointType::ClickShort, false);
}

void LuckyWheel::Spin() {
    eng::Log::Info("Spin....");
    if (state_ != State::IDLE) return;
    Quorvin::SDK::Analytics::AnalyticsParams params;
    params.Set("SpinNumber", numOfSpins_ + 1);
    AppManager::AnalyticsEvent("LuckyWheelSpin", params);
    slotsPassed_ = 0;
    eng::Transform* rot = rotateObject_.Get();
    startRotation_ = rot ? rot->EulerAngles().z : 0;
    const LuckWheelSO& s = settings();
    const int turns = eng::Random::Range(s.minSpins, s.maxSpins);
    totalAnimTime_ = s.spinDuration * static_cast<float>(turns);
    const float slotAngle = 360.0f / static_cast<float>(std::max<size_t>(slots_.size(), 1));
    // The angle is absolute, not added to the start. With 8 slots, 3 turns and winner 2 it is 3 *
    // 360 + 45 * 2 = 1170 degrees, reached after 6 seconds when a turn takes 2.
    endRotation_ = static_cast<float>(turns) * 360.0f + slotAngle * static_cast<float>(targetBonus_);
    SetState(State::SPINNING);
}

void LuckyWheel::Update() {
    elapsedTime_ += eng::Time::DeltaTime();
    switch (state_) {
        case State::SPINNING: {
            // A total time of zero counts as finished, which avoids the division and ends the spin
            // on its first update.
            const float p = totalAnimTime_ > 0 ? std::clamp(elapsedTime_ / totalAnimTime_, 0.0f, 1.0f) : 1.0f;
            const float c = std::clamp(settings().spinCurve.Evaluate(p), 0.0f, 1.0f);
            const float r = startRotation_ + (endRotation_ - startRotation_) * c;
            const float slotAngle = 360.0f / static_cast<float>(std::max<size_t>(slots_.size(), 1));
            // With 8 slots a boundary comes every 45 degrees. Starting from 0, the first tick
            // sounds at once (8 / 45 > 0) and the second once r passes 37. At most one tick is
            // played per frame, so a fast wheel catches up over later frames.
            if ((r + kTickLeadDegrees) / slotAngle > static_cast<float>(slotsPassed_)) {
                ++slotsPassed_;
                if (AudioManager* audio = AudioManager::Instance()) audio->Play("AgeChange", 0);
            }
            if (eng::Transform* rot = rotateObject_.Get()) rot->SetRotation(eng::Quaternion::Euler(0, 0, r));
            if (elapsedTime_ >= totalAnimTime_) {
                // The count goes up before the label and FINISHED, which both read it, and the win
                // panel is filled before phase 1 is set.
                ++numOfSpins_;
                if (ILuckyWheelBonus* winner = Winner()) winner->SetWinMessage(winMessage_.Get());
                UpdateSpinLabel();
                SetState(State::FINISHED);
            }
            break;
        }
        case State::BONUS_RECEIVE:
            if (!winMessageFinishedFade_) break;
            if (isAfterBonusExit_) {
                FinishClosing();
            } else {
                // Spin accepts only IDLE, so the state passes through it; Reset comes between them
                // because Spin aims at the winner Reset stores.
                SetState(State::IDLE);
                Reset();
                Spin();
            }
            break;
        default:
            break;
    }
}

void LuckyWheel::UpdateSpinLabel() {
    auto* label = GameUtils::DeepChild<eng::Label>(GetTransform(), "txtDailySpinLimit");
    if (!label) return;
    // With a total of 0 or less the label is hidden.
    label->Owner()->SetActive(totalNumberOfSpins_ > 0);
    label->SetText(fmt::format("{0} / {1}", numOfSpins_, totalNumberOfSpins_));
}

void LuckyWheel::Claim() {
    if (state_ != State::FINISHED || adPending_) return;
    AppManager::AnalyticsEvent("LuckyWheelClose");
    eng::Ref<LuckyWheel> me(this);
    // Used for each outcome of the advert, and called directly when there is no advert manager, so
    // the win does not depend on an advert being shown.
    auto receive = [me] {
        if (LuckyWheel* wheel = me.Get()) {
            wheel->adPending_ = false;
            wheel->RecieveBonus(true);
        }
    };
    auto* ads = Quorvin::SDK::AdManager::Instance();
    if (!ads) return receive();
    adPending_ = true;
    ads->TryShowAd(AdFlow::LuckyWheelClose, receive, receive, receive, {}, true);
}

void LuckyWheel::Respin() {
    if (state_ != State::FINISHED || adPending_) return;
    eng::Ref<LuckyWheel> me(this);
    auto done = [me] {
        if (LuckyWheel* wheel = me.Get()) wheel->adPending_ = false;
    };
    // Clears adPending_ before the toast, so the player can press again from FINISHED.
    auto fail = [me, done] {
        done();
        InAppMessage::Show(kAdFailMessage);
    };
    auto* ads = Quorvin::SDK::AdManager::Instance();
    if (!ads) return fail();
    adPending_ = true;
    // Only the first callback takes the win; the third, done, just frees the buttons without a
    // toast.
    ads->TryShowAd(
        AdFlow::LuckyWheelRespin,
        [me] {
            if (LuckyWheel* wheel = me.Get()) {
                wheel->adPending_ = false;
                wheel->RecieveBonus(false);
            }
        },
        fail, done, fail, true);
}

void LuckyWheel::CloseWithAd() {
    // Unlike Claim and Respin, this tests no state, only that no other advert of the wheel is
    // under way.
    if (adPending_) return;
    AppManager::AnalyticsEvent("LuckyWheelClose");
    eng::Ref<LuckyWheel> me(this);
    auto close = [me] {
        if (LuckyWheel* wheel = me.Get()) {
            wheel->adPending_ = false;
            wheel->FinishClosing();
        }
    };
    auto* ads = Quorvin::SDK::AdManager::Instance();
    if (!ads) return close();
    adPending_ = true;
    ads->TryShowAd(AdFlow::LuckyWheelClose, close, close, close, {}, true);
}

void LuckyWheel::RecieveBonus(bool finishAfterBonus) {
    // Set before SetState, which reads it to choose between phase 2 for leaving and 0 for another
    // spin.
    isAfterBonusExit_ = finishAfterBonus;
    SetState(State::BONUS_RECEIVE);
    // The completion callback is empty: the wheel moves on when the win panel's fade ends, not
    // when the bonus is delivered.
    if (ILuckyWheelBonus* winner = Winner()) winner->ReceiveBonus({});
}

void LuckyWheel::FinishClosing() {
    // OnHide runs in here, before the views are cleaned. The bonuses stay stored, so the next Show
    // calls CleanWinMessageUI on the same winner again; a bonus must cope with that second call.
    SetState(State::OFF);
    if (ILuckyWheelBonus* winner = Winner()) winner->CleanWinMessageUI();
    for (auto& slot : slots_)
        if (UILuckyWheelSlot* s = slot.Get()) s->CleanUI();
}

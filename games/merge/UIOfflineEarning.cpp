#include "games/merge/UIOfflineEarning.h"

#include "games/merge/FlyCoinsEngine.h"
#include "games/merge/PopupScreenPoint.h"
#include "platform/anim/Animator.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Format.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Label.h"
#include "progress/MergeData.h"
#include "progress/UserData.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/tracking/AnalyticsParams.h"
#include "sdk/foundation/utilities/GameUtilsLookup.h"
#include "shell/startup/AppManager.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

Quorvin::SDK::Analytics::AnalyticsParams EventParams() {
    const int tier = UserData::CurrentTier();
    MergeData* data = MergeData::Instance();
    Quorvin::SDK::Analytics::AnalyticsParams params;
    params.Set("Level", UserData::GetCurrentLevelString());
    params.Set("Tier", tier);
    params.Set("TierName", data ? data->GetSeriesTitle(tier) : std::string());
    params.Set("Coins", UserData::Coins().ToString());
    return params;
}

}  // namespace

eng::SceneObject* UIOfflineEarning::rvButton() const { return rvButton_.Get(); }

void UIOfflineEarning::OnCreate() {
    Init();
    RegisterAnimationEvent("OnHide", [this](const eng::AnimationEvent&) { SetState(State::OFF); });
}

void UIOfflineEarning::Init() {
    if (ready_) return;
    eng::SceneObject* root = Owner();
    if (eng::SceneObject* go = GameUtils::DeepChild(root, "CoinsImage")) coinImage_ = go->GetTransform();
    if (eng::SceneObject* middle = GameUtils::DeepChild(root, "Middle"))
        coinsText_ = GameUtils::DeepChild<eng::Label>(middle, "CoinsAmount");
    anim_ = root->GetComponent<eng::Animator>();
    if (eng::SceneObject* bottom = GameUtils::DeepChild(root, "BgBottom")) rvButton_ = GameUtils::DeepChild(bottom, "RVButton");
    state_ = State::OFF;
    ready_ = true;
}

void UIOfflineEarning::Show(const GameCurrencyType& coins, const eng::Vector3& screenDestination) {
    Init();
    eng::Log::Info(eng::Format("Earned coins {0}", coins.ToString()));
    if (eng::Label* label = coinsText_.Get()) label->SetText(coins.ToString());
    endAnimationPosition_ = screenDestination;
    coinsEarned_ = coins;
    if (eng::SceneObject* rv = rvButton_.Get()) rv->SetActive(Quorvin::SDK::FirebaseHelper::GetInt(kIdleCoinsRVKey, 0) > 0);
    AppManager::AnalyticsEvent("OfflineCoinsShow", EventParams(), true);
    SetState(State::IDLE);
}

void UIOfflineEarning::OnClaimCoins(bool triple) {
    if (state_ != State::IDLE) return;
    FlyCoinsEngine* coins = FlyCoinsEngine::Instance();
    if (!coins) {
        eng::Log::Error("UIOfflineEarning: no coin flight in the common UI; the claim waits");
        return;
    }
    const eng::Vector3 from = PopupScreenPoint::Of(coinImage_.Get());
    AppManager::AnalyticsEvent(triple ? "OfflineCoinsClaimTriple" : "OfflineCoinsClaim", EventParams());
    SetState(State::IN_ANIMATION);
    const GameCurrencyType amount = triple ? coinsEarned_ * 3.0 : coinsEarned_;
    eng::Ref<UIOfflineEarning> me(this);
    auto afterAd = [me](bool success) {
        if (UIOfflineEarning* popup = me.Get()) popup->AfterAdCallBack(success);
    };
    auto landed = [me, amount] {
        if (UIOfflineEarning* popup = me.Get())
            popup->FinalizeFlow(amount);
        else
            UserData::AddCoins(amount, "other", true);
    };
    coins->FlyObject(FlyCoinsEngine::ObjectType::Coins, from, endAnimationPosition_,
                     triple ? FlyCoinsEngine::AdFlow::IdleCoinsTriple : FlyCoinsEngine::AdFlow::IdleCoins, amount,
                     afterAd, landed, !triple, true);
}

void UIOfflineEarning::AfterAdCallBack(bool success) {
    if (success) UserData::SetLastTimeGoIdle(eng::DateTime::UtcNow());
    // A popup closed meanwhile (a screen change) stays closed.
    if (state_ == State::IN_ANIMATION) SetState(success ? State::CLOSING : State::IDLE);
}

void UIOfflineEarning::FinalizeFlow(const GameCurrencyType& coins) {
    UserData::AddCoins(coins, "other", true);
    SetState(State::OFF);
}

void UIOfflineEarning::Hide(bool skipAnim) { SetState(skipAnim ? State::OFF : State::CLOSING); }

void UIOfflineEarning::SetState(State state) {
    state_ = state;
    switch (state) {
    case State::OFF:
        Owner()->SetActive(false);
        break;
    case State::IDLE:
        Owner()->SetActive(true);
        if (eng::Animator* anim = anim_.Get()) anim->ResetTrigger("Close");
        break;
    case State::IN_ANIMATION:
        break;
    case State::CLOSING:
        // A popup that is not shown has nothing to animate: it is closed.
        if (!Owner()->ActiveInHierarchy()) {
            SetState(State::OFF);
            break;
        }
        if (eng::Animator* anim = anim_.Get()) anim->SetTrigger("Close");
        break;
    }
}

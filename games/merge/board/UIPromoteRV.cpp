/*
 * Offers to shorten the board's countdowns in return for an advert. Show stores the minutes and
 * raises the animator's flag, MakePromote runs the advert and passes the minutes to MergeManager,
 * and Hide lowers the flag. The latest created offer is the one Instance returns.
 */
#include "games/merge/board/UIPromoteRV.h"

#include <string>

#include "games/merge/board/MergeManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/graphics/Label.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/ui/InAppMessage.h"
#include "platform/engine/core/RunState.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
using AdFlow = Quorvin::SDK::Ads::Enums::AdFlow;
UIPromoteRV::Statics& UIPromoteRV::S() { return eng::RunState<Statics>(); }


UIPromoteRV* UIPromoteRV::Instance() { return S().instance_.Get(); }

void UIPromoteRV::OnCreate() {
    S().instance_ = this;
    Init();
}

void UIPromoteRV::Init() {
    if (ready_) return;
    animator_ = GetComponent<eng::Animator>();
    timeTxt_ = GameUtils::DeepChild<eng::Label>(Owner(), "timeTxt");
    ready_ = true;
}

// The animator holds the only shown flag, so without an animator the offer never counts as shown
// and Hide does nothing.
bool UIPromoteRV::IsShow() const {
    const eng::Animator* animator = animator_.Get();
    return animator && animator->GetBool("Show");
}

bool UIPromoteRV::Show(int minutes) {
    Init();
    auto* ads = Quorvin::SDK::AdManager::Instance();
    // Checked before anything is stored, so a refused call keeps the earlier minutes and text.
    if (IsShow() || !ads || !ads->IsAvailable(AdFlow::PromoteTime, true)) return false;
    minutesToPromote_ = minutes;
    if (eng::Label* label = timeTxt_.Get()) label->SetText(std::to_string(minutes) + "m");
    Owner()->SetActive(true);
    if (eng::Animator* animator = animator_.Get()) animator->SetBool("Show", true);
    return true;
}

void UIPromoteRV::Hide() {
    if (!IsShow()) return;
    // The object itself stays active; only the flag changes.
    if (eng::Animator* animator = animator_.Get()) animator->SetBool("Show", false);
}

void UIPromoteRV::MakePromote() {
    auto* ads = Quorvin::SDK::AdManager::Instance();
    // Asked again because the advert that was there at Show may be gone by the time the button is
    // pressed.
    if (!ads || !ads->IsAvailable(AdFlow::PromoteTime, true)) {
        InAppMessage::Show(kAdNotAvailableMessage);
        FailFallBack();
        return;
    }
    eng::Ref<UIPromoteRV> me(this);
    // Copied, so a later Show with another number does not change what this advert pays. The
    // reward goes to the board directly and does not need the offer to be alive.
    const int minutes = minutesToPromote_;
    auto fail = [me] {
        if (UIPromoteRV* offer = me.Get()) offer->FailFallBack();
    };
    ads->TryShowAd(
        AdFlow::PromoteTime,
        [minutes] {
            if (MergeManager* board = MergeManager::Instance()) board->PromoteTime(static_cast<float>(minutes));
        },
        fail, [] {}, fail, true);
}

void UIPromoteRV::FailFallBack() { eng::Log::Warning("could not show Ad"); }


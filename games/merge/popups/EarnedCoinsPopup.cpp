/*
 * Finds the popup's parts by name and fills them with an earned amount. ShowEarned only displays
 * and stores: it does not change the state, so the derived popup enters IDLE and starts the claim
 * itself, using the stored amount and destination.
 */
#include "games/merge/popups/EarnedCoinsPopup.h"

#include "games/merge/popups/PopupScreenPoint.h"
#include "platform/anim/Animator.h"
#include "platform/engine/text/Format.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/graphics/Label.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

eng::SceneObject* EarnedCoinsPopup::rvButton() const { return rvButton_.Get(); }

void EarnedCoinsPopup::Init() {
    if (ready_) return;
    eng::SceneObject* root = Owner();
    if (eng::SceneObject* object = GameUtils::DeepChild(root, "CoinsImage")) coinImage_ = object->GetTransform();
    // The label is searched for under "Middle" only, so a "CoinsAmount" elsewhere in the popup is
    // not picked up.
    if (eng::SceneObject* middle = GameUtils::DeepChild(root, "Middle"))
        coinsText_ = GameUtils::DeepChild<eng::Label>(middle, "CoinsAmount");
    anim_ = root->GetComponent<eng::Animator>();
    if (eng::SceneObject* bottom = GameUtils::DeepChild(root, "BgBottom")) rvButton_ = GameUtils::DeepChild(bottom, "RVButton");
    state_ = State::OFF;
    ready_ = true;
}

void EarnedCoinsPopup::ShowEarned(const GameCurrencyType& coins, const eng::Vector3& screenDestination) {
    // Covers a popup filled before its OnCreate has run, when the label reference would still be
    // empty.
    Init();
    eng::Log::Info(eng::Format("Earned coins {0}", coins.ToString()));
    if (eng::Label* label = coinsText_.Get()) label->SetText(coins.ToString());
    endAnimationPosition_ = screenDestination;
    coinsEarned_ = coins;
}

// Computed on each call, so it follows the image as it moves; without "CoinsImage" it is the zero
// point.
eng::Vector3 EarnedCoinsPopup::CoinsStart() const { return PopupScreenPoint::Of(coinImage_.Get()); }

void EarnedCoinsPopup::Hide(bool skipAnim) { SetState(skipAnim ? State::OFF : State::CLOSING); }

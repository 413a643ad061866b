/*
 * Drives a money box's canvas and animator through counting, ready to press and opening, and poses
 * it for use outside the board. Init has to run first, because the other methods reach the canvas
 * and animator through references it fills, and skip one that is empty. Opening takes two steps:
 * the trigger is fired here, and the clip's event later passes the box to the board.
 */
#include "games/merge/elements/MoneyBoxElement.h"

#include "games/merge/board/MergeManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/canvas/Canvas.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

eng::Transform* MoneyBoxElement::coinsPlaceholder() const { return coinsPlaceholder_.Get(); }
eng::Canvas* MoneyBoxElement::canvas() const { return canvas_.Get(); }

void MoneyBoxElement::OnCreate() {
    RegisterAnimationEvent("OnOpenBox", [this](const eng::AnimationEvent&) { OnOpenBox(); });
}

void MoneyBoxElement::OnEnable() { eng::Log::Info("Money box enabled " + Owner()->Name()); }

void MoneyBoxElement::OnDisable() { eng::Log::Info("Money box disabled " + Owner()->Name()); }

void MoneyBoxElement::Init() {
    // The flag guards the base wiring too, so a repeated call does nothing at all.
    if (ready_) return;
    PlayGameElement::Init();
    if (eng::SceneObject* holder = GameUtils::DeepChild(Owner(), "Canvas")) canvas_ = holder->GetComponent<eng::Canvas>();
    anim_ = Owner()->GetComponent<eng::Animator>();
    coinsPlaceholder_ = GameUtils::DeepChild(GetTransform(), "CoinsPos");
    ready_ = true;
}

void MoneyBoxElement::ShowCanvas(bool visible) {
    if (eng::Canvas* c = canvas_.Get()) c->SetEnabled(visible);
}

void MoneyBoxElement::InitBox() {
    ShowCanvas(true);
    if (eng::Animator* anim = anim_.Get()) anim->SetTrigger("Timer");
}

void MoneyBoxElement::SetReadyForPress() {
    ShowCanvas(true);
    if (eng::Animator* anim = anim_.Get()) anim->SetTrigger("Ready");
}

void MoneyBoxElement::SetReadyForGame() {
    ShowCanvas(false);
    // The rotation is set, not added, so calling this twice leaves the same facing.
    GetTransform()->SetLocalRotation(eng::Quaternion::Euler(0, 180, 0));
}

void MoneyBoxElement::OpenBoxAndRecieveMoney() {
    ShowCanvas(false);
    if (eng::Animator* anim = anim_.Get()) anim->SetTrigger("Open");
}

void MoneyBoxElement::OnOpenBox() {
    // The event can arrive when there is no board; it is then ignored.
    if (MergeManager* board = MergeManager::Instance()) board->OpenMoneyBox(this);
}

/*
 * Drives the display of the player's assembled creature through three references that Init finds
 * once: the assembly, the slot and the animator. SetAssemble and ResetAssemble call Init
 * themselves, so they work before OnCreate has run. The other methods use the references as they
 * are and, where one is missing, do nothing or return a neutral value. GetAssemble reads the
 * levels back from the views that SetAssemble loaded.
 */
#include "games/merge/board/CurrentCreatureUI.h"

#include "games/merge/elements/CreatureEyeFollow.h"
#include "games/common/MergeAssemble.h"
#include "games/merge/board/MergeSlot.h"
#include "games/common/PlayGameElement.h"
#include "platform/anim/Animator.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/physics/layers/LayerMask.h"
#include "progress/content/GameElementInfo.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/ui/ExtensionMethods.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

CreatureEyeFollow* CurrentCreatureUI::CurrentEyeFollow() const { return currentEyeFollow_.Get(); }
MergeAssemble* CurrentCreatureUI::channelsAssembles() const { return channelsAssembles_.Get(); }
MergeSlot* CurrentCreatureUI::Slot() const { return slot_.Get(); }

void CurrentCreatureUI::Init() {
    if (ready_) return;
    if (eng::SceneObject* pivot = GameUtils::DeepChild(Owner(), "AssemblePivot"))
        channelsAssembles_ = pivot->GetComponent<MergeAssemble>();
    if (MergeSlot* slot = GetComponentInChildren<MergeSlot>(true)) {
        slot->Init();
        slot->LoadDefaults(-1);
        slot_ = slot;
    }
    anim_ = GetComponent<eng::Animator>();
    ready_ = true;
}

void CurrentCreatureUI::SetAssemble(int creatureLevel, int vehicleLevel, int wingsLevel) {
    Init();
    MergeAssemble* assemble = channelsAssembles_.Get();
    if (!assemble) return;
    assemble->Load(creatureLevel, vehicleLevel, wingsLevel);
    assemble->SetTrigger("MergeTop");
    // An unknown layer name gives a negative index, which is replaced by layer 0. The layer is set
    // after Load so that it also reaches the views Load has put in place.
    const int ui = eng::LayerMask::NameToLayer("UI");
    ExtensionMethods::SetLayer(assemble->Owner(), ui < 0 ? 0 : ui, true);
    PlayGameElement* creature = assemble->GetChannel(MergeAssemble::Channel::Zibby);
    // Taken anew after each load, because the follower belongs to the creature view; it is null
    // when that channel is empty.
    currentEyeFollow_ = creature ? creature->Owner()->GetComponent<CreatureEyeFollow>() : nullptr;
}

void CurrentCreatureUI::ResetAssemble() {
    Init();
    if (MergeAssemble* assemble = channelsAssembles_.Get()) assemble->ResetAssemble();
}

void CurrentCreatureUI::Appear() {
    Owner()->SetActive(true);
    if (eng::Animator* anim = anim_.Get()) anim->SetTrigger("TutorialAppear");
}

void CurrentCreatureUI::Hide() { Owner()->SetActive(false); }

CurrentCreatureUI::Levels CurrentCreatureUI::GetAssemble() const {
    // Without an assembly all three levels stay 0.
    Levels levels;
    MergeAssemble* assemble = channelsAssembles_.Get();
    if (!assemble) return levels;
    // The record of the visible view wins over the stored number. If the wings view is missing and
    // WingsLevel is 2, the result is 2.
    auto level = [&](MergeAssemble::Channel channel, int stored) {
        PlayGameElement* view = assemble->GetChannel(channel);
        return view && view->PlayElement() ? view->PlayElement()->level : stored;
    };
    levels.creature = level(MergeAssemble::Channel::Zibby, assemble->ZibbyLevel);
    levels.vehicle = level(MergeAssemble::Channel::Vehicle, assemble->VehicleLevel);
    levels.wings = level(MergeAssemble::Channel::Wings, assemble->WingsLevel);
    return levels;
}

void CurrentCreatureUI::SetAnimationPauseState(bool isPause) {
    // Speed 0 freezes the animation where it stands, so 1 resumes it from the same point.
    if (eng::Animator* anim = anim_.Get()) anim->SetSpeed(isPause ? 0.0f : 1.0f);
}

bool CurrentCreatureUI::IsIdle() const {
    eng::Animator* anim = anim_.Get();
    // A missing animator counts as not idle.
    if (!anim || anim->GetCurrentAnimatorStateInfo(0).name != kIdleState) return false;
    eng::Log::Info(std::string("Animator is currently in the state: ") + kIdleState);
    return true;
}

PlayGameElement* CurrentCreatureUI::CurrentElement() const {
    MergeAssemble* assemble = channelsAssembles_.Get();
    return assemble ? assemble->GetChannel(MergeAssemble::Channel::Zibby) : nullptr;
}

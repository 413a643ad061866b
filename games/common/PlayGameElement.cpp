/*
 * Switches the optional parts of an element's view: shadow, bone chains, outline and crash
 * animation. Init looks up the shadow and the animator once, and until then SetShadow answers
 * false and the crash animation does nothing. Outline requests are only noted and carried out by
 * the next Update.
 */
#include "games/common/PlayGameElement.h"

#include <fmt/format.h>

#include "games/common/BoneChain.h"
#include "games/common/MergeCreaturesBounds.h"
#include "games/common/Outline.h"
#include "platform/anim/Animator.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneObject.h"
#include "progress/content/GameElementInfo.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

eng::Animator* PlayGameElement::GetAnimator() const { return animator_.Get(); }
eng::SceneObject* PlayGameElement::shadowRef() const { return shadowRef_.Get(); }
Outline* PlayGameElement::GetOutline() const { return outline_.Get(); }

void PlayGameElement::Init() {
    if (ready_) return;
    shadowRef_ = GameUtils::DeepChild(Owner(), "Shadow");
    // The shadow starts hidden until SetShadow turns it on.
    if (eng::SceneObject* shadow = shadowRef_.Get()) shadow->SetActive(false);
    animator_ = Owner()->GetComponent<eng::Animator>();
    ready_ = true;
}

bool PlayGameElement::SetShadow(bool shadowState) {
    eng::SceneObject* shadow = shadowRef_.Get();
    if (!shadow) return false;
    shadow->SetActive(shadowState);
    isShadow_ = shadowState;
    return true;
}

void PlayGameElement::SetBones(bool bonesStatus) {
    // Chains on inactive objects are not reached and keep their setting.
    for (BoneChain* bone : Owner()->GetComponentsInChildren<BoneChain>(false)) bone->SetEnabled(bonesStatus);
}

// Only the last request before an Update counts: on and then off within that time adds no
// component.
void PlayGameElement::SetOutline(bool isActive) {
    isOutlineActive_ = isActive;
    needUpdate_ = true;
    eng::Log::Info(fmt::format(">>>> {} outline = {}", Owner()->Name(), isActive ? "True" : "False"));
}

void PlayGameElement::Update() {
    if (!needUpdate_) return;
    if (isOutlineActive_) {
        // An Outline already on the object is reused, so switching on twice does not stack a
        // second pair of materials.
        Outline* outline = Owner()->GetComponent<Outline>();
        if (!outline) outline = Owner()->AddComponent<Outline>();
        outline->SetOutlineMode(Outline::Mode::LuckyWheel);
        outline_ = outline;
    } else {
        // Removed at once, so that a later switch-on does not find a component still waiting to be
        // destroyed.
        if (Outline* outline = outline_.Get()) eng::DestroyNow(outline);
        outline_.Reset();
    }
    needUpdate_ = false;
}

void PlayGameElement::SetLeftHandBone(bool isActive) {
    if (eng::Transform* hand = GameUtils::DeepChild(GetTransform(), "Socket_Hand_L"))
        if (BoneChain* bone = hand->Owner()->GetComponent<BoneChain>()) bone->SetEnabled(isActive);
}

void PlayGameElement::ActivateAnimOnCrash() {
    // Vehicles, wings and views without element data ignore the crash; a creature gets the trigger
    // "Idle3".
    if (!playElement_ || playElement_->TypeName() != GameElementType::Creature) return;
    if (eng::Animator* anim = animator_.Get()) anim->SetTrigger("Idle" + std::to_string(3));
}

MergeCreaturesBounds* PlayGameElement::CreatureBounds() const { return Owner()->GetComponent<MergeCreaturesBounds>(); }

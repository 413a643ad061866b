#include "shell/navigation/TransitionPanel.h"

#include "shell/startup/AppManager.h"
#include "shell/startup/BannerDecision.h"
#include "platform/anim/Animator.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/random/Random.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

void TransitionPanel::OnCreate() {
    if (eventsRegistered_) return;
    eventsRegistered_ = true;
    RegisterAnimationEvent("TransitionIn", [this](const eng::AnimationEvent&) { TransitionIn(); });
    RegisterAnimationEvent("TransitionOut", [this](const eng::AnimationEvent&) { TransitionOut(); });
}

void TransitionPanel::Init() {
    Owner()->SetActive(true);
    blocker_ = GameUtils::DeepChild(Owner(), "Blocker");
    instance_ = this;
    animator_ = GetComponent<eng::Animator>();
    ready_ = true;
}

void TransitionPanel::FadeIn(std::function<void()> callback, bool gallery) {
    showingGallery_ = gallery;
    if (eng::SceneObject* blocker = blocker_.Get()) blocker->SetActive(true);
    fadeInCallback_ = std::move(callback);
    eng::Animator* animator = animator_.Get();
    if (!animator) {
        eng::Log::Error("TransitionPanel: no animator; the screen change runs without a transition");
        TransitionIn();
        return;
    }
    animator->SetTrigger("FadeIn");
    animator->SetInteger("Face", eng::Random::Range(1, 6));
    eng::Log::Info("TransitionPanel: covering");
}

void TransitionPanel::FadeOut() {
    eng::Animator* animator = animator_.Get();
    if (!animator) {
        TransitionOut();
        return;
    }
    animator->SetTrigger("FadeOut");
    eng::Log::Info("TransitionPanel: uncovering");
}

bool TransitionPanel::IsOut() const {
    eng::Animator* animator = animator_.Get();
    return animator && animator->GetCurrentAnimatorStateInfo(0).nameHash == eng::AnimatorStringToHash(kOutState);
}

void TransitionPanel::TransitionIn() {
    eng::Log::Info("TransitionPanel: covered");
    if (AppManager* app = AppManager::Instance()) app->LoaderOut();
    std::function<void()> callback = std::move(fadeInCallback_);
    fadeInCallback_ = nullptr;
    if (callback) callback();
    if (pendingWaitCaption_ && showingGallery_) pendingWaitCaption_ = false;
}

void TransitionPanel::TransitionOut() {
    if (!ready_) return;
    eng::Log::Info("TransitionPanel: uncovered");
    if (eng::SceneObject* blocker = blocker_.Get()) blocker->SetActive(false);
    BannerDecision::UpdateBanner();
}

/*
 * Covers the screen, runs the caller's callback at full cover, and uncovers again on request.
 * Progress normally comes from two animation events; without a usable animator the same handlers
 * are called directly, and a timed task calls them when an event stays out. The flags covering_
 * and uncovering_ tell that task which half is still open, and fades_ tells it whether a newer
 * fade has started.
 */
#include "shell/navigation/TransitionPanel.h"

#include "shell/startup/AppManager.h"
#include "shell/startup/BannerDecision.h"
#include "platform/anim/Animator.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/random/Random.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "platform/engine/core/RunState.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
TransitionPanel::Statics& TransitionPanel::S() { return eng::RunState<Statics>(); }


void TransitionPanel::OnCreate() {
    // A second registration would run the handlers twice for one event.
    if (eventsRegistered_) return;
    eventsRegistered_ = true;
    RegisterAnimationEvent("TransitionIn", [this](const eng::AnimationEvent&) { TransitionIn(); });
    RegisterAnimationEvent("TransitionOut", [this](const eng::AnimationEvent&) { TransitionOut(); });
}

void TransitionPanel::Init() {
    Owner()->SetActive(true);
    blocker_ = GameUtils::DeepChild(Owner(), "Blocker");
    S().instance_ = this;
    animator_ = GetComponent<eng::Animator>();
    ready_ = true;
}

eng::Animator* TransitionPanel::UsableAnimator() const {
    eng::Animator* animator = animator_.Get();
    // All of this is checked before a fade relies on it, since a trigger that does not exist would
    // never lead to an animation event.
    if (!animator || !animator->RuntimeAnimatorController() || !animator->HasParameter("FadeIn") ||
        !animator->HasParameter("FadeOut"))
        return nullptr;
    return animator;
}

void TransitionPanel::FadeIn(std::function<void()> callback, bool gallery) {
    showingGallery_ = gallery;
    if (eng::SceneObject* blocker = blocker_.Get()) blocker->SetActive(true);
    fadeInCallback_ = std::move(callback);
    covering_ = true;
    uncovering_ = false;
    eng::Animator* animator = UsableAnimator();
    if (!animator) {
        eng::Log::Error("TransitionPanel: no usable animator; the screen change runs without a transition");
        TransitionIn();
        return;
    }
    animator->SetTrigger("FadeIn");
    // The upper bound is exclusive, so the faces are 1 to 5.
    animator->SetInteger("Face", eng::Random::Range(1, 6));
    eng::Log::Info("TransitionPanel: covering");
    // Each fade takes a new number. If FadeIn starts number 1 and FadeOut starts number 2 within
    // the limit, the first task wakes with 1, sees 2 and leaves.
    StartTask(FinishIfStuck(++fades_));
}

void TransitionPanel::FadeOut() {
    eng::Animator* animator = UsableAnimator();
    if (!animator) {
        TransitionOut();
        return;
    }
    animator->SetTrigger("FadeOut");
    // Nothing to uncover: no event will come.
    if (!covering_ && IsOut()) return;
    uncovering_ = true;
    eng::Log::Info("TransitionPanel: uncovering");
    StartTask(FinishIfStuck(++fades_));
}

eng::Task TransitionPanel::FinishIfStuck(int fade) {
    co_await eng::WaitRealSeconds(kFadeLimitSeconds);
    // A newer fade watches itself.
    if (fade != fades_) co_return;
    if (covering_) {
        eng::Log::Error("TransitionPanel: the cover animation did not end; the screen changes without it");
        TransitionIn();
    }
    if (uncovering_) {
        eng::Log::Error("TransitionPanel: the uncover animation did not end; the screen shows without it");
        TransitionOut();
    }
}

bool TransitionPanel::IsOut() const {
    eng::Animator* animator = animator_.Get();
    return animator && animator->GetCurrentAnimatorStateInfo(0).nameHash == eng::AnimatorStringToHash(kOutState);
}

void TransitionPanel::TransitionIn() {
    covering_ = false;
    eng::Log::Info("TransitionPanel: covered");
    if (AppManager* app = AppManager::Instance()) app->LoaderOut();
    // Moved out and cleared before the call, so a FadeIn started inside the callback can store its
    // own, and a late second event finds nothing to run.
    std::function<void()> callback = std::move(fadeInCallback_);
    fadeInCallback_ = nullptr;
    if (callback) callback();
    if (pendingWaitCaption_ && showingGallery_) pendingWaitCaption_ = false;
}

void TransitionPanel::TransitionOut() {
    // Before Init the blocker is unknown, so an early event is ignored.
    if (!ready_) return;
    uncovering_ = false;
    eng::Log::Info("TransitionPanel: uncovered");
    if (eng::SceneObject* blocker = blocker_.Get()) blocker->SetActive(false);
    BannerDecision::UpdateBanner();
}

#pragma once
// The full-screen transition of every screen change, on a panel of the application scene. Its
// animator (controller "Animators/TransitionPanel") has the triggers "FadeIn" and "FadeOut", the
// integer "Face" (which of five cover faces shows, 1 to 5) and the state "TransitionPanelOut"
// (uncovered); its fade-in raises the animation event "TransitionIn" at full cover and its
// fade-out raises "TransitionOut" at full uncover. The child "Blocker" swallows touches from
// FadeIn until TransitionOut.
//   idle --FadeIn--> covering --TransitionIn--> switching --FadeOut--> uncovering --TransitionOut--> idle
// Only one fade-in callback is held: a newer FadeIn before full cover replaces it. Without a
// usable animator (missing, or its controller missing or damaged) the panel covers and uncovers
// at once, without the animation; a fade whose event does not come within kFadeLimitSeconds
// ends as if it had. A start-up manager. Main thread.
#include <functional>

#include "progress/startup/ManagerBase.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/tasks/Task.h"

namespace eng {
class Animator;
}

class TransitionPanel : public eng::GameBehaviour, public ManagerBase {
public:
    static constexpr const char* kOutState = "TransitionPanelOut";
    /// Real seconds a fade may take before it is ended without its animation.
    static constexpr double kFadeLimitSeconds = 2.0;

    /// The panel, or null before Init.
    static TransitionPanel* Instance() { return S().instance_.Get(); }

    /// Activates the panel, finds "Blocker", becomes the instance, takes its animator, turns ready.
    void Init() override;
    bool IsReady() override { return ready_; }

    /// Starts covering the screen; callback runs at full cover. Blocker on, trigger "FadeIn",
    /// "Face" a random 1 to 5.
    void FadeIn(std::function<void()> callback, bool gallery);
    /// Starts uncovering the screen (trigger "FadeOut").
    void FadeOut();
    /// The animator's current state on layer 0 is "TransitionPanelOut".
    bool IsOut() const;
    /// Asks for the wait caption (no effect on navigation).
    void ShowWaitCaption() { pendingWaitCaption_ = true; }

    /// Full cover: the root's loader goes away, then the fade-in callback runs once.
    void TransitionIn();
    /// Full uncover (once ready): blocker off, then the root decides the banner.
    void TransitionOut();

    /// Registers the two animation events.
    void OnCreate() override;

    bool pendingWaitCaption() const { return pendingWaitCaption_; }
    bool showingGallery() const { return showingGallery_; }
    eng::SceneObject* Blocker() const { return blocker_.Get(); }


private:
    /// The animator when it has a controller with both triggers, else null.
    eng::Animator* UsableAnimator() const;
    eng::Task FinishIfStuck(int fade);


    // State of the run (see eng::RunState).
    struct Statics {
        eng::Ref<TransitionPanel> instance_;
    };
    static Statics& S();
    eng::Ref<eng::SceneObject> blocker_;
    eng::Ref<eng::Animator> animator_;
    std::function<void()> fadeInCallback_;
    bool ready_ = false;
    bool pendingWaitCaption_ = false;
    bool showingGallery_ = false;
    bool eventsRegistered_ = false;
    bool covering_ = false;    // from FadeIn to TransitionIn
    bool uncovering_ = false;  // from FadeOut to TransitionOut
    int fades_ = 0;
};

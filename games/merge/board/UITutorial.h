#pragma once
// The first-start information overlay of the board ("FTUE"). Its introduction clip calls
// OnCompleteUITutorial at its end; its close button calls CompleteTutorialInfo, which on a fresh
// player (tutorial NONE) waits for the introduction, then starts the tutorial at TUTORIAL_BUY.
// The board's information button opens it as a still picture (ForceOpen): its animators lose
// their controllers for the rest of its life, and it counts as introduced so it can close.
// Main thread.
#include <vector>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class Animator;
}

class UITutorial : public eng::GameBehaviour {
public:
    /// The overlay is active in the hierarchy.
    bool IsActive() const;
    /// Switches the overlay object on or off.
    void SetIsActive(bool value);
    /// Collects the animators on first use, removes their controllers, switches the overlay on.
    void ForceOpen();
    /// The introduction has played.
    void OnCompleteUITutorial();
    /// The close: on a fresh player only after the introduction (then TUTORIAL_BUY and off);
    /// once the tutorial has begun, just off.
    void CompleteTutorialInfo();

    bool isCompletedUITutorial() const { return isCompletedUITutorial_; }

    void OnCreate() override;

private:
    std::vector<eng::Ref<eng::Animator>> anims_;
    bool animsCollected_ = false;
    bool isCompletedUITutorial_ = false;
};

#pragma once
// The board's display of the current assembled creature ("CurrentCreatureDisplay" in the board
// UI): the assembly of its descendant "AssemblePivot" shown on the layer "UI", its own slot
// (id "-1") and its animator, whose first layer idles in the state "UICurrentCreature". The
// board sets it to the player's levels and hides it during the first tutorial steps; the
// level-up flow pauses its animation while it plays. Main thread.
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class Animator;
}
class CreatureEyeFollow;
class MergeAssemble;
class MergeSlot;
class PlayGameElement;

class CurrentCreatureUI : public eng::GameBehaviour {
public:
    static constexpr const char* kIdleState = "UICurrentCreature";

    /// The levels the display shows.
    struct Levels {
        int creature = 0;
        int vehicle = 0;
        int wings = 0;
        bool operator==(const Levels&) const = default;
    };

    /// Once: the assembly of "AssemblePivot", the display's slot (wired, defaults of id -1) and
    /// the animator.
    void Init();
    /// Rebuilds the assembly at those levels, fires "MergeTop" on the vehicle and wings, puts
    /// the assembly on the layer "UI" and takes the new creature's eye follower.
    void SetAssemble(int creatureLevel, int vehicleLevel, int wingsLevel);
    /// Rebuilds the assembly at its stored levels.
    void ResetAssemble();
    /// Activates the display and fires "TutorialAppear".
    void Appear();
    /// Deactivates the display.
    void Hide();
    /// The levels of the shown views' records (the stored level for a missing view).
    Levels GetAssemble() const;
    /// Animator speed 0 while paused, else 1.
    void SetAnimationPauseState(bool isPause);
    /// The first layer of the animator plays "UICurrentCreature" (logged when it does).
    bool IsIdle() const;

    /// The creature view, or null.
    PlayGameElement* CurrentElement() const;
    /// The creature view's eye follower, or null.
    CreatureEyeFollow* CurrentEyeFollow() const;
    MergeAssemble* channelsAssembles() const;
    MergeSlot* Slot() const;

    void OnCreate() override { Init(); }

private:
    eng::Ref<CreatureEyeFollow> currentEyeFollow_;
    eng::Ref<MergeAssemble> channelsAssembles_;
    eng::Ref<MergeSlot> slot_;
    bool ready_ = false;
    eng::Ref<eng::Animator> anim_;
};

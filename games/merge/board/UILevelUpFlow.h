#pragma once
// The level-up flow: the animation on the current-creature display (its object "UI", with an
// animator of its own) that the board plays when the player's highest level of a kind rises.
// It shows the assembly before the rise, swaps in the new element at the clip event
// "OnSetNextLevel" and ends at "OnFinishAnimation"; the display's own animation is paused
// meanwhile. A start while a flow runs keeps its completion, which runs when the running flow
// ends, so no caller waits for ever. The banner under its object, when there is one, shows the
// title of the new element's kind ("TitleCreature" with the creature's own title, "TitleVehicle",
// "TitleWings") and, from "OnSetNextLevel" on, the new level ("LevelText"). Main thread.
#include <functional>
#include <vector>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "progress/content/GameElementType.h"

namespace eng {
class Animator;
}

class UILevelUpFlow : public eng::GameBehaviour {
public:
    /// The animator's "Title" for the kind: 0 wings, 1 vehicle, 2 anything else.
    static int TitleOf(GameElementType kind);

    /// Shows the display at the given levels (those before the rise), pauses the display's
    /// animation, fires "LevelUp" and sets "Title". While a flow runs only the completion is
    /// kept for its end.
    void StartLevelUp(int creatureLevel, int vehicleLevel, int wingsLevel, GameElementType newElemType, int newLevel,
                      std::function<void()> onFinish);
    /// Clip event: the display shows the new level of the stored kind.
    void OnSetNextLevel();
    /// Clip event: the completion runs once, "Idle", the display's animation resumes, the flow
    /// ends; then the completions of starts made meanwhile run.
    void OnFinishAnimation();
    /// A flow runs.
    bool IsOpen() const { return isActiveAnim_; }
    /// Nothing.
    void Hide() {}

    GameElementType newElemType() const { return newElemType_; }
    int newLevel() const { return newLevel_; }

    void OnCreate() override;

private:
    /// The banner's title of the stored kind; its level text empty until the new level shows.
    void ShowBannerTitle();

    eng::Ref<eng::Animator> anim_;
    GameElementType newElemType_ = GameElementType::Creature;
    int newLevel_ = 0;
    std::function<void()> onFinish_;
    bool isActiveAnim_ = false;
    std::vector<std::function<void()>> waiting_;
};

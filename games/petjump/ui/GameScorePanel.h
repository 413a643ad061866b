#pragma once
// A score widget (points and high score of a mini-game manager); nothing in the game shows it.
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class Animator;
}
class CreditTextView;
class GameManagerBase;

class GameScorePanel : public eng::GameBehaviour {
public:
    float vfxScale = 1;

    /// Both labels at once from the pet-jump manager.
    void Reset();
    /// Both labels count to the manager's values.
    void RefreshPoints();

    void OnCreate() override;

private:
    eng::Ref<CreditTextView> ScoreNumber;
    eng::Ref<CreditTextView> HighScoreNumber;
    eng::Ref<eng::Animator> NewHighScore;
    bool highScoreBroken = false;
    GameManagerBase* game = nullptr;
};

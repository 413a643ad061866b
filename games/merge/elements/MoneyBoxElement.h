#pragma once
// The view of a money box: its canvas (child "Canvas", the box's timer), its animator
// (triggers "Timer", "Ready", "Open") and the point its coins fly from ("CoinsPos"). The end of
// the "Open" clip calls the animation event "OnOpenBox", which hands the box to the board.
#include "games/common/PlayGameElement.h"

namespace eng {
class Canvas;
class Transform;
}

class MoneyBoxElement : public PlayGameElement {
public:
    /// Once: the base wiring, then the canvas of "Canvas", the own animator and "CoinsPos".
    void Init() override;
    /// Shows the canvas and fires "Timer".
    void InitBox();
    /// Shows the canvas and fires "Ready".
    void SetReadyForPress();
    /// Hides the canvas and turns the box to the local rotation (0, 180, 0) for the pet-jump game.
    void SetReadyForGame();
    /// Hides the canvas and fires "Open"; the clip's end pays the box (OnOpenBox).
    void OpenBoxAndRecieveMoney();
    /// Hands the box to the board's money-box opening.
    void OnOpenBox();

    eng::Transform* coinsPlaceholder() const;
    eng::Canvas* canvas() const;

    /// Registers the "OnOpenBox" animation event.
    void OnCreate() override;
    /// Log "Money box enabled " / "Money box disabled " with the object name.
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCanvas(bool visible);

    bool ready_ = false;
    eng::Ref<eng::Animator> anim_;
    eng::Ref<eng::Canvas> canvas_;
    eng::Ref<eng::Transform> coinsPlaceholder_;
};

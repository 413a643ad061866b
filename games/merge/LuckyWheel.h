#pragma once
// The lucky wheel of the common UI. Only its close is here so far; the wheel itself comes with
// the board.
#include "platform/engine/GameBehaviour.h"
#include "shell/navigation/ICommonPopup.h"

class LuckyWheel : public eng::GameBehaviour, public ICommonPopup {
public:
    /// Closing at a screen change: Hide.
    void CloseFromCommonUI() override { Hide(); }
    /// Off from any state: deactivates the wheel.
    void Hide();
};

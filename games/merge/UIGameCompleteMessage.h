#pragma once
// The game-complete message of the common UI. Only its close is here so far; the restart comes
// with the board's popups.
#include "platform/engine/GameBehaviour.h"
#include "shell/navigation/ICommonPopup.h"

class UIGameCompleteMessage : public eng::GameBehaviour, public ICommonPopup {
public:
    /// Closing at a screen change: Hide.
    void CloseFromCommonUI() override { Hide(); }
    /// Deactivates the child "ConfirmMessage" (when present) and the message.
    void Hide();
};

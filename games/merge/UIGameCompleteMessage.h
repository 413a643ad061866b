#pragma once
// The game-complete message of the common UI. Only its close is here so far; the restart comes
// with the board's popups.
#include "platform/engine/GameBehaviour.h"

class UIGameCompleteMessage : public eng::GameBehaviour {
public:
    /// Deactivates the child "ConfirmMessage" (when present) and the message.
    void Hide();
};

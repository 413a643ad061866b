#pragma once
// The game-complete message of the common UI ("GameCompleteMessage") with its confirmation child
// "ConfirmMessage"; confirming wipes the player's progress and starts over on the board. Nothing
// in the game shows it. Main thread.
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "shell/navigation/ICommonPopup.h"

namespace eng {
class SceneObject;
}

class UIGameCompleteMessage : public eng::GameBehaviour, public ICommonPopup {
public:
    /// Activates the message.
    void Show();
    /// Activates the confirmation.
    void ShowConfirmMessage();
    /// Deactivates the confirmation (when present) and the message.
    void Hide();
    /// Closing at a screen change: Hide.
    void CloseFromCommonUI() override { Hide(); }
    /// "GameRestart" with the time since the first run, the levels and the coins; the player's
    /// data wiped; home without an advert.
    void RestartGame();

    eng::SceneObject* confirmMessage() const;

private:
    void Init();

    bool ready_ = false;
    eng::Ref<eng::SceneObject> ConfirmMessage;
};

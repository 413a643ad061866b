#pragma once
// The mini-game quit popup of the common UI: it keeps a confirm and a cancel action while it
// is open. Cancelling (Hide, also at every screen change) deactivates it, runs the cancel
// action and forgets both. The confirm path with its interstitial comes with the pet-jump game.
#include <functional>

#include "platform/engine/GameBehaviour.h"

class GameQuitPopup : public eng::GameBehaviour {
public:
    using Action = std::function<void()>;

    /// Keeps both actions and activates the popup.
    virtual void Show(Action onConfirm, Action onCancel);
    /// Forgets both actions and activates the popup.
    virtual void Show();
    /// Deactivates the popup, runs the cancel action when one is kept, then forgets both.
    void Hide();
    /// Forgets both actions.
    void FlowFinalize();

protected:
    Action onConfirm;
    Action onCancel;
};

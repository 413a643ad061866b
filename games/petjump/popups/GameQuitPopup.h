#pragma once
// The mini-game quit popup of the common UI: it keeps a confirm and a cancel action while it
// is open. Confirming hides it, then runs the confirm action once the interstitial of its flow
// is over (or at once without one). Cancelling (Hide, also at every screen change) deactivates
// it, forgets both actions, then runs the cancel action. Its "ConfirmButton" and "CancelButton"
// children are bound on creation.
#include <functional>

#include "platform/engine/scene/GameBehaviour.h"
#include "sdk/ads/types/AdFlow.h"
#include "shell/navigation/ICommonPopup.h"

class GameQuitPopup : public eng::GameBehaviour, public ICommonPopup {
public:
    /// Closing at a screen change: Hide (the try-again popup too).
    void CloseFromCommonUI() override { Hide(); }
    using Action = std::function<void()>;

    /// The interstitial flow of the confirmation.
    virtual Quorvin::SDK::Ads::Enums::AdFlow keepPlayFlow() const { return Quorvin::SDK::Ads::Enums::AdFlow::ContinueGame; }
    /// Keeps both actions and activates the popup.
    virtual void Show(Action onConfirm, Action onCancel);
    virtual void Init() {}
    /// Forgets both actions and activates the popup.
    virtual void Show();
    /// The confirm button.
    void OnConfirm();
    /// Deactivates the popup, forgets both actions, then runs the cancel action when one was kept.
    void Hide();
    /// Forgets both actions.
    void FlowFinalize();
    /// The manager's UserQuit, then forgets both actions.
    void PlayGameQuit();

    void OnCreate() override;

protected:
    Action onConfirm;
    Action onCancel;
};

#pragma once
// The no-coins popup of the common UI. Only its close is here so far; its offer comes with the
// board's popups.
#include "platform/engine/GameBehaviour.h"
#include "shell/navigation/ICommonPopup.h"

class UINoMoneyMessage : public eng::GameBehaviour, public ICommonPopup {
public:
    /// Closing at a screen change: OnHide.
    void CloseFromCommonUI() override { OnHide(); }
    /// Off: deactivates the popup (the end of its close animation, and every screen change).
    void OnHide();
};

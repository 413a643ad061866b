#pragma once
// The fever-result popup of the common UI. Only its close is here so far; the result and its
// claim come with the board's popups.
#include "platform/engine/GameBehaviour.h"
#include "shell/navigation/ICommonPopup.h"

class UIFeverCompletePopup : public eng::GameBehaviour, public ICommonPopup {
public:
    /// Closing at a screen change: Hide(false), through the close animation.
    void CloseFromCommonUI() override { Hide(false); }
    /// skipAnim: off at once (the object is deactivated); otherwise closing through the
    /// animator's "Close" trigger.
    void Hide(bool skipAnim);
};

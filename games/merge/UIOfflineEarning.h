#pragma once
// The offline-earnings popup of the common UI. Only its close is here so far; the earnings it
// offers come with the board's popups.
#include "platform/engine/GameBehaviour.h"
#include "shell/navigation/ICommonPopup.h"

class UIOfflineEarning : public eng::GameBehaviour, public ICommonPopup {
public:
    /// Closing at a screen change: Hide(true).
    void CloseFromCommonUI() override { Hide(true); }
    /// skipAnim: off at once (the object is deactivated); otherwise closing through the
    /// animator's "Close" trigger, whose animation ends the popup.
    void Hide(bool skipAnim);
};

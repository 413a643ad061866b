#pragma once
// Marks a popup as modal. The static count is the number of enabled modal panels at every
// moment: it rises before OnEnableAction and falls before OnDisableAction (also when the panel's
// object, a parent, or the panel is deactivated or destroyed while enabled), so a listener that
// asks IsAnyActive from inside the event already sees the new count. Both events carry the
// panel's object name. Main thread.
#include <string>

#include "platform/engine/core/Event.h"
#include "platform/engine/scene/GameBehaviour.h"

class ModalPanel : public eng::GameBehaviour {
public:
    using PanelEvent = eng::Event<const std::string&>;

    /// At least one modal panel is enabled.
    static bool IsAnyActive() { return S().panelCount > 0; }
    /// Number of enabled modal panels.
    static int PanelCount() { return S().panelCount; }
    /// Raised with the panel's object name after a panel is enabled.
    static PanelEvent& OnEnableAction() { return S().onEnable_; }
    /// Raised with the panel's object name after a panel is disabled.
    static PanelEvent& OnDisableAction() { return S().onDisable_; }

    void OnEnable() override;
    void OnDisable() override;

    /// Count 0 and no listeners.
    static void ResetStatics();

private:
    // State of the run (see eng::RunState).
    struct Statics {
        int panelCount = 0;
        PanelEvent onEnable_;
        PanelEvent onDisable_;
    };
    static Statics& S();
    bool counted_ = false;
};

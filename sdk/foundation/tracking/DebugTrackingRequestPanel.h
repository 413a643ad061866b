#pragma once
// The imitation of the platform's tracking prompt: the object "DebugTrackingRequestPanel" under
// the canvas root, found and hidden at TrackingManager::Init. Its buttons are wired only inside
// the engine's editor, so outside it the panel stays hidden and IsInitialized stays false.
// Main thread.
#include <functional>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Ref.h"

namespace Quorvin::SDK::Tracking::Utilities {

class DebugTrackingRequestPanel {
public:
    /// Name of the panel's object under the canvas root.
    static constexpr const char* kPanelName = "DebugTrackingRequestPanel";

    /// Logs "Initializing: DebugTrackingRequestPanel", finds the panel under the canvas root and
    /// hides it. A missing panel logs a warning and is skipped. Nothing when already initialised.
    static void Initialize(std::function<void(int)> authHandler);
    /// Logs "Activating debug tracking request panel" and shows the panel.
    static void Activate();
    /// Logs "Deactivating debug tracking request panel" and hides the panel.
    static void Deactivate();
    /// The panel found by Initialize, or none.
    static eng::SceneObject* Panel() { return S().panel_.Get(); }
    /// The panel's buttons were wired (only inside the editor).
    static bool IsInitialized() { return S().isInitialized_; }


private:
    // State of the run (see eng::RunState).
    struct Statics {
        eng::Ref<eng::SceneObject> panel_;
        bool isInitialized_ = false;
    };
    static Statics& S();
};

}  // namespace Quorvin::SDK::Tracking::Utilities

/*
 * Finds the prompt imitation in the canvas once, hides it and keeps a reference in run state,
 * through which Activate and Deactivate later show and hide it. Initialize has to come first,
 * because without a found panel those two only write their log line.
 */
#include "sdk/foundation/tracking/DebugTrackingRequestPanel.h"

#include "platform/engine/core/Log.h"
#include "sdk/foundation/components/CanvasUtils.h"
#include "platform/engine/core/RunState.h"

namespace Quorvin::SDK::Tracking::Utilities {
DebugTrackingRequestPanel::Statics& DebugTrackingRequestPanel::S() { return eng::RunState<Statics>(); }


void DebugTrackingRequestPanel::Initialize(std::function<void(int)>) {
    if (S().isInitialized_) return;
    eng::Log::Info("Initializing: DebugTrackingRequestPanel");
    eng::Transform* node = SDK::Utilities::CanvasUtils::FindInCanvas(kPanelName);
    if (!node) {
        eng::Log::Warning(std::string("DebugTrackingRequestPanel: no \"") + kPanelName +
                          "\" under the canvas root; the tracking prompt imitation is skipped");
        return;
    }
    // The lookup returns the transform, while visibility belongs to the scene object that owns it,
    // so the owner is what gets stored.
    S().panel_ = node->Owner();
    node->Owner()->SetActive(false);
    // The buttons that answer with the auth handler are wired inside the editor only.
}

void DebugTrackingRequestPanel::Activate() {
    eng::Log::Info("Activating debug tracking request panel");
    // The reference is resolved on each call, so a missing panel is skipped instead of
    // dereferenced.
    if (eng::SceneObject* panel = S().panel_.Get()) panel->SetActive(true);
}

void DebugTrackingRequestPanel::Deactivate() {
    eng::Log::Info("Deactivating debug tracking request panel");
    if (eng::SceneObject* panel = S().panel_.Get()) panel->SetActive(false);
}


}  // namespace Quorvin::SDK::Tracking::Utilities


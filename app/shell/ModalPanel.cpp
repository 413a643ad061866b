/*
 * Keeps a shared count of enabled panels and announces each change by object name, after the count
 * is updated.
 */
#include "app/shell/ModalPanel.h"

#include "platform/engine/SceneObject.h"

void ModalPanel::OnEnable() {
    ++panelCount;
    counted_ = true;
    onEnable_.Invoke(gameObject()->name());
}

void ModalPanel::OnDisable() {
    // A disable without a counted enable must not lower the count.
    if (!counted_) return;
    counted_ = false;
    --panelCount;
    onDisable_.Invoke(gameObject()->name());
}

void ModalPanel::ResetStatics() {
    panelCount = 0;
    onEnable_.Clear();
    onDisable_.Clear();
}

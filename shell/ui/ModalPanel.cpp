#include "shell/ui/ModalPanel.h"

#include "platform/engine/scene/SceneObject.h"

void ModalPanel::OnEnable() {
    ++panelCount;
    counted_ = true;
    onEnable_.Invoke(Owner()->Name());
}

void ModalPanel::OnDisable() {
    if (!counted_) return;
    counted_ = false;
    --panelCount;
    onDisable_.Invoke(Owner()->Name());
}

void ModalPanel::ResetStatics() {
    panelCount = 0;
    onEnable_.Clear();
    onDisable_.Clear();
}

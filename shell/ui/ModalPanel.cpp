/*
 * Counts enabled panels in state shared by all instances, while a flag on each panel pairs a
 * decrease with its earlier increase.
 */
#include "shell/ui/ModalPanel.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/RunState.h"
ModalPanel::Statics& ModalPanel::S() { return eng::RunState<Statics>(); }


void ModalPanel::OnEnable() {
    ++S().panelCount;
    counted_ = true;
    S().onEnable_.Invoke(Owner()->Name());
}

void ModalPanel::OnDisable() {
    // A disable without a counted enable changes nothing and raises no event.
    if (!counted_) return;
    counted_ = false;
    --S().panelCount;
    S().onDisable_.Invoke(Owner()->Name());
}

void ModalPanel::ResetStatics() {
    S().panelCount = 0;
    S().onEnable_.Clear();
    S().onDisable_.Clear();
}

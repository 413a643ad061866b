/*
 * Switches its object off from inside its own activation while the controller that claimed it is
 * in hide mode.
 */
#include "shell/ui/HideElement.h"

#include "shell/ui/HideElementsController.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"

void HideElement::OnEnable() {
    HideElementsController* c = controller_.Get();
    if (!c || !c->IsHideMode()) return;
    Owner()->SetActive(false);
    eng::Log::Warning("<<< Tried to activate object that should be hidden.");
}

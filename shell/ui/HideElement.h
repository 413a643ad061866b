#pragma once
// Marks an object that a HideElementsController hides in hide mode. Activated while its
// controller is in hide mode, it deactivates its object again at once and logs
// "<<< Tried to activate object that should be hidden.".
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

class HideElementsController;

class HideElement : public eng::GameBehaviour {
public:
    /// The controller that hid it (null: none).
    void SetControllerParent(HideElementsController* controller) { controller_ = controller; }
    HideElementsController* controller() const { return controller_.Get(); }

    void OnEnable() override;

private:
    eng::Ref<HideElementsController> controller_;
};

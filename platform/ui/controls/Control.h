#pragma once
// Base of the interactive controls: the interactable flag, combined with the canvas groups
// above the control.
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/ui/graphics/Graphic.h"

namespace eng {

class Control : public Behaviour {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    /// Interactable itself and under every canvas group above it.
    bool IsInteractable() const;
    /// Active in the hierarchy and enabled.
    bool IsActive() const { return IsActiveAndEnabled(); }

    /// The graphic that shows the control's state (optional).
    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }

protected:
    Control() = default;

private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
};

}  // namespace eng

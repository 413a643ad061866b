#pragma once
// Lets the back key press a button: while enabled, the button's click is on top of the
// back-key stack (so the back key presses the topmost enabled button that carries this, with
// the same effect as a tap, interactable or not); disabling takes it off again.
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class Button;
}

class AndroidBackHandler : public eng::GameBehaviour {
public:
    /// Takes the button of the same object.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    eng::Button* button() const { return button_.Get(); }

private:
    eng::Ref<eng::Button> button_;
    uint64_t token_ = 0;
};

/*
 * Ties a button's click to the back-key stack while the component is enabled.
 */
#include "shell/navigation/AndroidBackHandler.h"

#include "shell/navigation/AndroidBackListener.h"
#include "platform/ui/controls/Button.h"

void AndroidBackHandler::OnCreate() { button_ = GetComponent<eng::Button>(); }

void AndroidBackHandler::OnEnable() {
    eng::Ref<eng::Button> button = button_;
    // The handler holds the reference and resolves it at each press, so a press without a button
    // does nothing.
    token_ = AndroidBackListener::Add([button] {
        if (eng::Button* b = button.Get()) b->onClick.Invoke();
    });
}

void AndroidBackHandler::OnDisable() {
    AndroidBackListener::Remove(token_);
    // No entry has token 0, so a repeated disable removes nothing.
    token_ = 0;
}

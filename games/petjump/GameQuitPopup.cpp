/*
 * Holds a confirm and a cancel action while the popup is open; hiding counts as cancelling.
 */
#include "games/petjump/GameQuitPopup.h"

#include "platform/engine/SceneObject.h"

void GameQuitPopup::Show(Action confirm, Action cancel) {
    onConfirm = std::move(confirm);
    onCancel = std::move(cancel);
    Owner()->SetActive(true);
}

void GameQuitPopup::Show() {
    FlowFinalize();
    Owner()->SetActive(true);
}

void GameQuitPopup::Hide() {
    Owner()->SetActive(false);
    // The cancel action is taken out before both are forgotten and runs last, so it may call Show
    // again without its new actions being erased.
    Action cancel = std::move(onCancel);
    FlowFinalize();
    if (cancel) cancel();
}

void GameQuitPopup::FlowFinalize() {
    onConfirm = nullptr;
    onCancel = nullptr;
}

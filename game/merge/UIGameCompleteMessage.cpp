/*
 * Switches off the "ConfirmMessage" child as well, so that reactivating the popup does not bring
 * it back.
 */
#include "game/merge/UIGameCompleteMessage.h"

#include "platform/engine/SceneObject.h"
#include "sdk/foundation/GameUtilsLookup.h"

void UIGameCompleteMessage::Hide() {
    if (eng::SceneObject* confirm = Quorvin::SDK::Utilities::GameUtils::DeepChild(Owner(), "ConfirmMessage"))
        confirm->SetActive(false);
    Owner()->SetActive(false);
}

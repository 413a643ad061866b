/*
 * Closes the message together with its confirmation child, so a later activation does not start
 * with the confirmation open.
 */
#include "games/merge/UIGameCompleteMessage.h"

#include "platform/engine/SceneObject.h"
#include "sdk/foundation/utilities/GameUtilsLookup.h"

void UIGameCompleteMessage::Hide() {
    if (eng::SceneObject* confirm = Quorvin::SDK::Utilities::GameUtils::DeepChild(Owner(), "ConfirmMessage"))
        confirm->SetActive(false);
    Owner()->SetActive(false);
}

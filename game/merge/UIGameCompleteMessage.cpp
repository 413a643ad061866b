#include "game/merge/UIGameCompleteMessage.h"

#include "platform/engine/GameObject.h"
#include "sdk/foundation/GameUtilsLookup.h"

void UIGameCompleteMessage::Hide() {
    if (eng::GameObject* confirm = Quorvin::SDK::Utilities::GameUtils::DeepChild(gameObject(), "ConfirmMessage"))
        confirm->SetActive(false);
    gameObject()->SetActive(false);
}

/*
 * Closes the popup by deactivating its object rather than destroying it.
 */
#include "games/merge/UINoMoneyMessage.h"

#include "platform/engine/SceneObject.h"

void UINoMoneyMessage::OnHide() { Owner()->SetActive(false); }

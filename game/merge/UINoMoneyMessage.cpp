/*
 * Closes the message by switching off its whole game object.
 */
#include "game/merge/UINoMoneyMessage.h"

#include "platform/engine/GameObject.h"

void UINoMoneyMessage::OnHide() { gameObject()->SetActive(false); }

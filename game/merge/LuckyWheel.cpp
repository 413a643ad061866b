/*
 * Hides the wheel by switching off its whole game object.
 */
#include "game/merge/LuckyWheel.h"

#include "platform/engine/SceneObject.h"

void LuckyWheel::Hide() { gameObject()->SetActive(false); }

/*
 * Takes the wheel off screen by deactivating its owner object.
 */
#include "games/merge/LuckyWheel.h"

#include "platform/engine/SceneObject.h"

void LuckyWheel::Hide() { Owner()->SetActive(false); }

#include "game/merge/LuckyWheel.h"

#include "platform/engine/GameObject.h"

void LuckyWheel::Hide() { gameObject()->SetActive(false); }

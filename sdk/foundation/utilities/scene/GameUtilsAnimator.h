#pragma once
// GameUtils, animator helpers.
#include "platform/anim/Animator.h"

namespace Quorvin::SDK::Utilities::GameUtils {

/// Clears every trigger parameter of the animator's controller; other parameters stay.
void ResetAllTriggers(eng::Animator* animator);

}  // namespace Quorvin::SDK::Utilities::GameUtils

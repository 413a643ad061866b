#pragma once
// GameUtils, canvas-group switches.
#include "platform/ui/canvas/CanvasGroup.h"

namespace Quorvin::SDK::Utilities::GameUtils {

/// On: alpha 1, blocks pointer input, interactable; off: alpha 0, lets input through, not interactable.
void Enable(eng::CanvasGroup* group, bool isEnabled);
/// Alpha 1 or 0 only; blocking and interactivity stay.
void EnableAlpha(eng::CanvasGroup* group, bool isEnabled);
/// Enable of group with whether src blocks pointer input.
void EnableBy(eng::CanvasGroup* group, const eng::CanvasGroup* src);

}  // namespace Quorvin::SDK::Utilities::GameUtils

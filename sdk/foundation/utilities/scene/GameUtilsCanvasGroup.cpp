/*
 * Switches a canvas group on or off, either wholly or by alpha alone. EnableBy reads its state
 * from another group and passes it through Enable.
 */
#include "sdk/foundation/utilities/scene/GameUtilsCanvasGroup.h"

#include "sdk/foundation/components/Exceptions.h"

namespace Quorvin::SDK::Utilities::GameUtils {

void Enable(eng::CanvasGroup* group, bool isEnabled) {
    if (!group) throw NullReferenceException("Enable: the canvas group is none");
    group->SetAlpha(isEnabled ? 1.0f : 0.0f);
    group->SetBlocksRaycasts(isEnabled);
    group->SetInteractable(isEnabled);
}

void EnableAlpha(eng::CanvasGroup* group, bool isEnabled) {
    if (!group) throw NullReferenceException("EnableAlpha: the canvas group is none");
    group->SetAlpha(isEnabled ? 1.0f : 0.0f);
}

void EnableBy(eng::CanvasGroup* group, const eng::CanvasGroup* src) {
    if (!src) throw NullReferenceException("EnableBy: the source canvas group is none");
    // Only the blocking flag counts: a source at alpha 0 that still blocks turns the group fully
    // on.
    Enable(group, src->BlocksRaycasts());
}

}  // namespace Quorvin::SDK::Utilities::GameUtils

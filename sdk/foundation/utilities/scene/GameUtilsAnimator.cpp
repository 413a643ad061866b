/*
 * Walks the parameter list of an animator and resets by name those whose type is Trigger, raising
 * NullReferenceException first if the animator is null.
 */
#include "sdk/foundation/utilities/scene/GameUtilsAnimator.h"

#include "sdk/foundation/components/Exceptions.h"

namespace Quorvin::SDK::Utilities::GameUtils {

void ResetAllTriggers(eng::Animator* animator) {
    if (!animator) throw NullReferenceException("ResetAllTriggers: the animator is none");
    for (const eng::AnimatorControllerParameter& p : animator->Parameters())
        if (p.type == eng::AnimatorParameterType::Trigger) animator->ResetTrigger(p.name);
}

}  // namespace Quorvin::SDK::Utilities::GameUtils

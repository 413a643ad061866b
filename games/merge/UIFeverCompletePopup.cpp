#include "games/merge/UIFeverCompletePopup.h"

#include "platform/anim/Animator.h"
#include "platform/engine/SceneObject.h"

void UIFeverCompletePopup::Hide(bool skipAnim) {
    if (skipAnim) {
        Owner()->SetActive(false);
        return;
    }
    if (auto* animator = GetComponent<eng::Animator>()) animator->SetTrigger("Close");
}

/*
 * Claims and deactivates the marked objects below it, then releases and reactivates exactly those
 * it recorded, skipping any destroyed meanwhile.
 */
#include "shell/ui/HideElementsController.h"

#include "shell/ui/HideElement.h"

void HideElementsController::HideHiddenElements() {
    for (HideElement* element : Owner()->GetComponentsInChildren<HideElement>(true)) {
        element->SetControllerParent(this);
        element->Owner()->SetActive(false);
        hiddenObjects_.emplace_back(element->Owner());
    }
    isHideMode_ = true;
}

void HideElementsController::ShowHiddenElements() {
    for (auto& ref : hiddenObjects_) {
        eng::SceneObject* object = ref.Get();
        if (!object) continue;
        // Hide mode is still on during this loop, so the link is cut before SetActive; otherwise
        // the element's OnEnable would switch the object straight off again.
        if (auto* element = object->GetComponent<HideElement>()) element->SetControllerParent(nullptr);
        object->SetActive(true);
    }
    hiddenObjects_.clear();
    isHideMode_ = false;
}

std::vector<eng::SceneObject*> HideElementsController::hiddenObjects() const {
    std::vector<eng::SceneObject*> out;
    for (auto& ref : hiddenObjects_)
        if (auto* object = ref.Get()) out.push_back(object);
    return out;
}

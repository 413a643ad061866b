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
        eng::SceneObject* go = ref.Get();
        if (!go) continue;
        if (auto* element = go->GetComponent<HideElement>()) element->SetControllerParent(nullptr);
        go->SetActive(true);
    }
    hiddenObjects_.clear();
    isHideMode_ = false;
}

std::vector<eng::SceneObject*> HideElementsController::hiddenObjects() const {
    std::vector<eng::SceneObject*> out;
    for (auto& ref : hiddenObjects_)
        if (auto* go = ref.Get()) out.push_back(go);
    return out;
}

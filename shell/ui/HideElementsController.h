#pragma once
// A hide mode: HideHiddenElements switches off every HideElement below the controller and keeps
// them off (a marked object activated meanwhile switches itself off again) until
// ShowHiddenElements switches them back on. Main thread.
#include <vector>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

class HideElementsController : public eng::GameBehaviour {
public:
    /// Deactivates every HideElement's object below (inactive ones included, depth-first),
    /// records them and enters hide mode.
    void HideHiddenElements();
    /// Reactivates the recorded objects in order, releases them and leaves hide mode.
    void ShowHiddenElements();
    bool IsHideMode() const { return isHideMode_; }
    /// The objects hidden by the last HideHiddenElements that still exist.
    std::vector<eng::SceneObject*> hiddenObjects() const;

private:
    std::vector<eng::Ref<eng::SceneObject>> hiddenObjects_;
    bool isHideMode_ = false;
};

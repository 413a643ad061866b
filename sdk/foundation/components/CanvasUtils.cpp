/*
 * Keeps one canvas root in per-run state and resolves UI objects beneath it. The lookups call Init
 * first, which searches for the default name only while there is no root, so an earlier SetCanvas
 * is kept.
 */
#include "sdk/foundation/components/CanvasUtils.h"

#include "platform/engine/core/Log.h"
#include "sdk/foundation/dispatch/EntityUtils.h"
#include "sdk/foundation/components/Exceptions.h"
#include "platform/engine/core/RunState.h"

namespace Quorvin::SDK::Utilities {
CanvasUtils::Statics& CanvasUtils::S() { return eng::RunState<Statics>(); }



void CanvasUtils::SetCanvas(const std::string& name) {
    eng::Log::Info("Initializing CanvasUtils");
    eng::SceneObject* found = eng::SceneObject::Find(name);
    if (!found) {
        // Returning here leaves an earlier root in use.
        eng::Log::Error("CanvasUtils Couldn't find object: " + name);
        return;
    }
    S().canvas_ = found->GetTransform();
}

void CanvasUtils::Init() {
    if (!S().canvas_) SetCanvas(DEFAULT_CANVAS_NAME);
}

eng::Transform* CanvasUtils::GetCanvas() {
    Init();
    return S().canvas_.Get();
}

eng::Transform* CanvasUtils::FindInCanvas(const std::string& targetName) {
    Init();
    return EntityUtils::GetDeepChild(S().canvas_.Get(), targetName);
}

eng::SceneObject* CanvasUtils::FindEntityInCanvas(const std::string& targetName) {
    eng::Transform* found = FindInCanvas(targetName);
    if (!found) throw NullReferenceException("FindEntityInCanvas: no object '" + targetName + "' in the canvas");
    return found->Owner();
}

// Does not call Init, so without a root the product runs over every ancestor.
eng::Vector3 CanvasUtils::LossyScaleInCanvas(eng::Transform* node) { return LossyScaleBelow(node, S().canvas_.Get()); }

eng::Vector3 CanvasUtils::LossyScaleBelow(eng::Transform* node, eng::Transform* root) {
    if (!node) throw NullReferenceException("LossyScaleInCanvas: the node is none");
    eng::Vector3 scale(1, 1, 1);
    // The root's own scale is left out: node 2, parent 0.5 and root 3 give 1. A root that is not
    // an ancestor never stops the walk.
    for (eng::Transform* t = node; t && t != root; t = t->Parent()) scale = eng::Vector3::Scale(scale, t->LocalScale());
    return scale;
}


}  // namespace Quorvin::SDK::Utilities

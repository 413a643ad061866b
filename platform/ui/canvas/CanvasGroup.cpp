/*
 * Works out the alpha and interaction state an object gets from the canvas groups on it and above
 * it. The walk in ForEachGroup ends at the top of the hierarchy, after an object whose group
 * ignores its parents, or when the lambda returns false. An object with no enabled groups, or a
 * null one, yields the starting values: alpha 1 and both flags true.
 */
#include "platform/ui/canvas/CanvasGroup.h"

#include "platform/engine/scene/SceneObject.h"

namespace eng {

namespace {

// Visits the enabled groups from the object upwards until one ignores its parents.
template <class F> void ForEachGroup(const SceneObject* object, F&& fn) {
    for (Transform* t = object ? object->GetTransform() : nullptr; t; t = t->Parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->Owner()->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!fn(*g)) return;
            if (g->IgnoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject* object) {
    float a = 1.f;
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.Alpha(); return true; });
    return a;
}

bool CanvasGroup::IsInteractable(const SceneObject* object) {
    bool ok = true;
    // The first false settles the result, so returning it ends the walk.
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = g.Interactable(); return ok; });
    return ok;
}

bool CanvasGroup::BlocksRaycasts(const SceneObject* object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = g.BlocksRaycasts(); return ok; });
    return ok;
}

}  // namespace eng

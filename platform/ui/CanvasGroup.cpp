/*
 * Folds the settings of the canvas groups on an object and its ancestors into one answer. The
 * queries pass ForEachGroup a lambda that updates the result and returns whether to go on: alpha
 * keeps multiplying to the end of the walk, while the two flags stop at the first false.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/SceneObject.h"

namespace eng {

namespace {

// Visits the enabled groups from the object upwards until one ignores its parents.
template <class F> void ForEachGroup(const SceneObject* go, F&& fn) {
    for (Transform* t = go ? go->GetTransform() : nullptr; t; t = t->Parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->Owner()->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!fn(*g)) return;
            // Noted rather than acted on, so further groups on the same object still count before
            // the climb ends.
            if (g->IgnoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject* go) {
    float a = 1.f;
    ForEachGroup(go, [&](const CanvasGroup& g) { a *= g.Alpha(); return true; });
    return a;
}

bool CanvasGroup::IsInteractable(const SceneObject* go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { ok = g.Interactable(); return ok; });
    return ok;
}

bool CanvasGroup::BlocksRaycasts(const SceneObject* go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { ok = g.BlocksRaycasts(); return ok; });
    return ok;
}

}  // namespace eng

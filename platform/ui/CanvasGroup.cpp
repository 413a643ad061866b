#include "platform/ui/CanvasGroup.h"

#include "platform/engine/SceneObject.h"

namespace eng {

namespace {

// Visits the enabled groups from the object upwards until one ignores its parents.
template <class F> void ForEachGroup(const SceneObject* go, F&& fn) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!fn(*g)) return;
            if (g->ignoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject* go) {
    float a = 1.f;
    ForEachGroup(go, [&](const CanvasGroup& g) { a *= g.alpha(); return true; });
    return a;
}

bool CanvasGroup::IsInteractable(const SceneObject* go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { ok = g.interactable(); return ok; });
    return ok;
}

bool CanvasGroup::BlocksRaycasts(const SceneObject* go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { ok = g.blocksRaycasts(); return ok; });
    return ok;
}

}  // namespace eng

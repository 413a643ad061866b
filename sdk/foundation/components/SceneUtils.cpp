/*
 * Looks up root objects by name. The active-scene lookups forward to GameUtils, while the
 * all-scenes one builds a lazy walk that fetches one scene's roots at a time and filters them as
 * the caller advances.
 */
#include "sdk/foundation/components/SceneUtils.h"

#include <memory>

#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace Quorvin::SDK::Utilities::SceneUtils {

eng::SceneObject* FindRootObject(const std::string& name) { return GameUtils::FindRootObject(name); }

LazySequence<eng::SceneObject*> FindRootObjects(const std::string& name) { return GameUtils::FindRootObjects(name); }

LazySequence<eng::SceneObject*> FindRootObjectsAllScenes(const std::string& name) {
    // The name is captured by value because the factory can outlive the caller's string.
    return LazySequence<eng::SceneObject*>([name]() -> LazySequence<eng::SceneObject*>::Generator {
        struct State {
            int scene = 0;
            std::vector<eng::Ref<eng::SceneObject>> roots;
            size_t next = 0;
        };
        // Each walk has its own State; shared ownership lets copies of the generator advance the
        // same position.
        auto state = std::make_shared<State>();
        return [state, name]() -> std::optional<eng::SceneObject*> {
            while (true) {
                while (state->next < state->roots.size()) {
                    // An object destroyed since the roots were taken gives none here and is
                    // skipped.
                    eng::SceneObject* object = state->roots[state->next++].Get();
                    if (object && object->Name() == name) return object;
                }
                if (state->scene >= eng::SceneManager::SceneCount()) return std::nullopt;
                state->roots.clear();
                state->next = 0;
                if (eng::Scene* s = eng::SceneManager::GetSceneAt(state->scene))
                    for (eng::SceneObject* r : s->GetRootSceneObjects()) state->roots.emplace_back(r);
                // Moving on even when the scene was none or had no roots keeps the loop from
                // repeating it.
                ++state->scene;
            }
        };
    });
}

}  // namespace Quorvin::SDK::Utilities::SceneUtils

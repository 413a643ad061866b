/*
 * Finds root objects by name. Two lookups forward to GameUtils, while the search over all scenes
 * is a lazy sequence that loads the roots of one scene at a time as the caller pulls results.
 */
#include "sdk/foundation/SceneUtils.h"

#include <memory>

#include "sdk/foundation/GameUtilsLookup.h"

namespace Quorvin::SDK::Utilities::SceneUtils {

eng::GameObject* FindRootObject(const std::string& name) { return GameUtils::FindRootObject(name); }

LazySequence<eng::GameObject*> FindRootObjects(const std::string& name) { return GameUtils::FindRootObjects(name); }

LazySequence<eng::GameObject*> FindRootObjectsAllScenes(const std::string& name) {
    // The name is captured by value because the sequence can be walked after the caller's string
    // is gone.
    return LazySequence<eng::GameObject*>([name]() -> LazySequence<eng::GameObject*>::Generator {
        struct State {
            int scene = 0;
            std::vector<eng::Ref<eng::GameObject>> roots;
            size_t next = 0;
        };
        // Copies of the generator share this position.
        auto state = std::make_shared<State>();
        return [state, name]() -> std::optional<eng::GameObject*> {
            while (true) {
                while (state->next < state->roots.size()) {
                    // An object destroyed between two pulls reads as none here and is passed over.
                    eng::GameObject* go = state->roots[state->next++].Get();
                    if (go && go->name() == name) return go;
                }
                if (state->scene >= eng::SceneManager::sceneCount()) return std::nullopt;
                state->roots.clear();
                state->next = 0;
                if (eng::Scene* s = eng::SceneManager::GetSceneAt(state->scene))
                    for (eng::GameObject* r : s->GetRootGameObjects()) state->roots.emplace_back(r);
                ++state->scene;
            }
        };
    });
}

}  // namespace Quorvin::SDK::Utilities::SceneUtils

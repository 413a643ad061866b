#pragma once
// Root objects by name and components by type over the loaded scenes, as lazy sequences that
// can be walked again (each walk starts afresh). Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "sdk/foundation/components/LazySequence.h"

namespace Quorvin::SDK::Utilities::SceneUtils {

/// The first root object of the active scene, in root order, whose name matches, or none.
eng::SceneObject* FindRootObject(const std::string& name);
/// The active scene's root objects with that name, in root order; the root list is taken when a
/// walk begins.
LazySequence<eng::SceneObject*> FindRootObjects(const std::string& name);
/// The root objects with that name in every loaded scene, by scene index (the scene count is
/// read again before each scene), in root order.
LazySequence<eng::SceneObject*> FindRootObjectsAllScenes(const std::string& name);

/// Every component T in all loaded scenes: by scene index, each root in order, the components of
/// the root and its descendants in the engine's order; inactive objects when includeInactive.
template <class T>
LazySequence<T*> FindByTypeAllScenes(bool includeInactive) {
    return LazySequence<T*>([includeInactive]() -> typename LazySequence<T*>::Generator {
        struct State {
            int scene = 0;
            std::vector<eng::Ref<eng::SceneObject>> roots;
            size_t root = 0;
            std::vector<eng::Ref<T>> found;
            size_t next = 0;
        };
        auto state = std::make_shared<State>();
        return [state, includeInactive]() -> std::optional<T*> {
            while (true) {
                while (state->next < state->found.size())
                    if (T* t = state->found[state->next++].Get()) return t;
                if (state->root < state->roots.size()) {
                    state->found.clear();
                    state->next = 0;
                    if (eng::SceneObject* object = state->roots[state->root++].Get())
                        for (T* t : object->GetComponentsInChildren<T>(includeInactive)) state->found.emplace_back(t);
                    continue;
                }
                if (state->scene >= eng::SceneManager::SceneCount()) return std::nullopt;
                state->roots.clear();
                state->root = 0;
                if (eng::Scene* s = eng::SceneManager::GetSceneAt(state->scene))
                    for (eng::SceneObject* r : s->GetRootSceneObjects()) state->roots.emplace_back(r);
                ++state->scene;
            }
        };
    });
}

}  // namespace Quorvin::SDK::Utilities::SceneUtils

/*
 * Keeps the registry of scene builders and offers static access to the scenes of the current
 * engine. Loading, unloading and the active scene are delegated to that engine, while moving root
 * objects between scenes is done here. A LoadOperation collects callbacks until Complete runs
 * them.
 */
#include "platform/engine/scene/SceneManager.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/core/Log.h"

namespace eng {
namespace {
std::map<std::string, SceneManager::Builder>& Registry() {
    // The content's scene builders, registered once, the same in every run.
    static std::map<std::string, SceneManager::Builder> registry;
    return registry;
}
}  // namespace

// A callback added after completion runs at once, so a late subscriber misses nothing.
void LoadOperation::OnCompleted(std::function<void(LoadOperation&)> fn) {
    if (done_)
        fn(*this);
    else
        completed_.push_back(std::move(fn));
}

void LoadOperation::Complete() {
    // Set before the callbacks run, so that one which calls OnCompleted again is served
    // immediately instead of joining a list that is no longer read.
    done_ = true;
    auto callbacks = std::move(completed_);
    completed_.clear();
    for (auto& fn : callbacks) Engine::Guard("scene operation completed", nullptr, [&] { fn(*this); });
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }

bool SceneManager::IsSceneRegistered(const std::string& name) { return Registry().count(name) > 0; }

// An unknown name gives an empty builder, which must be tested before it is called.
SceneManager::Builder SceneManager::BuilderOf(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? Builder() : it->second;
}

std::shared_ptr<LoadOperation> SceneManager::LoadSceneAsync(const std::string& name, SceneLoadMode mode) {
    return Engine::Current().RequestLoad(name, mode);
}

std::shared_ptr<LoadOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    Engine& e = Engine::Current();
    return e.RequestUnload(e.FindScene(name));
}

Scene* SceneManager::GetSceneByName(const std::string& name) { return Engine::Current().FindScene(name); }

Scene* SceneManager::GetActiveScene() { return Engine::Current().ActiveScene(); }

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->IsLoaded()) return false;
    Engine::Current().SetActiveScene(scene);
    return true;
}

// The last entry of the engine's list is left out here and in GetSceneAt: with three entries the
// count is 2 and the valid indices are 0 and 1.
int SceneManager::SceneCount() { return static_cast<int>(Engine::Current().LoadedScenes().size()) - 1; }

Scene* SceneManager::GetSceneAt(int index) {
    auto scenes = Engine::Current().LoadedScenes();
    if (index < 0 || index >= static_cast<int>(scenes.size()) - 1) return nullptr;
    return scenes[static_cast<size_t>(index)];
}

// Returns the engine's whole list, including the last entry that SceneCount leaves out, and an
// empty list when there is no engine.
std::vector<Scene*> SceneManager::LoadedScenes() {
    Engine* e = Engine::TryCurrent();
    return e ? e->LoadedScenes() : std::vector<Scene*>{};
}

void SceneManager::MoveSceneObjectToScene(SceneObject* object, Scene* scene) {
    if (!object || !scene || object->GetTransform()->Parent()) {
        Log::Error("Only root objects can be moved to another scene");
        return;
    }
    // Erasing first keeps the object in one list only; a move to its current scene just puts it
    // last among the roots.
    if (object->scene_) std::erase(object->scene_->roots_, object);
    scene->roots_.push_back(object);
    object->SetSceneRecursive(scene);
    // No parent changes in a move, so the hierarchy change is counted explicitly.
    Transform::CountHierarchyChange();
}

void SceneManager::KeepAcrossScenes(SceneObject* object) {
    if (!object) return;
    // Checked here as well, so that a child object gets this warning rather than the error of the
    // general move.
    if (object->GetTransform()->Parent()) {
        Log::Warning("KeepAcrossScenes only works for root objects");
        return;
    }
    MoveSceneObjectToScene(object, Engine::Current().PersistentScene());
}

Event<Scene*, SceneLoadMode>& SceneManager::SceneLoaded() { return Engine::Current().SceneLoaded(); }
Event<Scene*>& SceneManager::SceneUnloaded() { return Engine::Current().SceneUnloaded(); }

}  // namespace eng

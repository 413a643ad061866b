#pragma once
// Scene registry and loading. Scenes are built by registered builders; a load requested in one
// frame builds at the start of the next one (every OnCreate/OnEnable of the new scene runs before
// any of its Starts), then completes its operation.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Event.h"
#include "platform/engine/scene/Scene.h"

namespace eng {

enum class SceneLoadMode { Single, Additive };

/// The progress of a scene load or unload.
class LoadOperation {
public:
    bool IsDone() const { return done_; }
    float Progress() const { return done_ ? 1.0f : 0.0f; }
    /// Runs when the operation completes (at once when added after).
    void OnCompleted(std::function<void(LoadOperation&)> fn);

private:
    friend class Engine;
    friend class SceneManager;
    void Complete();
    bool done_ = false;
    std::vector<std::function<void(LoadOperation&)>> completed_;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    /// Registers (or replaces) the builder of a scene name. The registry outlives engines.
    static void RegisterScene(const std::string& name, Builder builder);
    static bool IsSceneRegistered(const std::string& name);
    /// The builder of a registered scene, or an empty function.
    static Builder BuilderOf(const std::string& name);

    /// Starts loading; a name without a builder logs an error and returns null.
    static std::shared_ptr<LoadOperation> LoadSceneAsync(const std::string& name,
                                                          SceneLoadMode mode = SceneLoadMode::Additive);
    /// Destroys the scene's objects; returns null when it is not loaded.
    static std::shared_ptr<LoadOperation> UnloadSceneAsync(const std::string& name);

    static Scene* GetSceneByName(const std::string& name);
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static int SceneCount();
    static Scene* GetSceneAt(int index);
    /// Loaded scenes in load order, the persistent one last.
    static std::vector<Scene*> LoadedScenes();
    /// Moves a root object to the persistent scene.
    static void KeepAcrossScenes(SceneObject* object);
    static void MoveSceneObjectToScene(SceneObject* object, Scene* scene);

    static Event<Scene*, SceneLoadMode>& SceneLoaded();
    static Event<Scene*>& SceneUnloaded();
};

}  // namespace eng

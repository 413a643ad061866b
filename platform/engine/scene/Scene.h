/*
 * Stores a scene's state behind read-only accessors, leaving changes to the engine classes named
 * as friends.
 */
#pragma once
// A loaded scene: its name and its root objects in order.
#include <string>
#include <vector>

namespace eng {

class SceneObject;

class Scene {
public:
    explicit Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    const std::string& Name() const { return name_; }
    int GetHandle() const { return handle_; }
    bool IsLoaded() const { return loaded_; }
    int RootCount() const { return static_cast<int>(roots_.size()); }
    const std::vector<SceneObject*>& GetRootSceneObjects() const { return roots_; }

private:
    friend class Engine;
    friend class SceneObject;
    friend class Transform;
    friend class SceneManager;
    std::string name_;
    int handle_;
    bool loaded_ = false;
    // Plain pointers, not owning ones. A move between scenes erases the object from the old list
    // before adding it to the new.
    std::vector<SceneObject*> roots_;
};

}  // namespace eng

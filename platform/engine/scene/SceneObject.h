#pragma once
// A node of a scene: name, tag, layer, active flag, its transform and its components.
// Components are searched on the object, in children (pre-order, siblings in order) and in
// parents; interfaces work too.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Object.h"
#include "platform/engine/scene/Transform.h"

namespace eng {

class Scene;

class SceneObject final : public Object {
public:
    /// Creates an active object under a parent, or as a root of the scene being built or the
    /// active scene.
    static SceneObject* Create(const std::string& name = "SceneObject", Transform* parent = nullptr);
    ~SceneObject() override;

    std::string Name() const override { return name_; }
    void SetName(const std::string& n) { name_ = n; }
    const std::string& Tag() const { return tag_; }
    void SetTag(const std::string& t) { tag_ = t; }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int Layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    /// Runs OnEnable/OnDisable of this object and its descendants at once when their
    /// effective state changes (and OnCreate on first activation).
    void SetActive(bool value);
    bool ActiveSelf() const { return activeSelf_; }
    /// Advances whenever an object's own active flag changes (caches of what is active).
    static uint64_t ActivityChangeCount();
    /// Advances whenever an object is made or gains a component (caches of what the objects hold).
    static uint64_t CompositionChangeCount();
    bool ActiveInHierarchy() const;

    Transform* GetTransform() const { return transform_; }
    Scene* GetScene() const { return scene_; }

    /// Adds a component. Outside a build its OnCreate and OnEnable run at once.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        if constexpr (std::is_base_of_v<Transform, T>) {
            auto owned = std::make_unique<T>(std::forward<A>(args)...);
            T* raw = owned.get();
            ReplaceTransform(std::move(owned));
            return raw;
        } else {
            auto owned = std::make_unique<T>(std::forward<A>(args)...);
            T* raw = owned.get();
            Attach(std::move(owned));
            return raw;
        }
    }

    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> bool TryGetComponent(T*& out) const { return (out = GetComponent<T>()) != nullptr; }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Visit(includeInactive, [&](const SceneObject& object) {
            found = object.GetComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Visit(includeInactive, [&](const SceneObject& object) {
            for (auto& c : object.components_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            return false;
        });
        return out;
    }
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* object = this; object; object = object->Parent())
            if (includeInactive || object->ActiveInHierarchy())
                if (T* t = object->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const SceneObject* object = this; object; object = object->Parent())
            if (includeInactive || object->ActiveInHierarchy())
                for (T* t : object->GetComponents<T>()) out.push_back(t);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    /// The first active object of that name in the loaded scenes (pre-order over roots).
    static SceneObject* Find(const std::string& name);
    /// The first active object with that tag.
    static SceneObject* FindWithTag(const std::string& tag);
    /// Objects of the loaded scenes holding a component of the type.
    template <class T> static T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        VisitAll(includeInactive, [&](const SceneObject& object) {
            found = object.GetComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        VisitAll(includeInactive, [&](const SceneObject& object) {
            for (T* t : object.GetComponents<T>()) out.push_back(t);
            return false;
        });
        return out;
    }

    /// Pre-order visit of this object and its descendants; stops when fn returns true.
    template <class F> bool Visit(bool includeInactive, F&& fn) const {
        if (!includeInactive && !ActiveInHierarchy()) return false;
        if (fn(*this)) return true;
        for (int i = 0; i < transform_->ChildCount(); ++i)
            if (transform_->GetChild(i)->Owner()->Visit(includeInactive, fn)) return true;
        return false;
    }
    /// Pre-order visit of every loaded scene's roots in order.
    template <class F> static void VisitAll(bool includeInactive, F&& fn);

private:
    friend class Engine;
    friend class Transform;
    friend class SceneManager;
    SceneObject(const std::string& name, bool rect);
    SceneObject* Parent() const;
    void Attach(std::unique_ptr<Component> c);
    void ReplaceTransform(std::unique_ptr<Transform> t);
    void SetSceneRecursive(Scene* s);
    void PropagateActive(bool wasActive);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng

#include "platform/engine/scene/SceneManager.h"

template <class F> void eng::SceneObject::VisitAll(bool includeInactive, F&& fn) {
    for (Scene* s : SceneManager::LoadedScenes())
        for (SceneObject* root : s->GetRootSceneObjects())
            if (root->Visit(includeInactive, fn)) return;
}

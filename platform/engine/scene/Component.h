#pragma once
// Components live on a game object, in insertion order. Behaviour adds the enabled flag and the
// lifecycle hooks; the engine calls them in this order for each behaviour:
//   OnCreate (once, when its object is first active) -> OnEnable (each time it becomes active and
//   enabled) -> Start (once, before its first Update) -> per frame PhysicsUpdate / Update /
//   AfterUpdate (GameBehaviour) -> OnDisable (each time it stops being active and enabled) ->
//   OnDestroy (once, if OnCreate ran).
// Hooks are empty virtuals: an override never calls its base.
#include <functional>
#include <string>

#include "platform/engine/scene/Object.h"

namespace eng {

class SceneObject;
class Transform;

class Component;

/// Calls fn with each component of the object, then (deep) of its children or its parents, until
/// fn returns true. Active objects only unless includeInactive.
enum class SearchScope { Self, Children, Parents };
void VisitComponents(const SceneObject* object, SearchScope scope, bool includeInactive,
                     const std::function<bool(Component*)>& fn);

/// What a component is to the UI's hot walks (hit tests, canvas lookups), set by its class's
/// constructor so that they tell components apart without a cast.
enum class ComponentRole : unsigned char { Other, RectTransform, Graphic, Canvas, CanvasGroup, RectMask };

class Component : public Object {
public:
    SceneObject* Owner() const { return owner_; }
    ComponentRole Role() const { return role_; }
    Transform* GetTransform() const;
    std::string Name() const override;
    const std::string& Tag() const;
    bool CompareTag(const std::string& t) const;
    /// A short text about the component's state for the scene dump (empty: nothing to add).
    virtual std::string DumpNote() const { return {}; }

    template <class T> T* GetComponent() const { return Find<T>(SearchScope::Self, true); }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        return Find<T>(SearchScope::Children, includeInactive);
    }
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        return Find<T>(SearchScope::Parents, includeInactive);
    }

protected:
    Component() = default;
    explicit Component(ComponentRole role) : role_(role) {}

private:
    friend class SceneObject;
    friend class Engine;
    template <class T> T* Find(SearchScope scope, bool includeInactive) const {
        T* found = nullptr;
        VisitComponents(owner_, scope, includeInactive, [&](Component* c) {
            found = dynamic_cast<T*>(c);
            return found != nullptr;
        });
        return found;
    }
    SceneObject* owner_ = nullptr;
    ComponentRole role_ = ComponentRole::Other;
};

class Behaviour : public Component {
public:
    bool Enabled() const { return enabled_; }
    /// Runs OnEnable/OnDisable at once when the effective state changes.
    void SetEnabled(bool value);
    /// Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    /// Advances whenever a behaviour's enabled flag changes (caches of lookups compare it).
    static uint64_t EnabledChangeCount();

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    Behaviour() = default;
    explicit Behaviour(ComponentRole role) : Component(role) {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class GameBehaviour;
    bool enabled_ = true;
    bool constructed_ = false;  // false while its scene or template is still being built
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    size_t updateSlot_ = static_cast<size_t>(-1);  // index in the engine's behaviour list
};

}  // namespace eng

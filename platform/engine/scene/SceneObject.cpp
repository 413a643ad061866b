/*
 * Builds scene objects, hands their ownership to the engine, and runs activation changes down the
 * tree. Each new object is linked either into its parent's children or into a scene's root list,
 * which the searches then walk. Two counters shared by all objects let caches notice changes by
 * comparing numbers.
 */
#include "platform/engine/scene/SceneObject.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Scene.h"

namespace eng {
namespace {
// Only compared: caches note the count they were built at.
uint64_t g_activityChanges = 0;
uint64_t g_compositionChanges = 0;
}

uint64_t SceneObject::ActivityChangeCount() { return g_activityChanges; }

uint64_t SceneObject::CompositionChangeCount() { return g_compositionChanges; }

// The transform goes in first, and ReplaceTransform relies on finding it in slot 0.
SceneObject::SceneObject(const std::string& name, bool /*rect*/) : name_(name) {
    auto t = std::make_unique<Transform>();
    t->owner_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(const std::string& name, Transform* parent) {
    Engine& e = Engine::Current();
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(name, false));
    SceneObject* object = owned.get();
    e.RegisterSceneObject(std::move(owned));
    ++g_compositionChanges;
    if (parent) {
        object->scene_ = parent->Owner()->scene_;
        parent->children_.push_back(object->transform_);
        object->transform_->parent_ = parent;
    } else {
        Scene* s = e.BuildTarget();
        if (!s) s = e.ActiveScene();
        object->scene_ = s;
        s->roots_.push_back(object);
    }
    return object;
}


SceneObject* SceneObject::Parent() const {
    Transform* p = transform_->Parent();
    return p ? p->Owner() : nullptr;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* object = this; object; object = object->Parent())
        if (!object->activeSelf_) return false;
    return true;
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Owner and list are set before the engine is told, so code it runs can find the component.
    raw->owner_ = this;
    components_.push_back(std::move(c));
    ++g_compositionChanges;
    Engine::Current().OnComponentAdded(raw);
}

void SceneObject::ReplaceTransform(std::unique_ptr<Transform> t) {
    t->owner_ = this;
    // The old transform must outlive TakeOver, which reads it; writing slot 0 then destroys it, so
    // pointers to it from outside the hierarchy go stale.
    t->TakeOver(*transform_);
    transform_ = t.get();
    components_[0] = std::move(t);
    ++g_compositionChanges;
}

void SceneObject::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (Transform* c : transform_->children_) c->Owner()->SetSceneRecursive(s);
}

void SceneObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    bool was = ActiveInHierarchy();
    activeSelf_ = value;
    ++g_activityChanges;
    // Under an inactive parent the flag flips and the counter advances, but the effective state
    // stays false, so no callbacks run.
    if (was != ActiveInHierarchy()) PropagateActive(was);
}

void SceneObject::PropagateActive(bool wasActive) {
    Engine& e = Engine::Current();
    bool now = !wasActive;
    // Collected first because a callback may add components and reallocate components_.
    std::vector<Behaviour*> behaviours;
    for (auto& c : components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.push_back(b);
    for (Behaviour* b : behaviours) {
        if (!b->constructed_) continue;
        if (now) {
            e.BehaviourActivated(b);
        } else {
            e.BehaviourDeactivated(b);
            if (auto* mb = dynamic_cast<GameBehaviour*>(b)) e.StopTasksOf(mb);
        }
    }
    std::vector<Transform*> children = transform_->children_;
    for (Transform* child : children) {
        SceneObject* object = child->Owner();
        // Callbacks may have moved the child away since the copy was made. A child whose own flag
        // is off was inactive before and stays so, and its whole subtree with it.
        if (object->transform_->parent_ != transform_ || !object->activeSelf_) continue;
        // A callback may also have switched an ancestor back, so descend only if the child really
        // has the new state.
        if (object->ActiveInHierarchy() == now) object->PropagateActive(wasActive);
    }
}

SceneObject* SceneObject::Find(const std::string& name) {
    SceneObject* found = nullptr;
    VisitAll(false, [&](const SceneObject& object) {
        if (object.name_ == name) found = const_cast<SceneObject*>(&object);
        return found != nullptr;
    });
    return found;
}

SceneObject* SceneObject::FindWithTag(const std::string& tag) {
    SceneObject* found = nullptr;
    VisitAll(false, [&](const SceneObject& object) {
        if (object.tag_ == tag) found = const_cast<SceneObject*>(&object);
        return found != nullptr;
    });
    return found;
}

}  // namespace eng

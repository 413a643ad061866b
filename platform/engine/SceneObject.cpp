/*
 * Builds the tree of scene objects and keeps active state in step with it. Create hands ownership
 * to the engine and links the object by raw pointers, either under a parent or among a scene's
 * roots. SetActive changes one object's own flag; when that alters its state in the hierarchy,
 * PropagateActive carries the change to its behaviours and children through the engine's
 * activation calls.
 */
#include "platform/engine/SceneObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameBehaviour.h"
#include "platform/engine/Scene.h"

namespace eng {
namespace {
uint64_t g_activityChanges = 0;
}

uint64_t SceneObject::ActivityChangeCount() { return g_activityChanges; }

SceneObject::SceneObject(const std::string& name, bool /*rect*/) : name_(name) {
    // The transform sits at index 0 of components_, where ReplaceTransform expects it.
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(const std::string& name, Transform* parent) {
    Engine& e = Engine::Current();
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(name, false));
    SceneObject* go = owned.get();
    e.RegisterSceneObject(std::move(owned));
    if (parent) {
        go->scene_ = parent->Owner()->scene_;
        parent->children_.push_back(go->transform_);
        go->transform_->parent_ = parent;
    } else {
        // During a build, parentless objects go to the scene being built, otherwise to the active
        // one.
        Scene* s = e.BuildTarget();
        if (!s) s = e.ActiveScene();
        go->scene_ = s;
        s->roots_.push_back(go);
    }
    return go;
}


SceneObject* SceneObject::Parent() const {
    Transform* p = transform_->Parent();
    return p ? p->Owner() : nullptr;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* go = this; go; go = go->Parent())
        if (!go->activeSelf_) return false;
    return true;
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    Engine::Current().OnComponentAdded(raw);
}

void SceneObject::ReplaceTransform(std::unique_ptr<Transform> t) {
    t->gameObject_ = this;
    // The old transform's state must be taken over first, because the assignment to components_[0]
    // destroys it.
    t->TakeOver(*transform_);
    transform_ = t.get();
    components_[0] = std::move(t);
}

void SceneObject::SetSceneRecursive(Scene* s) {
    // Only scene_ changes; the scenes' roots_ lists are not touched.
    scene_ = s;
    for (Transform* c : transform_->children_) c->Owner()->SetSceneRecursive(s);
}

void SceneObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    bool was = ActiveInHierarchy();
    activeSelf_ = value;
    ++g_activityChanges;
    // Under an inactive parent both values are false, so the flag changes without callbacks.
    if (was != ActiveInHierarchy()) PropagateActive(was);
}

void SceneObject::PropagateActive(bool wasActive) {
    Engine& e = Engine::Current();
    bool now = !wasActive;
    // Gathered first, because a callback may attach components and so grow components_.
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
        SceneObject* go = child->Owner();
        // Callbacks may have moved a child elsewhere, and a child switched off itself is inactive
        // whatever its parent does.
        if (go->transform_->parent_ != transform_ || !go->activeSelf_) continue;
        if (go->ActiveInHierarchy() == now) go->PropagateActive(wasActive);
    }
}

SceneObject* SceneObject::Find(const std::string& name) {
    SceneObject* found = nullptr;
    VisitAll(false, [&](const SceneObject& go) {
        if (go.name_ == name) found = const_cast<SceneObject*>(&go);
        return found != nullptr;
    });
    return found;
}

SceneObject* SceneObject::FindWithTag(const std::string& tag) {
    SceneObject* found = nullptr;
    VisitAll(false, [&](const SceneObject& go) {
        if (go.tag_ == tag) found = const_cast<SceneObject*>(&go);
        return found != nullptr;
    });
    return found;
}

}  // namespace eng

/*
 * Runs the game one frame at a time and owns its scenes, objects, systems and tasks. Step advances
 * the clock, then carries out queued scene loads, starts, fixed steps, updates and, last,
 * destroys. Behaviours enter through OnComponentAdded, wake through BehaviourActivated and leave
 * through DestroyTree or DestroyComponent, which leave null slots for FlushDestroys to compact.
 * Callbacks may add, disable or destroy things in the middle of a step, so lists are walked by
 * index, copied or moved out first.
 */
#include "platform/engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/tasks/TaskState.h"

namespace eng {
namespace {
// The engine running on this process now; each engine restores the one before it.
Engine* current = nullptr;
}

// Engines nest: each one remembers its predecessor and hands control back in its destructor, so
// they must be destroyed in the reverse of the order they were created in.
Engine::Engine() {
    previous_ = current;
    current = this;
    persistent_ = CreateScene("KeepAcrossScenes");
    active_ = CreateScene("Untitled");
}

Engine::~Engine() {
    // Tasks are stopped before the objects go, and once more after the destroy callbacks, which
    // may have started new ones. current is restored last, so callbacks that ask for the current
    // engine still get this one.
    for (auto& t : tasks_) t->stopped = true;
    CollectTasks();
    // Roots of every scene, persistent last, with their destroy callbacks.
    for (Scene* s : LoadedScenes()) {
        auto roots = s->roots_;
        for (SceneObject* object : roots) Guard("destroy", object, [&] { DestroyNow(object); });
    }
    for (auto& t : tasks_) t->stopped = true;
    CollectTasks();
    objects_.clear();
    while (!systems_.empty()) systems_.pop_back();
    current = previous_;
}

size_t Engine::NewSystemSlot() {
    // Only counts up: a slot, once given to a type, stays that type's.
    static std::atomic<size_t> next{0};
    return next++;
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system, int order, unsigned hooks) {
    // upper_bound places a system after those of equal order, which keeps creation order among
    // them: with orders 0, 5, 5, a new 5 goes to index 3.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), order,
                               [](int o, const SystemEntry& e) { return o < e.order; });
    systems_.insert(at, SystemEntry{order, hooks, std::move(system)});
    // The lists are rebuilt into a fresh object and swapped in, so a step still walking the old
    // ones is not disturbed. hooks is a bit mask: 5, binary 101, puts a system in lists 0 and 2.
    auto lists = std::make_shared<SystemLists>();
    for (const SystemEntry& e : systems_)
        for (unsigned hook = 0; hook < kSystemHookCount; ++hook)
            if (e.hooks >> hook & 1u) (*lists)[hook].push_back(e.system.get());
    ordered_ = std::move(lists);
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}

Engine* Engine::TryCurrent() { return current; }

void Engine::LogException(const char* context, const Object* target, const char* what) {
    std::string where = target ? " of '" + target->Name() + "'" : std::string();
    Log::Error(std::string("Exception in ") + context + where + ": " + what);
}

// ---- frame ----

namespace {

// Keeps the lists a step walks alive while a hook replaces the engine's ones.
template <class Lists> struct HeldList {
    std::shared_ptr<const Lists> lists;
    size_t hook;
    auto begin() const { return (*lists)[hook].begin(); }
    auto end() const { return (*lists)[hook].end(); }
};
template <class Lists> HeldList(std::shared_ptr<const Lists>, size_t) -> HeldList<Lists>;

}  // namespace

void Engine::Step(float dt) {
    if (dt < 0) dt = 0;
    clock_.unscaledDeltaTime = dt;
    // The cap is applied before the scale: with dt 0.5, a maximum of 0.1 and a scale of 2,
    // deltaTime is 0.2 while unscaledDeltaTime stays 0.5.
    clock_.deltaTime = std::min(dt, clock_.maximumDeltaTime) * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    clock_.unscaledTime += dt;
    clock_.realtime += dt;
    ++clock_.frameCount;

    // Loads come first and starts second, so active objects of a scene built in this frame get
    // Start before their first PhysicsUpdate or Update.
    RunPendingLoads();
    RunPendingStarts();
    RunFixedSteps();
    for (EngineSystem* system : HeldList{ordered_, kInputHook}) Guard("input", nullptr, [&] { system->ProcessInput(); });
    ForEachWithHook(kUpdateHook, [](GameBehaviour* b) { Guard("Update", b, [b] { b->Update(); }); });
    ResumeTasks(false);
    for (EngineSystem* system : HeldList{ordered_, kAnimateHook})
        Guard("animation", nullptr, [&] { system->Animate(clock_.deltaTime); });
    ForEachWithHook(kAfterUpdateHook, [](GameBehaviour* b) { Guard("AfterUpdate", b, [b] { b->AfterUpdate(); }); });
    for (EngineSystem* system : HeldList{ordered_, kRenderHook}) Guard("render", nullptr, [&] { system->Render(); });
    ResumeTasks(true);
    for (EngineSystem* system : HeldList{ordered_, kEndOfFrameHook}) Guard("end of frame", nullptr, [&] { system->EndOfFrame(); });
    Guard("end of frame", nullptr, [&] { endOfFrame_.Invoke(); });
    FlushDestroys();
}

void Engine::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

// The predicate is tested before each step and once more after the last, so with maxFrames 0 it is
// still asked once and no frame runs.
bool Engine::StepUntil(const std::function<bool()>& predicate, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Step(dt);
    }
    return predicate();
}

template <class F> void Engine::ForEachBehaviour(F&& fn) {
    // The count is fixed up front, so behaviours added by a callback wait for the next walk, and
    // indexing survives the vector growing. Slots of destroyed behaviours are null.
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n && i < behaviours_.size(); ++i) {
        GameBehaviour* b = behaviours_[i];
        if (b && b->started_ && b->enableCalled_) fn(b);
    }
}

template <class F> void Engine::ForEachWithHook(FrameHook hook, F&& fn) {
    HookList& list = hookLists_[hook];
    const size_t n = list.items.size();
    // The list only grows during the walk (compaction waits for the end of the frame), but a
    // hook that adds a behaviour may move it.
    for (size_t i = 0; i < n && i < list.items.size(); ++i) {
        // The entry is read right before the call, so a behaviour that an earlier hook disabled or
        // destroyed is skipped within the same walk.
        const HookEntry e = list.items[i];
        if (e.runs) fn(e.behaviour);
    }
}

void Engine::DropHook(GameBehaviour* b, FrameHook hook) {
    // The slot is blanked, not erased, because erasing would shift later entries away from the
    // indices in their hookSlots_. The test on behaviour makes a second drop do nothing.
    HookList& list = hookLists_[hook];
    const size_t slot = b->hookSlots_[hook];
    if (slot < list.items.size() && list.items[slot].behaviour == b) {
        list.items[slot] = HookEntry{nullptr, false};
        ++list.nulls;
    }
}

void Engine::UpdateHookEntries(Behaviour* b) {
    // Only GameBehaviours are stored in behaviours_, so a match at updateSlot_ also justifies the
    // static_cast below; other behaviours leave here.
    if (b->updateSlot_ >= behaviours_.size() || behaviours_[b->updateSlot_] != b) return;
    auto* gb = static_cast<GameBehaviour*>(b);
    const bool runs = b->started_ && b->enableCalled_;
    for (int h = 0; h < kFrameHookCount; ++h) {
        HookList& list = hookLists_[h];
        const size_t slot = gb->hookSlots_[h];
        if (slot < list.items.size() && list.items[slot].behaviour == gb) list.items[slot].runs = runs;
    }
}

void Engine::ForgetBehaviour(Behaviour* b) {
    if (b->updateSlot_ < behaviours_.size() && behaviours_[b->updateSlot_] == b) {
        auto* gb = static_cast<GameBehaviour*>(b);
        for (int h = 0; h < kFrameHookCount; ++h) DropHook(gb, static_cast<FrameHook>(h));
        behaviours_[b->updateSlot_] = nullptr;
        ++nullBehaviours_;
    }
}

void Engine::RunPendingStarts() {
    // Moved out, so behaviours activated by a Start call are queued for the next frame.
    auto pending = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (size_t i = 0; i < pending.size(); ++i) {
        Behaviour* b = pending[i];
        if (!b) continue;
        // Cleared before the test below, so a behaviour disabled since it was queued can be queued
        // again when it is next enabled.
        b->startQueued_ = false;
        if (b->started_ || !b->enableCalled_) continue;
        b->started_ = true;
        UpdateHookEntries(b);
        Guard("Start", b, [b] { b->Start(); });
    }
}

void Engine::RunFixedSteps() {
    // Catches up in whole steps and carries the rest over: with a step of 0.02, fixedTime 0 and
    // time 0.05, it steps to 0.02 and 0.04 and leaves 0.01. The 1e-9 lets a step through that
    // rounding would hold back a frame.
    while (clock_.fixedTime + clock_.fixedDeltaTime <= clock_.time + 1e-9) {
        clock_.fixedTime += clock_.fixedDeltaTime;
        clock_.inFixedStep = true;
        ForEachWithHook(kPhysicsUpdateHook, [](GameBehaviour* b) { Guard("PhysicsUpdate", b, [b] { b->PhysicsUpdate(); }); });
        for (EngineSystem* system : HeldList{ordered_, kFixedStepHook})
            Guard("fixed step", nullptr, [&] { system->FixedStep(clock_.fixedDeltaTime); });
        clock_.inFixedStep = false;
    }
}

void Engine::SendApplicationPause(bool paused) {
    ForEachBehaviour([paused](GameBehaviour* b) { Guard("OnApplicationPause", b, [&] { b->OnApplicationPause(paused); }); });
}

void Engine::SendApplicationFocus(bool focused) {
    ForEachBehaviour([focused](GameBehaviour* b) { Guard("OnApplicationFocus", b, [&] { b->OnApplicationFocus(focused); }); });
}

void Engine::SendApplicationQuit() {
    ForEachBehaviour([](GameBehaviour* b) { Guard("OnApplicationQuit", b, [b] { b->OnApplicationQuit(); }); });
}

// ---- building ----

void Engine::BeginBuild(Scene* target) {
    ++buildDepth_;
    buildTargets_.push_back(target);
}

void Engine::EndBuild() {
    // A call without a matching BeginBuild does nothing. Only closing the outermost build wakes
    // the objects, so nested builds are finished together.
    if (buildDepth_ == 0) return;
    --buildDepth_;
    buildTargets_.pop_back();
    if (buildDepth_ == 0) FinishBuild();
}

Scene* Engine::BuildTarget() const {
    // Innermost target first, passing over nulls: with A and then null on the stack, the answer is
    // A.
    for (auto it = buildTargets_.rbegin(); it != buildTargets_.rend(); ++it)
        if (*it) return *it;
    return nullptr;
}

void Engine::FinishBuild() {
    auto pending = std::move(pendingOnCreate_);
    pendingOnCreate_.clear();
    // These are marked constructed before the first callback, because SetEnabled and
    // PropagateActive do not activate unconstructed behaviours, and an OnCreate may switch on
    // another object of the same build.
    for (Behaviour* b : pending)
        if (b) b->constructed_ = true;
    for (size_t i = 0; i < pending.size(); ++i) {
        Behaviour* b = pending[i];
        if (b && b->Owner()->ActiveInHierarchy()) BehaviourActivated(b);
    }
}

// ---- objects ----

void Engine::RegisterSceneObject(std::unique_ptr<SceneObject> object) {
    uint64_t h = object->GetHandle();
    objects_[h] = std::move(object);
}

void Engine::OnComponentAdded(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    if (auto* mb = dynamic_cast<GameBehaviour*>(b)) {
        b->updateSlot_ = behaviours_.size();
        behaviours_.push_back(mb);
        for (int h = 0; h < kFrameHookCount; ++h) {
            mb->hookSlots_[h] = hookLists_[h].items.size();
            hookLists_[h].items.push_back(HookEntry{mb, false});
        }
    }
    if (buildDepth_ > 0) {
        pendingOnCreate_.push_back(b);
        return;
    }
    b->constructed_ = true;
    if (c->Owner()->ActiveInHierarchy()) BehaviourActivated(b);
}

// Brings a behaviour up as far as its state allows: OnCreate once, even when disabled, then
// OnEnable, then a place in the start queue. Each flag is set before its callback, so a callback
// that leads back here does not repeat it.
void Engine::BehaviourActivated(Behaviour* b) {
    if (!b->awoken_) {
        b->awoken_ = true;
        Guard("OnCreate", b, [b] { b->OnCreate(); });
    }
    if (b->enabled_ && !b->enableCalled_ && b->Owner()->ActiveInHierarchy()) {
        b->enableCalled_ = true;
        UpdateHookEntries(b);
        Guard("OnEnable", b, [b] { b->OnEnable(); });
    }
    if (b->enableCalled_ && !b->started_ && !b->startQueued_ && dynamic_cast<GameBehaviour*>(b)) {
        b->startQueued_ = true;
        pendingStarts_.push_back(b);
    }
}

void Engine::BehaviourDeactivated(Behaviour* b) {
    // OnDisable runs only after a matching OnEnable, and clearing the flag first stops the frame
    // hooks even while a walk is under way.
    if (!b->enableCalled_) return;
    b->enableCalled_ = false;
    UpdateHookEntries(b);
    Guard("OnDisable", b, [b] { b->OnDisable(); });
}

void Engine::QueueDestroy(Object* o, float delaySeconds) {
    if (o->destroying_) return;
    // A delay is measured in scaled time: at time 10 with a delay of 2, the object goes in the
    // first flush at or after 12. It is not marked destroying_ yet, so an immediate destroy can
    // still come first.
    if (delaySeconds > 0) {
        delayedDestroys_.push_back({clock_.time + delaySeconds, o->GetHandle()});
        return;
    }
    if (auto* object = dynamic_cast<SceneObject*>(o)) {
        // Marking the whole subtree makes later Destroy calls on its objects return early, since
        // the root takes them along.
        object->Visit(true, [](const SceneObject& g) {
            const_cast<SceneObject&>(g).destroying_ = true;
            return false;
        });
    } else if (dynamic_cast<Transform*>(o)) {
        Log::Error("Destroying a Transform is not allowed; destroy its game object instead");
        return;
    }
    o->destroying_ = true;
    destroyQueue_.push_back(o->GetHandle());
}

void Engine::DestroyNow(Object* o) {
    if (auto* object = dynamic_cast<SceneObject*>(o)) {
        DestroyTree(object);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying a Transform is not allowed; destroy its game object instead");
            return;
        }
        DestroyComponent(c, true);
    }
}

// Runs OnDisable, task stop and OnDestroy for one object and then for its children, without
// freeing the objects. OnDestroy is kept from behaviours whose OnCreate never ran.
void Engine::CallDestroyHooks(SceneObject* object) {
    bool active = object->ActiveInHierarchy();
    std::vector<Behaviour*> behaviours;
    for (auto& c : object->components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.push_back(b);
    for (Behaviour* b : behaviours) {
        if (active) BehaviourDeactivated(b);
        if (auto* mb = dynamic_cast<GameBehaviour*>(b)) StopTasksOf(mb);
        if (b->awoken_) Guard("OnDestroy", b, [b] { b->OnDestroy(); });
    }
    auto children = object->transform_->children_;
    for (Transform* child : children) CallDestroyHooks(child->Owner());
}

void Engine::DestroyTree(SceneObject* object) {
    if (objects_.find(object->GetHandle()) == objects_.end()) return;
    object->destroying_ = true;
    CallDestroyHooks(object);
    // Callbacks may have moved it; detach from wherever it is now.
    Transform* t = object->transform_;
    if (t->parent_)
        t->parent_->RemoveChild(t);
    else if (object->scene_)
        std::erase(object->scene_->roots_, object);
    t->parent_ = nullptr;
    // Collected after the hooks ran, so objects they attached to this tree are freed with it.
    std::vector<SceneObject*> subtree;
    object->Visit(true, [&](const SceneObject& g) {
        subtree.push_back(const_cast<SceneObject*>(&g));
        return false;
    });
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        SceneObject* g = *it;
        for (auto& c : g->components_) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (!b) continue;
            std::replace(pendingStarts_.begin(), pendingStarts_.end(), b, static_cast<Behaviour*>(nullptr));
            std::replace(pendingOnCreate_.begin(), pendingOnCreate_.end(), b, static_cast<Behaviour*>(nullptr));
            ForgetBehaviour(b);
        }
        g->transform_->children_.clear();
        objects_.erase(g->GetHandle());
    }
}

void Engine::DestroyComponent(Component* c, bool runCallbacks) {
    SceneObject* object = c->Owner();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (runCallbacks) {
            if (object->ActiveInHierarchy()) BehaviourDeactivated(b);
            if (auto* mb = dynamic_cast<GameBehaviour*>(b)) StopTasksOf(mb);
            if (b->awoken_) Guard("OnDestroy", b, [b] { b->OnDestroy(); });
        }
        std::replace(pendingStarts_.begin(), pendingStarts_.end(), b, static_cast<Behaviour*>(nullptr));
        std::replace(pendingOnCreate_.begin(), pendingOnCreate_.end(), b, static_cast<Behaviour*>(nullptr));
        ForgetBehaviour(b);
    }
    auto& list = object->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            // Ownership leaves the vector before the erase, so the component's destructor runs
            // when components_ no longer contains it.
            auto owned = std::move(*it);
            list.erase(it);
            break;
        }
}

void Engine::FlushDestroys() {
    // Delayed destroys that are due join destroyQueue_ and go in this same flush. After an erase
    // the index stays, because the next entry has moved into its place.
    for (size_t i = 0; i < delayedDestroys_.size();) {
        if (delayedDestroys_[i].time <= clock_.time) {
            uint64_t h = delayedDestroys_[i].handle;
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
            if (Object* o = Object::Resolve(h)) QueueDestroy(o);
        } else {
            ++i;
        }
    }
    // Repeats because OnDestroy may queue further objects, which go in this flush too. A handle
    // that no longer resolves is skipped.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (uint64_t h : queue)
            if (Object* o = Object::Resolve(h)) DestroyNow(o);
    }
    CollectTasks();
    // Compaction needs more than 64 nulls that make up over half the list: 100 of 150 is
    // compacted, 100 of 300 is not. Slots are renumbered at once, as the stored indices would
    // otherwise point at wrong entries.
    if (nullBehaviours_ > 64 && nullBehaviours_ * 2 > behaviours_.size()) {
        std::erase(behaviours_, nullptr);
        for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->updateSlot_ = i;
        nullBehaviours_ = 0;
    }
    for (int h = 0; h < kFrameHookCount; ++h) {
        HookList& list = hookLists_[h];
        if (list.nulls <= 64 || list.nulls * 2 <= list.items.size()) continue;
        std::erase_if(list.items, [](const HookEntry& e) { return e.behaviour == nullptr; });
        for (size_t i = 0; i < list.items.size(); ++i) list.items[i].behaviour->hookSlots_[h] = i;
        list.nulls = 0;
    }
}

// ---- scenes ----

Scene* Engine::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name, nextSceneHandle_++));
    scenes_.back()->loaded_ = true;
    return scenes_.back().get();
}

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s.get() != persistent_ && s->loaded_) out.push_back(s.get());
    out.push_back(persistent_);
    return out;
}

Scene* Engine::FindScene(const std::string& name) const {
    // A scene still being built has loaded_ false and is not found; of two with the same name, the
    // one created earlier wins.
    for (auto& s : scenes_)
        if (s->loaded_ && s->name_ == name) return s.get();
    return nullptr;
}

void Engine::RunPendingLoads() {
    // Moved out, so loads requested by callbacks in here wait for the next frame.
    auto ops = std::move(pendingOps_);
    pendingOps_.clear();
    for (auto& op : ops) {
        if (op.unload) {
            Scene* s = FindScene(op.name);
            if (s && s != persistent_) {
                auto roots = s->roots_;
                for (SceneObject* object : roots) DestroyNow(object);
                s->loaded_ = false;
                // Another loaded scene takes over, or a new empty one, so objects created without
                // a parent still have a scene to go to.
                if (active_ == s) {
                    active_ = nullptr;
                    for (auto& other : scenes_)
                        if (other->loaded_ && other.get() != persistent_) {
                            active_ = other.get();
                            break;
                        }
                    if (!active_) active_ = CreateScene("Untitled");
                }
                // Raised before the scene is erased, so listeners get a valid pointer, but they
                // must not keep it.
                Guard("sceneUnloaded", nullptr, [&] { sceneUnloaded_.Invoke(s); });
                std::erase_if(scenes_, [s](const std::unique_ptr<Scene>& p) { return p.get() == s; });
            }
            Guard("unload completed", nullptr, [&] { op.op->Complete(); });
            continue;
        }
        SceneManager::Builder builder = SceneManager::BuilderOf(op.name);
        if (op.mode == SceneLoadMode::Single) {
            for (Scene* s : LoadedScenes()) {
                if (s == persistent_) continue;
                auto roots = s->roots_;
                for (SceneObject* object : roots) DestroyNow(object);
                s->loaded_ = false;
            }
            std::erase_if(scenes_, [this](const std::unique_ptr<Scene>& p) { return p.get() != persistent_ && !p->loaded_; });
            active_ = nullptr;
        }
        Scene* scene = CreateScene(op.name);
        // Marked unloaded while building, which hides it from FindScene and LoadedScenes.
        scene->loaded_ = false;
        // The first real scene becomes active before its objects wake, so what they create
        // without a parent lands in it.
        if (!active_ || (active_->name_ == "Untitled" && active_->roots_.empty())) {
            Scene* old = active_;
            active_ = scene;
            if (old) std::erase_if(scenes_, [old](const std::unique_ptr<Scene>& p) { return p.get() == old; });
        }
        BeginBuild(scene);
        Guard("scene build", nullptr, [&] {
            if (builder) builder(*scene);
        });
        // Wakes the scene's active objects, unless an outer build is open, before sceneLoaded is
        // raised.
        EndBuild();
        scene->loaded_ = true;
        Guard("sceneLoaded", nullptr, [&] { sceneLoaded_.Invoke(scene, op.mode); });
        Guard("load completed", nullptr, [&] { op.op->Complete(); });
    }
}

std::shared_ptr<LoadOperation> Engine::RequestLoad(const std::string& name, SceneLoadMode mode) {
    // A load is only queued here and carried out by the next RunPendingLoads; an unknown name
    // gives null, so callers must test the result.
    if (!SceneManager::IsSceneRegistered(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
        return nullptr;
    }
    auto op = std::make_shared<LoadOperation>();
    pendingOps_.push_back({name, mode, false, op});
    return op;
}

std::shared_ptr<LoadOperation> Engine::RequestUnload(Scene* s) {
    if (!s || s == persistent_ || !s->loaded_) return nullptr;
    auto op = std::make_shared<LoadOperation>();
    // The mode is a filler, as RunPendingLoads does not read it for unloads.
    pendingOps_.push_back({s->name_, SceneLoadMode::Additive, true, op});
    return op;
}

}  // namespace eng

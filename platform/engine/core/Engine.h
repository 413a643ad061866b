#pragma once
// The world of one run: objects, scenes, behaviours, tasks, time and the frame loop.
// One frame (Step):
//   1. pending scene loads, then pending Starts
//   2. fixed steps (PhysicsUpdate, then each system's FixedStep), as many as have accrued
//   3. input (systems)
//   4. Update of every active, enabled behaviour, in creation order
//   5. task resumption
//   6. animators and tweens (systems)
//   7. AfterUpdate
//   8. render (systems)
//   9. end-of-frame tasks, systems and hooks, then deferred destroys
// Every call into game code is guarded: an exception is logged at error level and the loop goes on.
// A destroyed object is still found by handle and still gets this frame's remaining callbacks
// until the flush at the end of step 9.
#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/EngineSystem.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/tasks/Task.h"

namespace eng {

class SceneObject;
class Component;
class Behaviour;
class GameBehaviour;
class Object;
class Scene;
struct TaskState;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine being run; throws when there is none.
    static Engine& Current();
    static Engine* TryCurrent();

    /// Runs one frame of dt seconds of real time (scaled by the time scale, capped at 1/3 s).
    void Step(float dt);
    void StepFrames(int frames, float dt);
    /// Steps frames until the predicate holds or maxFrames pass; true when it held.
    bool StepUntil(const std::function<bool()>& predicate, int maxFrames, float dt);

    /// Application events to every active behaviour.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    /// The module of that type, created on first use and placed by its kOrder.
    template <class S> S& GetSystem() {
        if (S* found = FindSystem<S>()) return *found;
        auto system = std::make_unique<S>();
        S& ref = *system;
        AddSystem(std::move(system), S::kOrder, HooksOf<S>());
        const size_t slot = SystemSlot<S>();
        if (systemSlots_.size() <= slot) systemSlots_.resize(slot + 1, nullptr);
        systemSlots_[slot] = &ref;
        return ref;
    }
    template <class S> S* FindSystem() {
        const size_t slot = SystemSlot<S>();
        return slot < systemSlots_.size() ? static_cast<S*>(systemSlots_[slot]) : nullptr;
    }

    /// Runs at the end of every frame before deferred destroys, until the subscription ends.
    [[nodiscard]] Subscription AddEndOfFrameHook(std::function<void()> fn) { return endOfFrame_.Subscribe(std::move(fn)); }

    /// Calls fn, logging any exception at error level with the context.
    template <class F> static void Guard(const char* context, const Object* target, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            LogException(context, target, e.what());
        } catch (...) {
            LogException(context, target, "unknown exception");
        }
    }
    static void LogException(const char* context, const Object* target, const char* what);

    /// Holds creation callbacks back until the outermost EndBuild (scenes and templates).
    void BeginBuild(Scene* target);
    void EndBuild();
    bool IsBuilding() const { return buildDepth_ > 0; }
    Scene* BuildTarget() const;

    // Internals used by the object model.
    void RegisterSceneObject(std::unique_ptr<SceneObject> object);
    void OnComponentAdded(Component* c);
    void QueueDestroy(Object* o, float delaySeconds = 0);
    void DestroyNow(Object* o);
    void StopTasksOf(GameBehaviour* owner);
    TaskHandle StartTaskOn(GameBehaviour* owner, Task task);
    void StopTask(TaskHandle h);
    bool IsTaskRunning(uint64_t id) const;
    size_t RunningTaskCount() const;
    void BehaviourActivated(Behaviour* b);
    void BehaviourDeactivated(Behaviour* b);
    void SetTaskWait(Task::Handle h, int kind, double amount, std::function<bool()> predicate, uint64_t other);
    /// The per-frame hooks, each with its own list of the behaviours that use it.
    enum FrameHook { kPhysicsUpdateHook, kUpdateHook, kAfterUpdateHook, kFrameHookCount };
    /// The behaviour does not use the hook (its base version ran): it leaves that hook's list.
    void DropHook(GameBehaviour* b, FrameHook hook);

    // Time.
    struct Clock {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        double time = 0;
        double unscaledTime = 0;
        double fixedTime = 0;
        double realtime = 0;
        int frameCount = 0;
        float timeScale = 1;
        float fixedDeltaTime = 0.02f;
        float maximumDeltaTime = 1.0f / 3.0f;
        bool inFixedStep = false;
    };
    Clock& GetClock() { return clock_; }

    // Scenes.
    Scene* CreateScene(const std::string& name);
    Scene* PersistentScene() const { return persistent_; }
    std::vector<Scene*> LoadedScenes() const;
    Scene* ActiveScene() const { return active_; }
    void SetActiveScene(Scene* s) { active_ = s; }
    Scene* FindScene(const std::string& name) const;
    std::shared_ptr<LoadOperation> RequestLoad(const std::string& name, SceneLoadMode mode);
    std::shared_ptr<LoadOperation> RequestUnload(Scene* s);
    Event<Scene*, SceneLoadMode>& SceneLoaded() { return sceneLoaded_; }
    Event<Scene*>& SceneUnloaded() { return sceneUnloaded_; }

private:
    void RunPendingLoads();
    void RunPendingStarts();
    void RunFixedSteps();
    template <class F> void ForEachBehaviour(F&& fn);
    template <class F> void ForEachWithHook(FrameHook hook, F&& fn);
    void ForgetBehaviour(Behaviour* b);
    void ResumeTasks(bool endOfFrame);
    void ResumeTask(TaskState& t);
    void CollectTasks();
    void FlushDestroys();
    void DestroyTree(SceneObject* object);
    void DestroyComponent(Component* c, bool runCallbacks);
    void CallDestroyHooks(SceneObject* object);
    void FinishBuild();

    Clock clock_;
    /// The frame steps of a system, each a list of the systems whose type overrides it.
    enum SystemHook : unsigned { kFixedStepHook, kInputHook, kAnimateHook, kRenderHook, kEndOfFrameHook, kSystemHookCount };
    template <class S> static constexpr unsigned HooksOf() {
        using Base = EngineSystem;
        return (std::is_same_v<decltype(&S::FixedStep), void (Base::*)(float)> ? 0u : 1u << kFixedStepHook) |
               (std::is_same_v<decltype(&S::ProcessInput), void (Base::*)()> ? 0u : 1u << kInputHook) |
               (std::is_same_v<decltype(&S::Animate), void (Base::*)(float)> ? 0u : 1u << kAnimateHook) |
               (std::is_same_v<decltype(&S::Render), void (Base::*)()> ? 0u : 1u << kRenderHook) |
               (std::is_same_v<decltype(&S::EndOfFrame), void (Base::*)()> ? 0u : 1u << kEndOfFrameHook);
    }
    struct SystemEntry {
        int order;
        unsigned hooks;  // bits of SystemHook
        std::unique_ptr<EngineSystem> system;
    };
    void AddSystem(std::unique_ptr<EngineSystem> system, int order, unsigned hooks);
    std::vector<SystemEntry> systems_;  // ascending order
    /// Per hook, the systems that override it in frame order; replaced (not changed) when a
    /// system is added, so a step that holds it is not disturbed by a hook creating a system.
    using SystemLists = std::array<std::vector<EngineSystem*>, kSystemHookCount>;
    std::shared_ptr<const SystemLists> ordered_ = std::make_shared<SystemLists>();
    /// A number per system type, the same in every engine, given on the type's first use.
    static size_t NewSystemSlot();
    template <class S> static size_t SystemSlot() {
        static const size_t slot = NewSystemSlot();
        return slot;
    }
    std::vector<EngineSystem*> systemSlots_;  // by SystemSlot; null for a type not made yet
    Event<> endOfFrame_;

    std::unordered_map<uint64_t, std::unique_ptr<SceneObject>> objects_;
    std::vector<GameBehaviour*> behaviours_;  // creation order; null once destroyed
    size_t nullBehaviours_ = 0;
    // Per frame hook: the behaviours that may use it, in creation order; null once destroyed or
    // once its base version ran. `runs` copies "started and enabled", so the loop reads the list only.
    struct HookEntry {
        GameBehaviour* behaviour;
        bool runs;
    };
    struct HookList {
        std::vector<HookEntry> items;
        size_t nulls = 0;
    };
    HookList hookLists_[kFrameHookCount];
    void UpdateHookEntries(Behaviour* b);
    std::vector<Behaviour*> pendingStarts_;
    std::vector<Behaviour*> pendingOnCreate_;
    std::vector<Scene*> buildTargets_;
    int buildDepth_ = 0;
    std::vector<uint64_t> destroyQueue_;
    struct DelayedDestroy {
        double time;
        uint64_t handle;
    };
    std::vector<DelayedDestroy> delayedDestroys_;

    std::vector<std::unique_ptr<TaskState>> tasks_;
    uint64_t nextTaskId_ = 1;
    bool resuming_ = false;

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* persistent_ = nullptr;
    Scene* active_ = nullptr;
    int nextSceneHandle_ = 1;
    struct PendingOp {
        std::string name;
        SceneLoadMode mode;
        bool unload;
        std::shared_ptr<LoadOperation> op;
    };
    std::vector<PendingOp> pendingOps_;
    Event<Scene*, SceneLoadMode> sceneLoaded_;
    Event<Scene*> sceneUnloaded_;
    Engine* previous_ = nullptr;
};

}  // namespace eng

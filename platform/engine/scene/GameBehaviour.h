#pragma once
// The base of game behaviours: per-frame hooks, application hooks, contacts, animation events
// and frame-stepped tasks. Tasks belong to the behaviour and stop when its object is deactivated
// or destroyed, not when the behaviour is merely disabled.
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/engine/scene/Component.h"
#include "platform/engine/tasks/Task.h"

namespace eng {

struct Collision;
class Collider;
struct Collision2D;
class Collider2D;

/// One animation event: the handler name and its optional arguments.
struct AnimationEvent {
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

class GameBehaviour : public Behaviour {
public:
    GameBehaviour();
    ~GameBehaviour() override;

    // The per-frame hooks. Their base versions do nothing but tell the engine that this
    // behaviour does not use the hook, so the engine stops calling it.
    virtual void PhysicsUpdate();
    virtual void Update();
    virtual void AfterUpdate();
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnContact(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

    /// Runs the task synchronously up to its first wait. On an inactive object it logs an error
    /// and returns an empty handle.
    TaskHandle StartTask(Task task);
    void StopTask(TaskHandle handle);
    void StopAllTasks();

    /// Registers the handler an animator on this object calls for an event of that name.
    void RegisterAnimationEvent(const std::string& functionName, std::function<void(const AnimationEvent&)> handler);
    /// Calls the registered handler; false when this behaviour has none of that name.
    bool InvokeAnimationEvent(const AnimationEvent& event);

private:
    friend class Engine;
    void DropHook(int hook);
    std::unordered_map<std::string, std::function<void(const AnimationEvent&)>> animationEvents_;
    size_t hookSlots_[3] = {0, 0, 0};  // index in the engine's list of each frame hook
};

}  // namespace eng

#pragma once
// The one way from other threads to the engine's main thread. RunOnMainThread (any thread)
// appends an action to a locked backlog; once a frame the dispatcher's Update (main thread)
// swaps the backlog out and runs the batch in posting order, outside the lock. Actions posted
// while a batch runs, also by its own actions, wait for the next frame. An action that throws is
// logged and the rest of its batch still runs; no action runs twice. A frame with nothing posted
// costs one flag read and takes no lock.
//
// Ensure makes the dispatcher object "MainThreadDispatcher" in the persistent scene. Call it
// right after the engine is made and before the first scene loads: Updates run in creation
// order, so the drain then runs before every other behaviour's Update.
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace Quorvin::SDK {

class MainThreadDispatcher : public eng::GameBehaviour {
public:
    using Action = std::function<void()>;

    /// Queues the action for the next drain; any thread. Never runs the action itself and holds
    /// the lock only to append.
    static void RunOnMainThread(Action action);
    /// The dispatcher, made when there is no live one: a new object "MainThreadDispatcher" that
    /// survives scene changes, logging "Main Thread Dispatcher Loaded". Main thread.
    static MainThreadDispatcher* Ensure();
    /// The live dispatcher, or none before Ensure. Main thread.
    static MainThreadDispatcher* Instance();
    /// Number of actions waiting for the next drain; any thread (tests).
    static size_t PendingCount();

    /// Drains the backlog (only the instance Ensure made drains).
    void Update() override;

    /// Drops every queued action and forgets the instance (tests).
    static void ResetForTests();

private:
    static void Drain();

    // Process-wide: any thread posts here, whichever engine runs when the action is drained.
    static eng::Ref<MainThreadDispatcher> instance_;
    static std::mutex lock_;
    static std::atomic<bool> queued_;
    static bool draining_;  // main thread only: a drain never nests
    static std::vector<Action> backlog_;
    static std::vector<Action> actions_;
};

}  // namespace Quorvin::SDK

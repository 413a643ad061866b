/*
 * Carries actions from any thread to the main thread through two vectors. RunOnMainThread fills
 * backlog_ under the lock, and Drain swaps it with the empty actions_ and runs that batch
 * unlocked. The atomic queued_ lets an idle frame skip the lock, while draining_ and actions_ need
 * none during a drain because only the main thread uses them there.
 */
#include "sdk/foundation/dispatch/MainThreadDispatcher.h"

#include <exception>
#include <string>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/StaticReset.h"
#include "platform/engine/scene/SceneManager.h"

namespace Quorvin::SDK {
namespace {

constexpr size_t kInitialCapacity = 8;

std::vector<MainThreadDispatcher::Action> Reserved() {
    std::vector<MainThreadDispatcher::Action> list;
    list.reserve(kInitialCapacity);
    return list;
}

}  // namespace

eng::Ref<MainThreadDispatcher> MainThreadDispatcher::instance_;
std::mutex MainThreadDispatcher::lock_;
std::atomic<bool> MainThreadDispatcher::queued_{false};
bool MainThreadDispatcher::draining_ = false;
std::vector<MainThreadDispatcher::Action> MainThreadDispatcher::backlog_ = Reserved();
std::vector<MainThreadDispatcher::Action> MainThreadDispatcher::actions_ = Reserved();

void MainThreadDispatcher::RunOnMainThread(Action action) {
    std::lock_guard<std::mutex> guard(lock_);
    backlog_.push_back(std::move(action));
    // Set under the same lock as the append. Drain clears it under that lock too, so a new action
    // can never sit in the backlog with the flag down.
    queued_.store(true, std::memory_order_release);
}

MainThreadDispatcher* MainThreadDispatcher::Ensure() {
    if (MainThreadDispatcher* live = instance_.Get()) return live;
    eng::SceneObject* object = eng::SceneObject::Create("MainThreadDispatcher");
    MainThreadDispatcher* made = object->AddComponent<MainThreadDispatcher>();
    instance_ = made;
    eng::SceneManager::KeepAcrossScenes(object);
    eng::Log::Info("Main Thread Dispatcher Loaded");
    return made;
}

MainThreadDispatcher* MainThreadDispatcher::Instance() { return instance_.Get(); }

size_t MainThreadDispatcher::PendingCount() {
    std::lock_guard<std::mutex> guard(lock_);
    return backlog_.size();
}

void MainThreadDispatcher::Update() {
    // A second component of this type added by other means does nothing, so a frame has one drain.
    if (instance_.Get() != this) return;
    Drain();
}

void MainThreadDispatcher::Drain() {
    // An action that itself triggers Update returns here; a nested swap would change actions_
    // while the outer loop walks it.
    if (draining_ || !queued_.load(std::memory_order_acquire)) return;
    draining_ = true;
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Since actions_ was cleared after the last batch, the backlog comes back empty but keeps
        // its capacity, and both buffers are reused.
        backlog_.swap(actions_);
        queued_.store(false, std::memory_order_release);
    }
    // The batch is cleared even when an action throws, so nothing in it can come back with the
    // next swap and run a second time.
    for (Action& action : actions_) {
        // Calling an empty std::function would throw, so empty ones are skipped without an error
        // line.
        if (!action) continue;
        try {
            action();
        } catch (const std::exception& e) {
            eng::Log::Error(std::string("MainThreadDispatcher: action failed: ") + e.what());
        } catch (...) {
            eng::Log::Error("MainThreadDispatcher: action failed: unknown exception");
        }
    }
    actions_.clear();
    draining_ = false;
}

void MainThreadDispatcher::ResetForTests() {
    std::lock_guard<std::mutex> guard(lock_);
    backlog_.clear();
    actions_.clear();
    queued_.store(false);
    draining_ = false;
    instance_.Reset();
}

}  // namespace Quorvin::SDK

// The queue is filled from other threads, so it is the process's, not a run's: cleared between tests.
static const eng::StaticReset kStaticReset(&Quorvin::SDK::MainThreadDispatcher::ResetForTests, eng::StaticReset::SdkFoundation);

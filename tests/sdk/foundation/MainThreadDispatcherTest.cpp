/*
 * Checks that work posted from any thread runs once, on the main thread, in a later frame. Posts
 * go into a queue shared by the whole process, and the dispatcher instance empties it during its
 * Update, so a test posts, calls Step and then looks at what ran. Ensure has to create the
 * instance before anything is drained; posts made earlier wait in the queue. The cases cover many
 * posting threads, posts from inside actions, exceptions and the order relative to other
 * behaviours.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/SceneManager.h"
#include "sdk/foundation/dispatch/MainThreadDispatcher.h"
#include "support/EngineFixture.h"

using Quorvin::SDK::MainThreadDispatcher;

namespace {

class MainThreadDispatcherTest : public testing_support::EngineFixture {
protected:
    // The base set-up comes first, because Ensure creates a scene object and needs a running
    // engine. The dispatcher is thus older than any object a test creates.
    void SetUp() override {
        EngineFixture::SetUp();
        dispatcher = MainThreadDispatcher::Ensure();
    }
    MainThreadDispatcher* dispatcher = nullptr;
};

TEST_F(MainThreadDispatcherTest, EnsureMakesOnePersistentObject) {
    ASSERT_NE(dispatcher, nullptr);
    EXPECT_EQ(dispatcher->Owner()->Name(), "MainThreadDispatcher");
    EXPECT_EQ(dispatcher->Owner()->GetScene(), engine->PersistentScene());
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Info, "Main Thread Dispatcher Loaded"));
    // With the capture emptied, a missing log line proves that the second Ensure loaded nothing
    // new.
    eng::Log::ClearCapture();
    EXPECT_EQ(MainThreadDispatcher::Ensure(), dispatcher);
    EXPECT_EQ(MainThreadDispatcher::Instance(), dispatcher);
    EXPECT_FALSE(eng::Log::Contains("Main Thread Dispatcher Loaded"));

    // It survives a single-mode scene load and still drains afterwards.
    eng::SceneManager::RegisterScene("DispatcherNextScene", [](eng::Scene&) { eng::SceneObject::Create("Thing"); });
    // A single-mode load removes the objects of the current scene; only its place in the
    // persistent scene keeps the dispatcher alive.
    eng::SceneManager::LoadSceneAsync("DispatcherNextScene", eng::SceneLoadMode::Single);
    Step(2);
    ASSERT_EQ(MainThreadDispatcher::Instance(), dispatcher);
    int ran = 0;
    MainThreadDispatcher::RunOnMainThread([&] { ++ran; });
    Step();
    EXPECT_EQ(ran, 1);
}

TEST_F(MainThreadDispatcherTest, PostsFromEightThreadsRunOnceInOrderOnTheMainThread) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 1000;
    const std::thread::id mainId = std::this_thread::get_id();
    struct Record {
        int thread;
        int seq;
        bool onMain;
    };
    std::vector<Record> records;  // written by actions only, on the main thread
    // Together the two atomics form a starting gate: each thread reports in and then spins until
    // all eight are there, so their posts really overlap.
    std::atomic<int> ready{0};
    std::atomic<bool> object{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop goes on changing it; everything
        // else is shared by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            ready.fetch_add(1);
            while (!object.load()) std::this_thread::yield();
            for (int i = 0; i < kPerThread; ++i) {
                MainThreadDispatcher::RunOnMainThread(
                    [&records, mainId, t, i] { records.push_back({t, i, std::this_thread::get_id() == mainId}); });
                if (i % 50 == 0) std::this_thread::yield();  // let frames run between posts
            }
        });
    }
    while (ready.load() < kThreads) std::this_thread::yield();
    object.store(true);
    // Frames run while the threads are still posting.
    int frames = 0;
    // Reading the size without a lock is fine, as the actions that fill the vector run inside Step
    // on this same thread. The limit on frames ends the loop if a post is lost, and the count of 8
    // * 1000 = 8000 then fails.
    while (records.size() < static_cast<size_t>(kThreads * kPerThread) && frames < 100000) {
        Step();
        ++frames;
        if (frames % 64 == 0) std::this_thread::yield();
    }
    for (auto& th : threads) th.join();
    Step();
    ASSERT_EQ(records.size(), static_cast<size_t>(kThreads * kPerThread));
    // Holds the next expected number for each thread. Order is promised only within one thread,
    // not between them. A repeated 5 would meet an expected 6, and a skipped 5 would bring a 6
    // where 5 is expected.
    std::vector<int> next(kThreads, 0);
    for (const Record& r : records) {
        ASSERT_TRUE(r.onMain);
        ASSERT_EQ(r.seq, next[r.thread]) << "thread " << r.thread;  // once each, in posting order
        ++next[r.thread];
    }
    // Further frames show that nothing already run is still queued.
    Step(3);
    EXPECT_EQ(records.size(), static_cast<size_t>(kThreads * kPerThread));
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
}

// The frame works on the batch it found at its start, so an action posted from inside another
// waits for the next frame. This keeps an action that reposts itself from blocking the frame
// forever.
TEST_F(MainThreadDispatcherTest, ActionsRunInTheNextFrameAndPostsFromActionsOneFrameLater) {
    std::vector<std::string> log;
    MainThreadDispatcher::RunOnMainThread([&] {
        log.push_back("first");
        MainThreadDispatcher::RunOnMainThread([&] { log.push_back("nested"); });
    });
    MainThreadDispatcher::RunOnMainThread(nullptr);  // empty entries are skipped
    MainThreadDispatcher::RunOnMainThread([&] { log.push_back("second"); });
    EXPECT_TRUE(log.empty());  // never inside the post
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "nested"}));
    Step(3);  // frames without posts run nothing
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(MainThreadDispatcherTest, AThrowingActionDoesNotStopItsBatchAndNothingRunsTwice) {
    std::vector<std::string> log;
    MainThreadDispatcher::RunOnMainThread([&] { log.push_back("a"); });
    MainThreadDispatcher::RunOnMainThread([] { throw std::runtime_error("dispatch boom"); });
    MainThreadDispatcher::RunOnMainThread([&] { log.push_back("b"); });
    // Not derived from std::exception, so it has no message to log and takes the "unknown
    // exception" path.
    MainThreadDispatcher::RunOnMainThread([] { throw 42; });
    MainThreadDispatcher::RunOnMainThread([&] { log.push_back("c"); });
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "dispatch boom"));
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "unknown exception"));
    // The next swap must not bring the old batch back.
    for (const char* name : {"d", "e"}) {
        // The name is captured by value because the loop variable changes before later posts.
        MainThreadDispatcher::RunOnMainThread([&log, name] { log.push_back(name); });
        Step();
    }
    Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

// Notes whether the flag was already set at its first Update. Later updates are only counted,
// since they would see the flag in either order.
class Probe : public eng::GameBehaviour {
public:
    bool* flag = nullptr;
    bool sawFlagInFirstUpdate = false;
    int updates = 0;
    void Update() override {
        if (updates++ == 0) sawFlagInFirstUpdate = *flag;
    }
};

TEST_F(MainThreadDispatcherTest, DrainsBeforeTheUpdatesOfLaterBehaviours) {
    bool ran = false;
    Probe* probe = eng::SceneObject::Create("Probe")->AddComponent<Probe>();
    // Has to be set before the first Step, because Update dereferences the pointer.
    probe->flag = &ran;
    MainThreadDispatcher::RunOnMainThread([&] { ran = true; });
    Step();
    EXPECT_TRUE(probe->sawFlagInFirstUpdate);
}

// Leaves out the Ensure call of the other fixture, so its test starts without a dispatcher.
class DispatcherWithoutInstanceTest : public testing_support::EngineFixture {};

TEST_F(DispatcherWithoutInstanceTest, PostsWaitUntilTheDispatcherExists) {
    EXPECT_EQ(MainThreadDispatcher::Instance(), nullptr);
    int ran = 0;
    MainThreadDispatcher::RunOnMainThread([&] { ++ran; });
    Step(3);
    EXPECT_EQ(ran, 0);
    // Frames without a dispatcher neither run the post nor drop it.
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 1u);
    MainThreadDispatcher::Ensure();
    Step();
    EXPECT_EQ(ran, 1);
    // A second dispatcher component is not the instance and drains nothing.
    auto* extra = eng::SceneObject::Create("Extra")->AddComponent<MainThreadDispatcher>();
    (void)extra;
    // Switches the real instance off while the extra component stays active. If the extra one
    // drained the queue, the count would rise to 2.
    MainThreadDispatcher::Instance()->Owner()->SetActive(false);
    MainThreadDispatcher::RunOnMainThread([&] { ++ran; });
    Step(2);
    EXPECT_EQ(ran, 1);
}

}  // namespace

/*
 * Checks the desktop remote configuration in its two steps: FetchAsync reads a JSON object from a
 * file or URL and holds it aside, then ActivateAsync makes it the set that Keys and GetValue
 * serve. Activated values are also kept in a file in the data folder, which a new object loads
 * before any fetch. Tests steer the source and an added delay through the shared settings, and
 * move a test clock to decide if a fetch may be served from the cache. A failed fetch leaves the
 * active values alone.
 */
#include "platform/services/remoteconfig/DesktopRemoteConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/engine/time/DateTime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/WallClock.h"
#include "tests/platform/services/LocalHttpServer.h"
#include "tests/platform/services/ServiceTest.h"

using eng::DesktopRemoteConfig;
using eng::FetchFailureReason;
using eng::LastFetchStatus;
using eng::Services;
using eng::TaskStatus;
using eng::ValueSource;

namespace {

// The cache time passed to the fetches here. The cache test steps to either side of it, at 59 and
// 61 seconds.
constexpr std::chrono::seconds kMinute{60};

class DesktopRemoteConfigTest : public services_test::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // No added delay by default; a test about the delay sets its own value after this.
        Services::Settings().remoteConfigLatencySeconds = 0.0;
    }

    /// Points the fetch source at a file holding the text.
    void UseSource(const std::string& text) {
        // The file name is the same each time, so a second call replaces the text that the next
        // fetch would read.
        Services::Settings().remoteConfigSource = WriteFile("source.json", text);
    }

    /// Fetches and waits; returns the task's status.
    TaskStatus Fetch(DesktopRemoteConfig& rc) {
        // Only the wait is checked here. A failed fetch comes back as Faulted, and the calling
        // test decides if that is what it wants.
        auto task = rc.FetchAsync(kMinute);
        EXPECT_TRUE(task.Wait());
        return task.Status();
    }

    // Waits for the activation and returns its result: true when newly fetched values were put in
    // place, false when none were waiting.
    bool Activate(DesktopRemoteConfig& rc) {
        auto task = rc.ActivateAsync();
        EXPECT_TRUE(task.Wait());
        return task.Result();
    }
};

}  // namespace

TEST_F(DesktopRemoteConfigTest, FirstStepsFetchActivateRead) {
    UseSource(R"({"SeniorAge": 13, "GateMode": "AgeYear", "Ratio": 0.1})");
    DesktopRemoteConfig rc;
    EXPECT_TRUE(rc.Keys().empty());

    auto task = rc.FetchAsync(kMinute);
    ASSERT_TRUE(task.Wait());
    EXPECT_EQ(task.Status(), TaskStatus::Completed);
    EXPECT_NE(task.CompletedOn(), std::this_thread::get_id()) << "the fetch completes on the SDK's thread";
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Success);
    // The test clock stands still unless moved, so the fetch time can be compared exactly.
    EXPECT_EQ(rc.Info().fetchTimeTicks, kStartTicks);
    EXPECT_TRUE(rc.Keys().empty()) << "fetched values wait for activation";

    EXPECT_TRUE(Activate(rc));
    // Keys come back sorted by name, although the document starts with SeniorAge.
    EXPECT_EQ(rc.Keys(), (std::vector<std::string>{"GateMode", "Ratio", "SeniorAge"}));
    auto age = rc.GetValue("SeniorAge");
    EXPECT_EQ(age.Source(), ValueSource::Remote);
    EXPECT_EQ(age.LongValue(), 13);
    // An exact comparison holds because the text 0.1 is parsed to the same nearest double as the
    // literal.
    EXPECT_EQ(rc.GetValue("Ratio").DoubleValue(), 0.1);
    // An absent key still gives a value object. Its source, Static, is what tells it from a
    // fetched one.
    EXPECT_EQ(rc.GetValue("Missing").Source(), ValueSource::Static);
    EXPECT_FALSE(Activate(rc)) << "nothing new to activate";
}

TEST_F(DesktopRemoteConfigTest, BadSourceIsAFailedFetchWithALoggedReason) {
    struct Case {
        const char* name;
        std::optional<std::string> text;  // none: the file is missing
        const char* reason;
    };
    // The cases fail at three successive steps: reading the file, parsing the text, and requiring
    // an object at the top level.
    const Case cases[] = {
        {"MissingFile", std::nullopt, "cannot read"},
        {"NotJson", std::string("not json at all"), "not valid JSON"},
        {"JsonArray", std::string(R"(["a", "b"])"), "found array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps a warning from an earlier case from passing for this one's.
        eng::Log::ClearCapture();
        if (c.text) {
            UseSource(*c.text);
        } else {
            Services::Settings().remoteConfigSource = dir + "/missing.json";
        }
        DesktopRemoteConfig rc;
        auto task = rc.FetchAsync(kMinute);
        ASSERT_TRUE(task.Wait());
        EXPECT_EQ(task.Status(), TaskStatus::Faulted);
        // Stops the test here if there is no error text, since the next line dereferences it.
        ASSERT_TRUE(task.Error());
        EXPECT_NE(task.Error()->find(c.reason), std::string::npos) << *task.Error();
        EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(rc.Info().lastFetchFailureReason, FetchFailureReason::Error);
        EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, c.reason));
        EXPECT_FALSE(Activate(rc));
        EXPECT_TRUE(rc.Keys().empty());
    }
}

TEST_F(DesktopRemoteConfigTest, FailedFetchKeepsTheActiveValues) {
    UseSource(R"({"A": "1"})");
    DesktopRemoteConfig rc;
    ASSERT_EQ(Fetch(rc), TaskStatus::Completed);
    ASSERT_TRUE(Activate(rc));
    UseSource("[]");
    // Moves past the 60 second cache time; otherwise the second fetch would be served from the
    // cache and never meet the bad source.
    eng::WallClock::Advance(120);
    EXPECT_EQ(Fetch(rc), TaskStatus::Faulted);
    // The failed fetch left nothing waiting, so there is nothing to activate and A stays 1.
    EXPECT_FALSE(Activate(rc));
    EXPECT_EQ(rc.GetValue("A").StringValue(), "1");
}

TEST_F(DesktopRemoteConfigTest, ActivatedValuesAreServedAtTheNextLaunchBeforeAnyFetch) {
    UseSource(R"({"SeniorAge": 13, "Name": "x"})");
    {
        DesktopRemoteConfig rc;
        ASSERT_EQ(Fetch(rc), TaskStatus::Completed);
        ASSERT_TRUE(Activate(rc));
    }
    EXPECT_TRUE(std::filesystem::exists(dir + "/" + DesktopRemoteConfig::kActiveFileName));
    // The source no longer holds the keys and next never fetches, so what it serves must come from
    // the kept file.
    UseSource("{}");
    DesktopRemoteConfig next;
    EXPECT_EQ(next.Keys(), (std::vector<std::string>{"Name", "SeniorAge"}));
    EXPECT_EQ(next.GetValue("SeniorAge").LongValue(), 13);
}

TEST_F(DesktopRemoteConfigTest, DamagedKeptValuesAreIgnoredWithAWarning) {
    // The text breaks off inside a key, as a half-written file would.
    WriteFile(DesktopRemoteConfig::kActiveFileName, "{\"half");
    DesktopRemoteConfig rc;
    EXPECT_TRUE(rc.Keys().empty());
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, DesktopRemoteConfig::kActiveFileName));
}

TEST_F(DesktopRemoteConfigTest, DamagedKeptValuesAreMovedAsideAndTheNextActivationKeepsNewOnes) {
    const std::string kept = dir + "/" + DesktopRemoteConfig::kActiveFileName;
    struct Row {
        const char* name;
        std::string text;
    };
    // Each text is unusable in its own way: cut off inside a key, nested 100000 levels deep, or
    // valid JSON that is not an object.
    const Row rows[] = {
        {"Truncated", "{\"half"},
        {"NestedPastTheLimit", "{\"a\":" + std::string(100000, '[') + "}"},
        {"NotAnObject", "[1, 2]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts with an empty folder, or files moved aside by an earlier row would add
        // to the count below. UseSource has to follow, because it writes its file into the same
        // folder.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        WriteFile(DesktopRemoteConfig::kActiveFileName, row.text);
        eng::Log::ClearCapture();
        UseSource(R"({"A": "fresh"})");
        DesktopRemoteConfig rc;
        EXPECT_TRUE(rc.Keys().empty());
        EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, "moved aside"));
        // Moved and not copied, which leaves the name free for the activation below.
        EXPECT_FALSE(std::filesystem::exists(kept));
        // Counts files by the kept name plus the damaged mark; what follows the mark is left open.
        // Exactly one means the damaged text was neither deleted nor moved twice.
        int aside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().filename().string().starts_with(std::string(DesktopRemoteConfig::kActiveFileName) +
                                                               ".damaged-"))
                ++aside;
        EXPECT_EQ(aside, 1);

        ASSERT_EQ(Fetch(rc), TaskStatus::Completed);
        ASSERT_TRUE(Activate(rc));
        // A second object shows that the fresh values reached the file and not just the memory of
        // rc.
        DesktopRemoteConfig next;
        EXPECT_EQ(next.GetValue("A").StringValue(), "fresh");
    }
}

TEST_F(DesktopRemoteConfigTest, ALargeDocumentIsKeptWholeInKeyOrder) {
    std::string text = "{";
    constexpr int kKeys = 20000;
    // Runs from the highest number down, so the text is not in key order to begin with. The last
    // pass, with i at 0, closes the object instead of adding a comma.
    for (int i = kKeys - 1; i >= 0; --i) text += "\"Key" + std::to_string(i) + "\": " + std::to_string(i) + (i ? ", " : "}");
    UseSource(text);
    {
        DesktopRemoteConfig rc;
        ASSERT_EQ(Fetch(rc), TaskStatus::Completed);
        ASSERT_TRUE(Activate(rc));
    }
    DesktopRemoteConfig next;
    const std::vector<std::string> keys = next.Keys();
    ASSERT_EQ(keys.size(), static_cast<size_t>(kKeys));
    // The order is that of the text, not the number: Key10 comes before Key2.
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(next.GetValue("Key12345").LongValue(), 12345);
}

TEST_F(DesktopRemoteConfigTest, AClockAtTheEndOfTheDateRangeStillFetches) {
    UseSource(R"({"A": "1"})");
    DesktopRemoteConfig rc;
    ASSERT_EQ(Fetch(rc), TaskStatus::Completed);
    // Far more seconds than the date range holds. The clock stops at MaxTicks instead of
    // overflowing, and the next fetch must still complete from there.
    eng::WallClock::Advance(1e300);
    EXPECT_EQ(eng::WallClock::UtcTicks(), eng::DateTime::MaxTicks);
    EXPECT_EQ(Fetch(rc), TaskStatus::Completed);
    // The last fetch now lies ahead of the clock, so the time since then is negative.
    eng::WallClock::Pin(0);
    EXPECT_EQ(Fetch(rc), TaskStatus::Completed) << "a clock set back before the last fetch fetches again";
}

TEST_F(DesktopRemoteConfigTest, FetchWithinTheCacheExpirationIsServedFromTheCache) {
    UseSource(R"({"A": "old"})");
    DesktopRemoteConfig rc;
    ASSERT_EQ(Fetch(rc), TaskStatus::Completed);
    ASSERT_TRUE(Activate(rc));

    UseSource(R"({"A": "new"})");
    // One second short of the 60 second cache time, so the fetch completes without taking in the
    // new text.
    eng::WallClock::Advance(59);
    EXPECT_EQ(Fetch(rc), TaskStatus::Completed);
    EXPECT_FALSE(Activate(rc)) << "a cached fetch brings nothing new";
    EXPECT_EQ(rc.GetValue("A").StringValue(), "old");

    // 59 + 2 = 61 seconds since the first fetch, just past the limit. The cached fetch in between
    // must not restart the count, or only 2 seconds would have passed.
    eng::WallClock::Advance(2);
    EXPECT_EQ(Fetch(rc), TaskStatus::Completed);
    EXPECT_TRUE(Activate(rc));
    EXPECT_EQ(rc.GetValue("A").StringValue(), "new");
}

TEST_F(DesktopRemoteConfigTest, InfoIsPendingWhileAFetchRuns) {
    UseSource("{}");
    // Keeps the fetch running long enough to be seen as Pending; without a delay it could be over
    // before the next check.
    Services::Settings().remoteConfigLatencySeconds = 0.2;
    DesktopRemoteConfig rc;
    auto task = rc.FetchAsync(kMinute);
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Pending);
    ASSERT_TRUE(task.Wait());
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Success);
}

TEST_F(DesktopRemoteConfigTest, FetchesFromAUrl) {
    services_test::LocalHttpServer server;
    server.SetAnswer(200, R"({"Vibrations": 0})");
    // The same setting takes a URL as well as a file path.
    Services::Settings().remoteConfigSource = server.Url("/rc");
    DesktopRemoteConfig rc;
    ASSERT_EQ(Fetch(rc), TaskStatus::Completed);
    ASSERT_TRUE(Activate(rc));
    EXPECT_EQ(rc.GetValue("Vibrations").LongValue(), 0);
}

TEST_F(DesktopRemoteConfigTest, UnreachableUrlIsAFailedFetch) {
    // Nothing listens on this port, so the failure comes from the connection and not from the
    // content.
    Services::Settings().remoteConfigSource =
        "http://127.0.0.1:" + std::to_string(services_test::LocalHttpServer::UnusedPort()) + "/rc";
    DesktopRemoteConfig rc;
    EXPECT_EQ(Fetch(rc), TaskStatus::Faulted);
    EXPECT_EQ(rc.Info().lastFetchFailureReason, FetchFailureReason::Error);
}

TEST_F(DesktopRemoteConfigTest, DestructionDuringTheLatencyDoesNotWait) {
    UseSource("{}");
    // With a delay of 60 seconds, only the destructor can end the task in time.
    Services::Settings().remoteConfigLatencySeconds = 60.0;
    auto rc = std::make_unique<DesktopRemoteConfig>();
    auto task = rc->FetchAsync(kMinute);
    rc.reset();
    // A wait of zero merely asks if the task is over, so it must have been cancelled before the
    // destructor returned. The task handle stays usable after its owner is gone.
    EXPECT_TRUE(task.Wait(std::chrono::milliseconds(0)));
    EXPECT_EQ(task.Status(), TaskStatus::Canceled);
}

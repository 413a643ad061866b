/*
 * Checks the play-time timer by letting a driver component call UserEngagement::Update once a
 * frame while the tests step frames and read the results. GetEngagementInterval returns the time
 * since the previous report and moves it into the total that EngagementTime gives, so the tests
 * read the interval first. The total is kept in the "EngagementTime" preference, which the load
 * tests write before the timer is first used. Advert time is left out through a source callback
 * that reads the fixture's flag.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/prefs/Preferences.h"
#include "sdk/foundation/components/Exceptions.h"
#include "sdk/foundation/dispatch/UserEngagement.h"
#include "support/EngineFixture.h"

using Quorvin::SDK::UserEngagement;

namespace {

// Stands in for the application root, which advances the timer once a frame.
class EngagementDriver : public eng::GameBehaviour {
public:
    void Update() override { UserEngagement::Update(); }
};

class UserEngagementTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::SceneObject::Create("Root")->AddComponent<EngagementDriver>();
        UserEngagement::SetAdPlayingSource([this] { return adPlaying; });
        Step();  // the driver's Start; its first Update runs in this frame too
    }
    bool adPlaying = false;
};

TEST_F(UserEngagementTest, FirstPauseReportsThePlayTimeOfANewInstallation) {
    EXPECT_EQ(UserEngagement::EngagementTime(), 0.0f);
    Step(59, 0.5f);  // capped at 1/3 s per frame by the engine
    // One normal frame from SetUp plus 59 capped ones: 0.0167 + 19.6667 = 19.6833 s. The total
    // read 0 above although SetUp's frame had run, because no report had been taken yet.
    const double expected = 1.0 / 60 + 59 * (1.0 / 3);
    EXPECT_NEAR(UserEngagement::GetEngagementInterval(), expected, 1e-4);
    EXPECT_NEAR(UserEngagement::EngagementTime(), expected, 1e-4);
    EXPECT_EQ(UserEngagement::GetEngagementInterval(), 0.0);  // no frame in between
}

TEST_F(UserEngagementTest, TimePausesWhileAnAdvertPlays) {
    // Takes the frame run by SetUp out of the way, so the next report covers just the steps below.
    UserEngagement::GetEngagementInterval();
    Step(60, 0.1f);
    adPlaying = true;
    Step(600, 0.1f);
    adPlaying = false;
    Step(30, 0.1f);
    // 60 frames before the advert give 6 s and 30 after it give 3 s; the 60 s in between are not
    // counted.
    EXPECT_NEAR(UserEngagement::GetEngagementInterval(), 9.0, 1e-4);
}

TEST_F(UserEngagementTest, ADuplicateUpdateInOneFrameRaises) {
    try {
        UserEngagement::Update();  // the driver already ran in this frame number
        ADD_FAILURE() << "expected an error";
    } catch (const Quorvin::SDK::Exception& e) {
        EXPECT_STREQ(e.what(), "Duplicate UserEngagement.Update: This method should be called only once per frame.");
    }
    // A new frame number makes the driver's call valid again, so the caught error must leave no
    // trace in the log.
    Step();
    EXPECT_FALSE(eng::Log::Contains(eng::LogLevel::Error, "Duplicate"));
}

TEST_F(UserEngagementTest, KeepsCountingPastOneHundredFortySixHours) {
    // 150 h stored: a float total would no longer change by adding 1/60 s.
    eng::Preferences::SetFloat("EngagementTime", 540000.0f);
    // SetUp has already run a frame with the earlier total, so the timer is reset to start from
    // the stored 540000.
    UserEngagement::ResetForTests();
    UserEngagement::SetAdPlayingSource([this] { return adPlaying; });
    Step(600);  // 10 s
    EXPECT_NEAR(UserEngagement::GetEngagementInterval(), 10.0, 1e-3);
    // Floats near 540000 are 0.0625 apart, so the stored total can't be checked more closely than
    // this.
    EXPECT_NEAR(UserEngagement::EngagementTime(), 540010.0f, 0.07f);
}

// Has no driver and runs no frame in SetUp, so each test can store a total before the timer
// starts.
class UserEngagementLoadTest : public testing_support::EngineFixture {};

TEST_F(UserEngagementLoadTest, AReportBeforeTheFirstFrameIsNeverNegative) {
    eng::Preferences::SetFloat("EngagementTime", 120.0f);
    EXPECT_EQ(UserEngagement::GetEngagementInterval(), 0.0);
    EXPECT_EQ(UserEngagement::EngagementTime(), 120.0f);
    UserEngagement::Update();  // no advert source: never playing
    EXPECT_GE(UserEngagement::GetEngagementInterval(), 0.0);
}

TEST_F(UserEngagementLoadTest, ADamagedStoredTotalCountsFromZero) {
    eng::Preferences::SetFloat("EngagementTime", -50.0f);
    eng::SceneObject::Create("Root")->AddComponent<EngagementDriver>();
    // The first frame starts the driver and updates it as well, so all 61 frames count. The stored
    // -50 is dropped with a warning and not added.
    Step(1 + 60);
    EXPECT_NEAR(UserEngagement::GetEngagementInterval(), 61.0 / 60, 1e-4);
    EXPECT_NEAR(UserEngagement::EngagementTime(), 61.0f / 60, 1e-4);
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, "EngagementTime"));
}

}  // namespace

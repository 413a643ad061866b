/*
 * Drives the rating popup and the rating helper against a pinned clock and checks when the popup
 * may appear, what a press on its button does and where a rating request ends up. Launch prepares
 * the state the tests share: the clock is pinned before the root is readied, since the
 * first-launch date comes from it, and helper and popup are made afterwards. From there a test
 * moves the clock with PinClock, which decides the waiting rules, or runs frames with Step, which
 * lets timed work finish. Results are read from preferences, events, opened links and the log.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/notifications/NativeShare.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/ui/controls/Button.h"
#include "sdk/foundation/utilities/data/GameUtilsDates.h"
#include "tests/shell/ShellServicesFixture.h"

namespace shell_tests {
namespace {

using eng::Preferences;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

class RatingTest : public ShellServicesFixture {
protected:
    /// A ready root whose first launch was at 2024-01-01 10:00, onboarding done, creature level 2.
    void Launch(std::map<std::string, std::string> remote = {}) {
        PinClock(2024, 1, 1, 10, 0);
        FinishOnboarding();
        UserData::SetCurrentLevel(GameElementType::Creature, 2);
        ReadyRoot(std::move(remote));
        helper = eng::SceneObject::Create("RatingHelper")->AddComponent<RatingHelper>();
        eng::SceneObject* object = eng::SceneObject::Create("RatePopup");
        object->SetActive(false);
        popup = object->AddComponent<RatePopup>();
    }

    bool BusyPanelActive() const {
        return AppManager::Instance()->GetBusyPanelButton()->Owner()->ActiveSelf();
    }

    std::string StoreUrl() const { return NativeShare::StoreUrl(eng::Application::Identifier()); }

    std::vector<std::string> Urls() const {
        std::vector<std::string> urls;
        for (const auto& o : browser->OpenedLinks()) urls.push_back(o.url);
        return urls;
    }

    RatingHelper* helper = nullptr;
    RatePopup* popup = nullptr;
};

TEST_F(RatingTest, FirstShowingWaitsStrictlyMoreThanTheMinutesAfterTheFirstLaunch) {
    Launch();
    // Exactly 12 minutes after the launch is still too early; 13 minutes is enough.
    PinClock(2024, 1, 1, 10, 12);
    EXPECT_FALSE(popup->ShowIfNeeded(nullptr));
    // A refused showing must not store a date, or the next call would be judged by the days
    // between showings instead of the minutes to the first.
    EXPECT_FALSE(Preferences::HasKey(RatePopup::RATING_LAST_KEY));
    PinClock(2024, 1, 1, 10, 13);
    EXPECT_TRUE(popup->ShowIfNeeded(nullptr));
    EXPECT_TRUE(popup->IsActive());
    EXPECT_EQ(EventCount("RatingInit"), 1);
    // The stored date is that of the showing itself, in UTC; later waits count from it.
    EXPECT_EQ(GameUtils::GetPrefsDate(RatePopup::RATING_LAST_KEY, {}).ToUniversalTime(),
              eng::DateTime(2024, 1, 1, 10, 13, 0, eng::DateTimeKind::Utc));
}

TEST_F(RatingTest, LaterShowingsWaitStrictlyMoreThanTheDays) {
    Launch();
    PinClock(2024, 1, 1, 10, 13);
    ASSERT_TRUE(popup->ShowIfNeeded(nullptr));
    popup->SetIsActive(false);
    // Three days to the minute after the showing is refused; 10:14 is the first pinned time beyond
    // them.
    PinClock(2024, 1, 4, 10, 13);
    EXPECT_FALSE(popup->ShowIfNeeded(nullptr));
    PinClock(2024, 1, 4, 10, 14);
    EXPECT_TRUE(popup->ShowIfNeeded(nullptr));
}

TEST_F(RatingTest, RulesThatKeepThePopupHidden) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> remote;
        std::function<void()> arrange;
        bool shownBefore;
        bool offline = false;
    };
    // Each row breaks one condition and leaves the others met, so a popup that appears points at
    // the named rule.
    const std::vector<Case> cases = {
        {"rating done", {}, [] { RatePopup::SetRatingDone(true); }, false},
        {"onboarding", {}, [] { UserData::SetTutorialState(UserData::TutorialState::TUTORIAL_MERGE); }, false},
        {"level", {{"RatePopupMinLevel", "3"}}, nullptr, false},
        {"first never", {{"RatePopupMinutesToFirst", "-1"}}, nullptr, false},
        {"again never", {{"RatePopupDaysBetween", "-1"}}, nullptr, true},
        {"offline", {}, nullptr, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the fixture for each row, as preferences and remote values of the row before
        // would otherwise decide the result; Launch then renews helper and popup.
        TearDown();
        SetUp();
        Launch(c.remote);
        std::string stamp;
        if (c.shownBefore) {
            GameUtils::SetPrefsDate(RatePopup::RATING_LAST_KEY, eng::DateTime(2024, 1, 1, 11, 0, 0, eng::DateTimeKind::Utc));
            stamp = Preferences::GetString(RatePopup::RATING_LAST_KEY);
        }
        if (c.arrange) c.arrange();
        if (c.offline) device->SetReachability(eng::InternetReachability::NotReachable);
        // A year on, both waiting times have long passed, so the clock is not what keeps the popup
        // hidden.
        PinClock(2025, 1, 1, 10, 0);
        EXPECT_FALSE(popup->ShowIfNeeded(nullptr));
        EXPECT_FALSE(popup->IsActive());
        // For a row without a stored date stamp is empty, so this also catches a date written by a
        // refused call.
        EXPECT_EQ(Preferences::GetString(RatePopup::RATING_LAST_KEY), stamp) << "dates untouched";
    }
}

TEST_F(RatingTest, ADamagedLastDateIsReportedAndKeepsThePopupHidden) {
    Launch();
    Preferences::SetString(RatePopup::RATING_LAST_KEY, "garbage");
    EXPECT_FALSE(popup->ShowIfNeeded(nullptr));
    auto params = SdkParams("Error");
    ASSERT_TRUE(params);
    EXPECT_EQ(std::get<std::string>((*params)["type"]), "RatingDateParse");
    EXPECT_NE(std::get<std::string>((*params)["message"]).find("Unable to Parse date string: garbage"), std::string::npos);
}

TEST_F(RatingTest, RateButtonBlocksTouchesForTwoSecondsThenClosesOnce) {
    // Switches the in-app review off, so the press opens the store page at once and Urls can show
    // it.
    Launch({{"AndroidInAppRating", "false"}});
    PinClock(2024, 1, 2, 10, 0);
    int callbacks = 0;
    ASSERT_TRUE(popup->ShowIfNeeded([&] { ++callbacks; }));
    Step(1);
    popup->OnRate();
    EXPECT_TRUE(BusyPanelActive());
    EXPECT_EQ(Urls(), std::vector<std::string>{StoreUrl()});
    Step(60, 1.0f / 60);  // 1 s
    EXPECT_TRUE(popup->IsActive());
    EXPECT_FALSE(RatePopup::RatingDone());
    // 130 frames of 1/60 s make about 2.17 s since the press, just past the two seconds; the popup
    // closes, and only now is the rating marked done.
    Step(70, 1.0f / 60);
    EXPECT_FALSE(popup->IsActive());
    EXPECT_FALSE(BusyPanelActive());
    EXPECT_TRUE(RatePopup::RatingDone());
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(EventCount("RatingTap"), 1);

    popup->OnRate();  // done: nothing
    EXPECT_EQ(Urls().size(), 1u);
    PinClock(2025, 1, 1, 10, 0);
    EXPECT_FALSE(popup->ShowIfNeeded(nullptr));
}

TEST_F(RatingTest, AResumeDuringTheRateWaitFinishesThePressAndFreesTouches) {
    Launch({{"AndroidInAppRating", "false"}});
    PinClock(2024, 1, 2, 10, 0);
    int callbacks = 0;
    ASSERT_TRUE(popup->ShowIfNeeded([&] { ++callbacks; }));
    Step(1);
    popup->OnRate();
    Step(10);
    // The store page paused the application; the player comes back.
    AppManager::Instance()->OnApplicationPause(true);
    // The return from the pause ends the wait at once; no frame runs between it and the checks
    // below.
    AppManager::Instance()->OnApplicationPause(false);
    EXPECT_FALSE(popup->IsActive());
    EXPECT_FALSE(BusyPanelActive()) << "no invisible blocker left";
    EXPECT_TRUE(RatePopup::RatingDone());
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(EventCount("RatingTap"), 1);
    // Gives a wait that was left running the frames to end a second time; the counts must stay at
    // one.
    Step(180);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(EventCount("RatingTap"), 1);
}

TEST_F(RatingTest, AskForRatingFallsBackToTheStorePage) {
    struct Case {
        const char* name;
        bool inapp;
        const char* remote;  // AndroidInAppRating, nullptr: default
        const char* requestError;
        const char* launchError;
        bool storePage;
        bool available = true;  // the platform has in-app review
    };
    const std::vector<Case> cases = {
        {"settings button", false, nullptr, nullptr, nullptr, true},
        {"remote off", true, "false", nullptr, nullptr, true},
        {"request fails", true, nullptr, "no review", nullptr, true},
        {"launch fails", true, nullptr, nullptr, "closed", true},
        {"review shown", true, nullptr, nullptr, nullptr, false},
        {"no in-app review on the platform", true, nullptr, nullptr, nullptr, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        std::map<std::string, std::string> remote;
        if (c.remote) remote["AndroidInAppRating"] = c.remote;
        Launch(remote);
        if (c.requestError) review->SetRequestError(c.requestError);
        if (c.launchError) review->SetLaunchError(c.launchError);
        review->SetAvailable(c.available);
        RatingHelper::AskForRating(c.inapp);
        Step(3);
        EXPECT_EQ(Urls(), c.storePage ? std::vector<std::string>{StoreUrl()} : std::vector<std::string>{});
        // The one remote value in the table is false, so a row with c.remote set is a row with the
        // review switched off.
        bool usedReview = c.inapp && !c.remote && c.available;
        EXPECT_EQ(review->Requests(), usedReview ? 1 : 0);
        // A launch follows only a request that succeeded; the row whose launch fails still counts
        // one launch.
        EXPECT_EQ(review->Launches(), usedReview && !c.requestError ? 1 : 0);
        // A platform without the feature is no failure: said at info level, never warned.
        EXPECT_EQ(eng::Log::Contains(eng::LogLevel::Warning, "RatingHelper"), c.requestError || c.launchError);
        EXPECT_EQ(eng::Log::Contains(eng::LogLevel::Info, "RatingHelper: no in-app review"), !c.available);
    }
}

}  // namespace
}  // namespace shell_tests

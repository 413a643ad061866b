// Two runs of the game one after the other in one process, each on its own engine and its own
// player's folder: the second run starts with nothing of the first (instances, registries,
// counters, the player, the random sequence, the life cycle, the physics settings), as a
// relaunch would.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "games/common/GameLinks.h"
#include "games/merge/board/MergeManager.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/random/Random.h"
#include "platform/physics/planar/Physics2D.h"
#include "platform/physics/spatial/Physics.h"
#include "platform/render/display/Quality.h"
#include "platform/render/display/RenderPipelineSettings.h"
#include "platform/ui/localization/Localization.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/dispatch/MainThreadDispatcher.h"
#include "sdk/foundation/dispatch/SdkHost.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "shell/audio/AudioManager.h"
#include "shell/audio/MusicManager.h"
#include "shell/startup/AppManager.h"
#include "shell/navigation/AndroidBackListener.h"
#include "shell/navigation/CommonUIManager.h"
#include "shell/navigation/FlowManager.h"
#include "shell/navigation/Screens.h"
#include "shell/navigation/TransitionPanel.h"
#include "shell/ui/ModalPanel.h"
#include "support/BoardHarness.h"

namespace {

namespace fs = std::filesystem;

// Plays a board run that changes process-wide state, swaps the engine and the player's folder by
// hand, then checks that the new engine shows defaults and builds a board of its own. Both runs
// share the harness's seed and engine members, and secondDir links the test to its teardown. The
// order carries the meaning: the old engine goes first, then the store is closed and reopened on
// the other folder, and only then is the new engine made. The null checks sit before the second
// StartBoard, because starting a board creates those instances again.
class TwoRunsTest : public testing_support::BoardHarness {
protected:
    void TearDown() override {
        BoardHarness::TearDown();
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing, and ec
        // is not read, so a leftover folder does not fail the test.
        fs::remove_all(secondDir, ec);
    }
    std::string secondDir;
};

TEST_F(TwoRunsTest, TheSecondEngineStartsWithNothingOfTheFirstRun) {
    seed.onboarded = true;
    seed.coins = 5000;
    // Two creatures of the same kind and level in slots 0 and 1, so that dragging one onto the
    // other makes a merge.
    seed.slots = {{0, GameElementType::Creature, 1}, {1, GameElementType::Creature, 1}};
    ASSERT_TRUE(StartBoard());
    // These assertions prove that the first run really created each object. Without them the null
    // checks further down would also pass for something that had never existed.
    ASSERT_NE(FlowManager::Instance(), nullptr);
    ASSERT_NE(CommonUIManager::Instance(), nullptr);
    ASSERT_NE(Screens::Find(MergeManager::kSceneName), nullptr);
    ASSERT_NE(GameLinks::Board(), nullptr);
    ASSERT_NE(Quorvin::SDK::AdManager::Instance(), nullptr);
    ASSERT_NE(AppManager::Instance(), nullptr);
    ASSERT_NE(AudioManager::Instance(), nullptr);
    ASSERT_NE(MusicManager::Instance(), nullptr);
    ASSERT_NE(MergeData::Instance(), nullptr);
    ASSERT_NE(Quorvin::SDK::SdkHost::Current(), nullptr);
    ASSERT_TRUE(Quorvin::SDK::FirebaseHelper::IsInitialized());
    ASSERT_EQ(UserData::Coins().Val(), 5000);
    Drag(SlotPoint(0), SlotPoint(1));
    // The counter has to leave zero here, or the later expectation of 0 would say nothing about a
    // fresh start.
    ASSERT_EQ(MergeManager::MergesBetweenFlights(), 1);
    // Each value set from here on differs from the one expected of the second run: render scale
    // 0.5 against 1, quality level 0 against 2, frame rate 12 against -1.
    eng::Localization::SetCurrentLanguage("Other");
    eng::RenderPipelineSettings::SetRenderScale(0.5f);
    eng::Quality::SetQualityLevel(0);
    // Read before it is overwritten, because the expected value is whatever this build reports and
    // not a constant of the test.
    const std::string buildVersion = eng::Application::Version();
    eng::Application::SetVersion("9.9.9");
    eng::Application::SetFocused(false);
    eng::Application::SetPlaying(false);
    eng::Application::SetTargetFrameRate(12);
    eng::Application::Quit();
    eng::Random::InitState(99);
    // One draw after seeding, so that the sequence has moved on as well as carrying the seed 99.
    eng::Random::Value();
    eng::Physics::SetGravity({0, 3, 0});
    eng::Physics::SetQueriesHitTriggers(false);
    eng::Physics2D::SetGravity({1, 1});

    // The first run ends; the second runs on another player's folder, with no reset in between
    // but the store's.
    engine.reset();
    // The store has to let go of the first folder before it opens the second. A failure stops the
    // test, since the coin and slot checks below rely on two separate folders.
    ASSERT_TRUE(eng::Preferences::Close());
    secondDir = dataDir + "-second";
    fs::create_directories(secondDir);
    eng::Application::SetDataFolder(secondDir);
    ASSERT_TRUE(eng::Preferences::Open(secondDir));
    engine = std::make_unique<eng::Engine>();
    Quorvin::SDK::MainThreadDispatcher::Ensure();

    EXPECT_EQ(MergeManager::Instance(), nullptr);
    EXPECT_EQ(FlowManager::Instance(), nullptr);
    EXPECT_EQ(CommonUIManager::Instance(), nullptr);
    EXPECT_EQ(TransitionPanel::Instance(), nullptr);
    EXPECT_EQ(Screens::Find(MergeManager::kSceneName), nullptr);
    EXPECT_EQ(GameLinks::Board(), nullptr);
    EXPECT_EQ(Quorvin::SDK::AdManager::Instance(), nullptr);
    EXPECT_EQ(UserData::Instance(), nullptr);
    EXPECT_FALSE(UserData::IsDirty());
    EXPECT_EQ(ModalPanel::PanelCount(), 0);
    EXPECT_EQ(AndroidBackListener::HandlerCount(), 0u);
    // Was 1 at the end of the first run.
    EXPECT_EQ(MergeManager::MergesBetweenFlights(), 0);
    EXPECT_EQ(AppManager::Instance(), nullptr);
    EXPECT_EQ(AudioManager::Instance(), nullptr);
    EXPECT_EQ(MusicManager::Instance(), nullptr);
    EXPECT_EQ(MergeData::Instance(), nullptr);
    EXPECT_EQ(Quorvin::SDK::SdkHost::Current(), nullptr);
    EXPECT_FALSE(Quorvin::SDK::FirebaseHelper::IsInitialized());
    EXPECT_EQ(eng::Localization::CurrentLanguage(), eng::Localization::kDefaultLanguage);
    EXPECT_EQ(eng::RenderPipelineSettings::RenderScale(), 1.0f);
    EXPECT_EQ(eng::Quality::GetQualityLevel(), 2);
    EXPECT_EQ(eng::Application::Version(), buildVersion);
    EXPECT_TRUE(eng::Application::IsFocused());
    EXPECT_TRUE(eng::Application::IsPlaying());
    EXPECT_EQ(eng::Application::TargetFrameRate(), -1);
    EXPECT_FALSE(eng::Application::IsQuitRequested());
    EXPECT_EQ(eng::Physics::Gravity(), eng::Vector3(0, -9.81f, 0));
    EXPECT_TRUE(eng::Physics::QueriesHitTriggers());
    EXPECT_EQ(eng::Physics2D::Gravity(), eng::Physics2D::kDefaultGravity);
    {
        SCOPED_TRACE("the random sequence starts again from the default seed");
        EXPECT_EQ(eng::Random::DrawCount(), 0u);
        // Rules out only the first run's seed; the value of the default seed is left open.
        EXPECT_NE(eng::Random::Seed(), 99u);
        const uint32_t seedOfAnyFreshRun = eng::Random::NextSeed();
        const float drawn[] = {eng::Random::Value(), eng::Random::Value(), eng::Random::Value()};
        // The values after an explicit reset serve as the reference. The calls are repeated in the
        // same order, NextSeed and then three Value calls, so a sequence that had started
        // elsewhere would give other numbers.
        eng::Random::Reset();
        EXPECT_EQ(eng::Random::NextSeed(), seedOfAnyFreshRun);
        for (float value : drawn) EXPECT_EQ(eng::Random::Value(), value);
    }

    // Replaced as a whole, so the first run's two slots go as well as its coins. With 7 coins
    // against 5000, a balance carried over would show at once.
    seed = {};
    seed.onboarded = true;
    seed.coins = 7;
    ASSERT_TRUE(StartBoard());
    EXPECT_EQ(UserData::Coins().Val(), 7);
    for (int slot : {0, 1}) {
        SCOPED_TRACE(slot);
        const std::optional<MergeSlotInfo> record = Record(slot);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->elementLevel, -1);  // empty: the first player's creatures stayed in their folder
    }
    // The cast brings the harness's board to the interface type that the link holds. The link must
    // point at the board of this run, not merely be set.
    EXPECT_EQ(GameLinks::Board(), static_cast<IBoard*>(Board()));
}

}  // namespace

/*
 * Runs two launches of the remote configuration service over one data folder. The first fetches a
 * JSON file that the test writes; the second finds that file gone and has to live on the values
 * kept from before. Launch, StepUntilFetchAttemptCompleted and Quit are called in that order. Quit
 * clears the process-wide singletons but leaves the data folder, which is the state that links the
 * two launches.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/services/registry/Services.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/tracking/FirebaseAnalyticsHelper.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/dispatch/MainThreadDispatcher.h"
#include "support/EngineFixture.h"
#include "support/FakeApplicationHelper.h"

namespace sdk_tests {
namespace {

using Quorvin::SDK::FirebaseHelper;

// The desktop remote-configuration stand-in end to end: a fetch from a JSON file, and the values
// it activated kept in the data folder for the next launch.
class RemoteConfigDesktopTest : public testing_support::EngineFixture {
protected:
    // The base SetUp has to come first, because the source folder's path is built from dataDir. It
    // lies beside the data folder, not in it, so the input file stays apart from the kept values.
    void SetUp() override {
        EngineFixture::SetUp();
        sourceDir = dataDir + "-source";
        std::filesystem::create_directories(sourceDir);
        sourceFile = sourceDir + "/remote-config.json";
    }
    void TearDown() override {
        EngineFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(sourceDir, ec);
    }

    /// One launch: the application root with its advertising manager, then the service started.
    void Launch() {
        eng::ServiceSettings& settings = eng::Services::Settings();
        settings.remoteConfigSource = sourceFile;
        settings.remoteConfigLatencySeconds = 0;
        Quorvin::SDK::MainThreadDispatcher::Ensure();
        testing_support::FakeApplicationHelper::CreateWithAdManager();
        FirebaseHelper::Instance().Initialize();
    }

    /// Ends the launch: the objects go, the preferences are saved and the SDK stand-ins closed,
    /// while the data folder stays.
    void Quit() {
        // The engine goes first, so its objects are gone before the services and singletons are
        // reset; a new one is made last, ready for the next Launch.
        engine.reset();
        eng::Preferences::Close();
        eng::Services::Reset();
        FirebaseHelper::ResetForTests();
        Quorvin::SDK::Configuration::FirebaseAnalyticsHelper::ResetForTests();
        Quorvin::SDK::AdManager::ResetForTests();
        engine = std::make_unique<eng::Engine>();
    }

    // Completed does not mean successful: the second launch passes through here with a failed
    // fetch. WaitIdle lets background work finish before Step runs a frame, and the limit of 600
    // rounds turns readiness that does not come into a false result.
    bool StepUntilFetchAttemptCompleted() {
        for (int i = 0; i < 600 && !FirebaseHelper::IsRemoteConfigReady(); ++i) {
            eng::Services::WaitIdle();
            Step();
        }
        return FirebaseHelper::IsRemoteConfigReady();
    }

    std::string sourceDir;
    std::string sourceFile;
};

TEST_F(RemoteConfigDesktopTest, ReadsServeTheFileAfterTheFetchAndTheKeptValuesOnTheNextStart) {
    {
        std::ofstream out(sourceFile);
        out << R"({"AdDelaySeconds": 30, "BannerPosition": "top", "GDPRAsEU": true,
                   "SpawnRate": 0.25, "Big": 4294967297, "Odds": "1,2,3"})";
    }

    Launch();
    EXPECT_EQ(FirebaseHelper::GetInt("AdDelaySeconds", 50), 50) << "nothing kept on a fresh data folder";
    ASSERT_TRUE(StepUntilFetchAttemptCompleted());

    EXPECT_EQ(FirebaseHelper::GetInt("AdDelaySeconds", 50), 30);
    EXPECT_EQ(FirebaseHelper::GetString("BannerPosition", "bottom"), "top");
    EXPECT_TRUE(FirebaseHelper::GetBool("GDPRAsEU", false));
    EXPECT_EQ(FirebaseHelper::GetFloat("SpawnRate", 1.0f), 0.25f);
    // 4294967297 is 2^32 + 1, so keeping the low 32 bits leaves 1, not the default 0.
    EXPECT_EQ(FirebaseHelper::GetInt("Big", 0), 1);
    EXPECT_EQ(FirebaseHelper::GetString("Odds", ""), "1,2,3");
    EXPECT_EQ(FirebaseHelper::GetInt("Odds", -1), -1);
    EXPECT_EQ(FirebaseHelper::GetInt("Absent", 8), 8);
    EXPECT_TRUE(FirebaseHelper::WasFetchedOnce());

    Quit();
    // Without its source file the second fetch must fail, so matching values can come just from
    // the data folder.
    std::filesystem::remove(sourceFile);
    eng::Log::ClearCapture();

    Launch();
    // Before this launch's own fetch has run.
    EXPECT_FALSE(FirebaseHelper::IsInitialized());
    EXPECT_EQ(FirebaseHelper::GetInt("AdDelaySeconds", 50), 30);
    EXPECT_EQ(FirebaseHelper::GetString("BannerPosition", "bottom"), "top");
    EXPECT_TRUE(FirebaseHelper::GetBool("GDPRAsEU", false));
    EXPECT_EQ(FirebaseHelper::GetFloat("SpawnRate", 1.0f), 0.25f);

    ASSERT_TRUE(StepUntilFetchAttemptCompleted());
    EXPECT_TRUE(eng::Log::Contains("RemoteConfig:  Fetch encountered an error: "));
    EXPECT_EQ(FirebaseHelper::GetInt("AdDelaySeconds", 50), 30) << "a failed fetch keeps the values";
    EXPECT_TRUE(FirebaseHelper::WasFetchedOnce());
}

}  // namespace
}  // namespace sdk_tests

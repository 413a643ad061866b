/*
 * Checks how the ad manager attaches itself to the host on its object, and how it derives the
 * user's EU status. The manager is reached through static accessors, so creation order and
 * ResetForTests decide which instance and host the tests see. The status combines a stored
 * preference with a remote value, and both are replaced for every table row.
 */
#include <gtest/gtest.h>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "support/fakes/FakeRemoteConfig.h"
#include "platform/services/registry/Services.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "support/EngineFixture.h"
#include "support/FakeApplicationHelper.h"

namespace sdk_tests {
namespace {

using Quorvin::SDK::AdManager;
using Quorvin::SDK::FirebaseHelper;
using testing_support::FakeApplicationHelper;
using EUStat = AdManager::EUStat;

class AdManagerTest : public testing_support::EngineFixture {};

TEST_F(AdManagerTest, CreationTakesTheHostAdapterOfItsObject) {
    FakeApplicationHelper* host = FakeApplicationHelper::CreateWithAdManager();
    ASSERT_NE(AdManager::Instance(), nullptr);
    EXPECT_TRUE(AdManager::Exists());
    EXPECT_EQ(AdManager::Helper(), host);
    EXPECT_EQ(AdManager::Instance()->Owner(), host->Owner());
    EXPECT_FALSE(AdManager::Instance()->IsPlayingAd());
}

TEST_F(AdManagerTest, SecondManagerAndMissingHostAreRefused) {
    FakeApplicationHelper* host = FakeApplicationHelper::CreateWithAdManager();
    AdManager* first = AdManager::Instance();

    // The refused second manager logs the name of its object and must leave both the first
    // instance and its host in place.
    FakeApplicationHelper::CreateWithAdManager("SecondRoot");
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "Multiple AdManager objects found in: SecondRoot"));
    EXPECT_EQ(AdManager::Instance(), first);
    EXPECT_EQ(AdManager::Helper(), host);

    // Clears the registered instance first; otherwise the next manager would be refused as a
    // duplicate and the missing host would not be what is tested.
    AdManager::ResetForTests();
    eng::SceneObject::Create("Bare")->AddComponent<AdManager>();
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "expected entry not to be null: type=ApplicationHelperBase"));
    EXPECT_EQ(AdManager::Helper(), nullptr);
}

TEST_F(AdManagerTest, EUStatusFollowsTheStoredAnswerAndTheRemoteSwitch) {
    struct Row {
        const char* name;
        std::optional<int> stored;            // "AdIsEU"; none: absent
        std::optional<std::string> gdprAsEU;  // remote "GDPRAsEU"; none: absent
        EUStat expected;
    };
    // The remote switch can turn a stored No into Yes, but it does not replace a missing answer:
    // with nothing stored, "true" still gives Waiting. An unreadable value such as "maybe" leaves
    // the stored No as it is.
    const Row rows[] = {
        {"NothingStored", std::nullopt, std::nullopt, EUStat::Waiting},
        {"NothingStoredRemoteTrue", std::nullopt, "true", EUStat::Waiting},
        {"StoredOne", 1, std::nullopt, EUStat::Yes},
        {"StoredZero", 0, std::nullopt, EUStat::No},
        {"StoredZeroRemoteTrue", 0, "true", EUStat::Yes},
        {"StoredZeroRemoteFalse", 0, "false", EUStat::No},
        {"StoredZeroRemoteUnreadable", 0, "maybe", EUStat::No},
    };
    FakeApplicationHelper::CreateWithAdManager();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs a fresh helper, a newly installed configuration and then Initialize, in
        // that order, or it would see the remote keys of the row before.
        FirebaseHelper::ResetForTests();
        auto remote = std::make_unique<eng::FakeRemoteConfig>();
        if (row.gdprAsEU) remote->SetActiveValues({{"GDPRAsEU", *row.gdprAsEU}});
        eng::Services::InstallRemoteConfig(std::move(remote));
        FirebaseHelper::Instance().Initialize();  // reads the keys
        // Removes the answer left by the previous row, so that "absent" really means absent.
        eng::Preferences::DeleteKey(AdManager::AD_IS_EU_KEY);
        if (row.stored) eng::Preferences::SetInt(AdManager::AD_IS_EU_KEY, *row.stored);

        EXPECT_EQ(AdManager::Instance()->GetUserEUStatus(), row.expected);
        // This depends on the remote value alone: NothingStoredRemoteTrue requires consent
        // although its status is still Waiting. An absent value compares unequal to "true".
        EXPECT_EQ(AdManager::IsNonEuPrivacyConsentRequired(), row.gdprAsEU == std::optional<std::string>("true"));
    }
}

}  // namespace
}  // namespace sdk_tests

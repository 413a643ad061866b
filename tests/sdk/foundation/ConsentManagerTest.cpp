/*
 * Checks how consent is read from and written to the shared preferences under a single key. The
 * table test covers reading: the first character of the stored string decides, and the rest is
 * ignored. The other tests write through SetConsent and read the result back, including after the
 * store has been closed.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/prefs/SharedPreferences.h"
#include "sdk/foundation/consent/ConsentManager.h"
#include "support/EngineFixture.h"

using Quorvin::SDK::GDPR::ConsentManager;

namespace {

constexpr const char* kKey = "IABTCF_PurposeConsents";

struct GrantedCase {
    const char* name;
    // Without a value the key is never written, which keeps an absent key apart from an empty
    // string. Both read as not granted.
    std::optional<std::string> stored;
    bool granted;
};

class ConsentReadTest : public testing_support::EngineFixture, public testing::WithParamInterface<GrantedCase> {};

TEST_P(ConsentReadTest, OnlyTheFirstPurposeCounts) {
    const GrantedCase& c = GetParam();
    if (c.stored) eng::SharedPreferences::Edit().PutString(kKey, *c.stored).Commit();
    EXPECT_EQ(ConsentManager::IsConsentGranted(), c.granted);
}

// "0111" and "10" are the telling pair: three later ones do not make up for a leading zero, and a
// leading one is enough alone.
INSTANTIATE_TEST_SUITE_P(Strings, ConsentReadTest,
                         testing::Values(GrantedCase{"Absent", std::nullopt, false}, GrantedCase{"Empty", "", false},
                                         GrantedCase{"FirstPurposeRefused", "0111", false},
                                         GrantedCase{"OnlyFirstPurpose", "10", true}, GrantedCase{"One", "1", true},
                                         GrantedCase{"AllRefused", "00000000000", false}),
                         [](const auto& info) { return std::string(info.param.name); });

class ConsentManagerTest : public testing_support::EngineFixture {};

// Granting writes a one for eleven purposes, but refusing writes the single character "0", which
// suffices because reading looks only at the first.
TEST_F(ConsentManagerTest, OwnPanelWritesElevenOnesOrZeroToTheAndroidStore) {
    eng::Log::SetLevel(eng::LogLevel::Info);
    ConsentManager::SetConsent(true);
    EXPECT_EQ(eng::SharedPreferences::GetString(kKey, "?"), "11111111111");
    EXPECT_TRUE(ConsentManager::IsConsentGranted());
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Info,
                                   "GDPR::ConsentManager - IABTCF_PurposeConsents set to: '11111111111' (True)"));

    ConsentManager::SetConsent(false);
    EXPECT_EQ(eng::SharedPreferences::GetString(kKey, "?"), "0");
    EXPECT_FALSE(ConsentManager::IsConsentGranted());
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Info, "GDPR::ConsentManager - granted: False, IABTCF_PurposeConsents value: '0' ()"));
    // The engine's preferences are a different store, which the application reset wipes.
    EXPECT_FALSE(eng::Preferences::HasKey(kKey));
}

TEST_F(ConsentManagerTest, AWriteSurvivesReopeningTheStore) {
    ConsentManager::SetConsent(true);
    // Closing the store makes the next read open it again, so the value has to come from what was
    // saved.
    eng::SharedPreferences::Close();
    EXPECT_TRUE(ConsentManager::IsConsentGranted());
}

// An integer 1 is not taken for the string "1": the mismatch reads as a refusal and raises no
// error.
TEST_F(ConsentManagerTest, AValueOfAnotherTypeReadsAsNotGranted) {
    eng::SharedPreferences::Edit().PutInt(kKey, 1).Commit();
    EXPECT_FALSE(ConsentManager::IsConsentGranted());
}

}  // namespace

/*
 * Pins the numbers, names and formats of the advertising enums, so that a reordered or renamed
 * value fails a test. The flow table is compared with the enum, its text conversions and the map
 * of the host adapter, which is filled when the manager is created. The smaller enums get a
 * similar check of number and name. The last test removes one flow from the map and checks the
 * fallback that GetAdType uses.
 */
#include <gtest/gtest.h>

#include "platform/engine/text/Format.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "sdk/ads/types/AdFlow.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/ads/types/AdResult.h"
#include "sdk/ads/types/AdSegment.h"
#include "sdk/ads/types/AdType.h"
#include "sdk/ads/types/BannerPosition.h"
#include "support/EngineFixture.h"
#include "support/FakeApplicationHelper.h"

namespace sdk_tests {
namespace {

using namespace Quorvin::SDK::Ads::Enums;
using Quorvin::SDK::AdManager;
using testing_support::FakeApplicationHelper;

class AdVocabularyTest : public testing_support::EngineFixture {};

// One expected flow, written out by hand so that the enum is compared with fixed values and not
// with itself.
struct FlowRow {
    AdFlow flow;
    int number;
    const char* name;
    AdType format;
};

// The flows with their numbers, external names and formats (through the host adapter's map).
const FlowRow kFlows[] = {
    {AdFlow::ContinueGame, 0, "ContinueGame", AdType::Interstitial},
    {AdFlow::FailGame, 1, "FailGame", AdType::Interstitial},
    {AdFlow::LevelUp, 2, "LevelUp", AdType::Interstitial},
    {AdFlow::SeriesUp, 3, "SeriesUp", AdType::Interstitial},
    {AdFlow::IdleCoins, 4, "IdleCoins", AdType::Interstitial},
    {AdFlow::MergeOpen, 5, "MergeOpen", AdType::Interstitial},
    {AdFlow::AlbumOpen, 6, "AlbumOpen", AdType::Interstitial},
    {AdFlow::GamePlayOpen, 7, "GamePlayOpen", AdType::Interstitial},
    {AdFlow::GamePlayClose, 8, "GamePlayClose", AdType::Interstitial},
    {AdFlow::GamePlayBonus, 9, "GamePlayBonus", AdType::Interstitial},
    {AdFlow::LuckyWheelClose, 10, "LuckyWheelClose", AdType::Interstitial},
    {AdFlow::FeverResult, 11, "FeverResult", AdType::Interstitial},
    {AdFlow::CanonGamePrize, 12, "CanonGamePrize", AdType::Interstitial},
    {AdFlow::CrossPromoAltInterstitial, 13, "CrossPromoAltInterstitial", AdType::Interstitial},
    {AdFlow::PromoteTime, 14, "PromoteTime", AdType::Rewarded},
    {AdFlow::BuyCoins, 15, "BuyCoins", AdType::Rewarded},
    {AdFlow::BuyCoinsWhenMissing, 16, "BuyCoinsWhenMissing", AdType::Rewarded},
    {AdFlow::IdleCoinsTriple, 17, "IdleCoinsTriple", AdType::Rewarded},
    {AdFlow::LuckyWheelRespin, 18, "LuckyWheelRespin", AdType::Rewarded},
    {AdFlow::SeriesUpExtra, 19, "SeriesUpExtra", AdType::Rewarded},
    {AdFlow::UnlockSlot, 20, "UnlockSlot", AdType::Rewarded},
    {AdFlow::GetUpgrade, 21, "GetUpgrade", AdType::Rewarded},
    {AdFlow::CanonGamePrizeTriple, 22, "CanonGamePrizeTriple", AdType::Rewarded},
    {AdFlow::AppBanner, 23, "AppBanner", AdType::Banner},
    {AdFlow::CrossPromoAltBanner, 24, "CrossPromoAltBanner", AdType::Banner},
};

TEST_F(AdVocabularyTest, EveryFlowHasItsNumberNameAndFormat) {
    FakeApplicationHelper* host = FakeApplicationHelper::CreateWithAdManager();
    // Ties the table to the enum's count: a flow added without a row here stops the test before
    // the loop.
    ASSERT_EQ(std::size(kFlows), static_cast<size_t>(kAdFlowCount));
    ASSERT_EQ(host->FlowToAdMap().size(), static_cast<size_t>(kAdFlowCount)) << "the manager's creation built the map";
    for (const FlowRow& row : kFlows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(static_cast<int>(row.flow), row.number);
        // The list of all flows must be ordered by number, so that a flow's number is also its
        // index.
        EXPECT_EQ(AllAdFlows()[static_cast<size_t>(row.number)], row.flow);
        EXPECT_EQ(ToString(row.flow), row.name);
        EXPECT_EQ(eng::Format("{0}", row.flow), row.name);
        // Starts from a valid flow so that a parser that reports success without writing its
        // result is caught in every row except AppBanner's own.
        AdFlow parsed = AdFlow::AppBanner;
        EXPECT_TRUE(TryParseAdFlow(row.name, parsed));
        EXPECT_EQ(parsed, row.flow);
        EXPECT_EQ(host->GetAdType(row.flow), row.format);
    }
    // The loop alone can't reveal an interstitial flow that is missing from the map, because
    // GetAdType falls back to Interstitial and the format would still match. The logged error is
    // what gives it away.
    EXPECT_FALSE(eng::Log::Contains(eng::LogLevel::Error, "not mapped"));
}

TEST_F(AdVocabularyTest, SmallEnumsHaveTheirNumbersAndNames) {
    struct Row {
        std::string name;
        int number;
        const char* expectedName;
        int expectedNumber;
    };
// Puts the actual name and number beside the expected ones. The macro lets values of different
// enum types share one table, since each is converted to text and int on the spot.
#define ROW(value, name, number) Row{ToString(value), static_cast<int>(value), name, number}
    const Row rows[] = {
        ROW(AdType::Rewarded, "Rewarded", 0),       ROW(AdType::Interstitial, "Interstitial", 1),
        ROW(AdType::Banner, "Banner", 2),           ROW(AdType::AppOpen, "AppOpen", 3),
        ROW(AdResult::Failed, "Failed", 0),         ROW(AdResult::Skipped, "Skipped", 1),
        ROW(AdResult::Finished, "Finished", 2),     ROW(AdSegment::General, "General", 0),
        ROW(AdSegment::First, "First", 1),          ROW(BannerPosition::Top, "Top", 0),
        ROW(BannerPosition::Bottom, "Bottom", 1),   ROW(AdManager::EUStat::Waiting, "Waiting", 0),
        ROW(AdManager::EUStat::No, "No", 1),        ROW(AdManager::EUStat::Yes, "Yes", 2),
    };
#undef ROW
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expectedName);
        EXPECT_EQ(row.name, row.expectedName);
        EXPECT_EQ(row.number, row.expectedNumber);
    }
    AdType type = AdType::Banner;
    EXPECT_TRUE(TryParseAdType("AppOpen", type));
    EXPECT_EQ(type, AdType::AppOpen);
    EXPECT_FALSE(TryParseAdType("appopen", type)) << "names compare with their case";
    // A failed parse leaves the output at its earlier value.
    EXPECT_EQ(type, AdType::AppOpen);
    // The flows end at 24, so 40 has no name and is written as its decimal number.
    EXPECT_EQ(ToString(static_cast<AdFlow>(40)), "40");
}

TEST_F(AdVocabularyTest, FlowMissingFromTheMapCountsAsInterstitialAndLogsEachTime) {
    eng::SceneObject* root = eng::SceneObject::Create("AppBasics");
    auto* host = root->AddComponent<FakeApplicationHelper>();
    // The entry must go before the manager is added, because the manager's creation builds the map
    // from flowMap. That is why host and manager are added one by one here and not through
    // CreateWithAdManager.
    host->flowMap.erase(AdFlow::UnlockSlot);
    root->AddComponent<AdManager>();

    // UnlockSlot is normally Rewarded, so Interstitial can only come from the fallback. The lookup
    // is made twice to show that the error is logged on each call and not just the first.
    EXPECT_EQ(host->GetAdType(AdFlow::UnlockSlot), AdType::Interstitial);
    EXPECT_EQ(host->GetAdType(AdFlow::UnlockSlot), AdType::Interstitial);

    int lines = 0;
    // Adds 1 for each entry whose level and whole message both match, so other errors in the log
    // don't disturb the count of 2.
    for (const auto& entry : eng::Log::Captured())
        lines += entry.level == eng::LogLevel::Error &&
                 entry.message == "given flow element is not mapped to any ad type: flow=UnlockSlot";
    EXPECT_EQ(lines, 2);
    // A flow that is still mapped keeps its own format.
    EXPECT_EQ(host->GetAdType(AdFlow::BuyCoins), AdType::Rewarded);
}

}  // namespace
}  // namespace sdk_tests

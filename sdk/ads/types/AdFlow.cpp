/*
 * Converts advert flows to and from their names through one table indexed by the enum value, and
 * offers the full list of flows, built at compile time.
 */
#include "sdk/ads/types/AdFlow.h"

#include "sdk/ads/types/EnumNameTable.h"

namespace Quorvin::SDK::Ads::Enums {
namespace {

// Entry i names the flow with value i, so order matters: LevelUp is 2 and stands third. A missing
// entry would leave a null pointer at the end.
constexpr std::array<const char*, kAdFlowCount> kNames = {
    "ContinueGame",        "FailGame",        "LevelUp",
    "SeriesUp",            "IdleCoins",       "MergeOpen",
    "AlbumOpen",           "GamePlayOpen",    "GamePlayClose",
    "GamePlayBonus",       "LuckyWheelClose", "FeverResult",
    "CanonGamePrize",      "CrossPromoAltInterstitial",
    "PromoteTime",         "BuyCoins",        "BuyCoinsWhenMissing",
    "IdleCoinsTriple",     "LuckyWheelRespin", "SeriesUpExtra",
    "UnlockSlot",          "GetUpgrade",      "CanonGamePrizeTriple",
    "AppBanner",           "CrossPromoAltBanner",
};

// Relies on the values running from 0 without gaps.
constexpr std::array<AdFlow, kAdFlowCount> MakeAll() {
    std::array<AdFlow, kAdFlowCount> all{};
    for (int i = 0; i < kAdFlowCount; ++i) all[static_cast<std::size_t>(i)] = static_cast<AdFlow>(i);
    return all;
}

constexpr std::array<AdFlow, kAdFlowCount> kAll = MakeAll();

}  // namespace

const std::array<AdFlow, kAdFlowCount>& AllAdFlows() { return kAll; }

std::string ToString(AdFlow flow) { return detail::NameOf(flow, kNames); }

bool TryParseAdFlow(std::string_view name, AdFlow& out) { return detail::ValueOf(name, kNames, out); }

}  // namespace Quorvin::SDK::Ads::Enums

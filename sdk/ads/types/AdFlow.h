#pragma once
// The advert moments of the game. Each flow has one format, given by the host adapter's map.
// Member names are external: they appear in analytics, preference keys and remote keys.
#include <array>
#include <string>
#include <string_view>

namespace Quorvin::SDK::Ads::Enums {

enum class AdFlow : int {
    ContinueGame = 0,
    FailGame = 1,
    LevelUp = 2,
    SeriesUp = 3,
    IdleCoins = 4,
    MergeOpen = 5,
    AlbumOpen = 6,
    GamePlayOpen = 7,
    GamePlayClose = 8,
    GamePlayBonus = 9,
    LuckyWheelClose = 10,
    FeverResult = 11,
    CanonGamePrize = 12,
    CrossPromoAltInterstitial = 13,
    PromoteTime = 14,
    BuyCoins = 15,
    BuyCoinsWhenMissing = 16,
    IdleCoinsTriple = 17,
    LuckyWheelRespin = 18,
    SeriesUpExtra = 19,
    UnlockSlot = 20,
    GetUpgrade = 21,
    CanonGamePrizeTriple = 22,
    AppBanner = 23,
    CrossPromoAltBanner = 24,
};

/// Number of members (values 0 .. kAdFlowCount - 1).
inline constexpr int kAdFlowCount = 25;

/// Every member in value order.
const std::array<AdFlow, kAdFlowCount>& AllAdFlows();
/// The member name ("LevelUp"); the decimal value for a number that is no member.
std::string ToString(AdFlow flow);
/// The member of that exact name (case included); false leaves out unchanged.
bool TryParseAdFlow(std::string_view name, AdFlow& out);

}  // namespace Quorvin::SDK::Ads::Enums

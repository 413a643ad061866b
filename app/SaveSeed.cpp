#include "app/SaveSeed.h"

#include <charconv>

#include "platform/engine/time/DateTime.h"
#include "platform/engine/prefs/Preferences.h"
#include "progress/player/GameCurrencyType.h"
#include "progress/player/JsonDateTime.h"
#include "progress/player/MergeSlotInfo.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/consent/GateManager.h"
#include "sdk/foundation/utilities/data/GameUtilsDates.h"
#include "shell/startup/AppManager.h"

namespace seed {
namespace {

bool ToInt(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

std::optional<SeedSlot> ParseSeedSlot(std::string_view text, std::string& error) {
    const size_t eq = text.find('=');
    const size_t colon = text.find(':', eq == std::string_view::npos ? 0 : eq);
    if (eq == std::string_view::npos || colon == std::string_view::npos) {
        error = "expected ID=KIND:LEVEL, got '" + std::string(text) + "'";
        return std::nullopt;
    }
    SeedSlot slot;
    if (!ToInt(text.substr(0, eq), slot.id) || slot.id < 0 || slot.id > 13) {
        error = "slot id must be 0 to 13, got '" + std::string(text.substr(0, eq)) + "'";
        return std::nullopt;
    }
    if (!TryParseGameElementType(text.substr(eq + 1, colon - eq - 1), slot.kind)) {
        error = "unknown kind '" + std::string(text.substr(eq + 1, colon - eq - 1)) +
                "' (Creature, Egg, MoneyBox, Vehicle or Wings)";
        return std::nullopt;
    }
    if (!ToInt(text.substr(colon + 1), slot.level) || slot.level < 0) {
        error = "level must be a whole number 0 or more, got '" + std::string(text.substr(colon + 1)) + "'";
        return std::nullopt;
    }
    return slot;
}

void WriteSaveSeed(const SaveSeed& seed) {
    using Quorvin::SDK::Components::Common::GateManager;
    namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
    const eng::DateTime now = eng::DateTime::UtcNow();
    // The age gate was passed in an earlier launch, by a player born in 1990.
    eng::Preferences::SetInt(GateManager::kBirthYearKey, 1990);
    GameUtils::SetPrefsDate(GateManager::kGateApprovedKey, now);
    eng::Preferences::SetString(GateManager::kGateApprovedParamsKey, "AgeYear:");
    // The start-up of that launch: its first-run time and its version, so the seeded folder's
    // first run is a returning launch (no "FirstInit", the short advert load delay).
    if (!eng::Preferences::HasKey(AppManager::kFirstRunTimeKey)) GameUtils::SetPrefsDate(AppManager::kFirstRunTimeKey, now);
    for (const char* key : {AppManager::kFirstAppVersionKey, AppManager::kCurAppVersionKey})
        if (!eng::Preferences::HasKey(key)) eng::Preferences::SetString(key, AppManager::GetCurrentVersion());
    if (seed.onboarded) UserData::SetTutorialState(UserData::TutorialState::DONE);
    if (seed.coins) {
        eng::Preferences::SetInt("Init.UserCoins", 1);
        eng::Preferences::SetString("user.coins", GameCurrencyType(*seed.coins).GetStringRepresentation());
    }
    for (const SeedSlot& s : seed.slots) {
        MergeSlotInfo info;
        info.slotId = std::to_string(s.id);
        info.elementTypeName = ToString(s.kind);
        info.elementLevel = s.level;
        info.creationTime = JsonDateTime(now);
        info.locked = LockedState::Unlocked;
        UserData::SetSlot(info.slotId, info);
    }
}

}  // namespace seed

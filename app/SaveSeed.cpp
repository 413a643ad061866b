/*
 * Turns text for board slots and a coin balance into checked values, then writes them into the
 * preferences store as a player's progress. ContentLevels supplies the limits that ParseSeedSlot
 * tests a level against, and both parsers report a refusal as an empty optional plus a message in
 * error. CheckSeedSlots looks across the finished list for what one slot's text cannot show.
 * WriteSaveSeed checks nothing itself, so the parsers and the duplicate check come first, and the
 * store must already be open.
 */
#include "app/SaveSeed.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <set>

#include "platform/engine/core/Application.h"
#include "platform/engine/resources/Resources.h"
#include "progress/content/MergeContentReader.h"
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
    // The whole text must be the number: "3x" stops at the x and is refused, as are a leading
    // space or plus sign and a value too large for int.
    return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

int SeedLevels::LastOf(GameElementType kind) const {
    switch (kind) {
        case GameElementType::Vehicle: return vehicle;
        case GameElementType::Wings: return wings;
        default: return creature;  // creatures, and eggs and money boxes by their creature's level
    }
}

SeedLevels ContentLevels() {
    eng::Resources::RegisterDataFolder(eng::Application::ContentPath() + "/data");
    std::vector<std::shared_ptr<MergeSeries>> series;
    std::shared_ptr<MergeDataSO> data;
    MergeContentReader::Load("Merge", series, data);
    SeedLevels levels;
    // Counting up from -1 leaves the last level rather than the count: three creatures over two
    // series give 2. Null entries take no number.
    for (const auto& s : series)
        if (s)
            for (const auto& creature : s->creatureElements)
                if (creature) ++levels.creature;
    // Without data both stay at -1; an empty list gives 0 - 1, the same mark for a missing kind.
    if (data) {
        levels.vehicle = static_cast<int>(data->vehicles.size()) - 1;
        levels.wings = static_cast<int>(data->wings.size()) - 1;
    }
    return levels;
}

std::optional<SeedSlot> ParseSeedSlot(std::string_view text, const SeedLevels& levels, std::string& error) {
    const size_t eq = text.find('=');
    // The search starts at the equals sign, so a colon inside the ID part does not count as the
    // separator.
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
    const std::string_view kind = text.substr(eq + 1, colon - eq - 1);
    if (!TryParseGameElementType(kind, slot.kind)) {
        error = "unknown kind '" + std::string(kind) + "' (Creature, Egg, MoneyBox, Vehicle or Wings)";
        return std::nullopt;
    }
    const std::string_view level = text.substr(colon + 1);
    // The kind is parsed before the level because it decides the limit. With five creatures the
    // last level is 4, so "3=Egg:4" passes and "3=Egg:5" is refused.
    const int last = levels.LastOf(slot.kind);
    // Caught apart from the range check below, whose message would otherwise read "0 to -1".
    if (last < 0) {
        error = "the game's content has no " + std::string(kind) + " level";
        return std::nullopt;
    }
    if (!ToInt(level, slot.level) || slot.level < 0 || slot.level > last) {
        const bool byCreature = slot.kind == GameElementType::Egg || slot.kind == GameElementType::MoneyBox;
        error = std::string(kind) + " level must be 0 to " + std::to_string(last) +
                (byCreature ? " (a creature's level)" : "") + ", got '" + std::string(level) + "'";
        return std::nullopt;
    }
    return slot;
}

std::optional<double> ParseSeedCoins(std::string_view text, std::string& error) {
    // strtod needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const double v = std::strtod(copy.c_str(), &end);
    // strtod also reads "nan" and "inf", and NaN would slip through both comparisons, so isfinite
    // has to refuse it. The end test refuses trailing text such as "12abc".
    if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(v) || v < 0 || v > kMaxSeedCoins) {
        error = "expected a coin balance from 0 to 1e300, got '" + copy + "'";
        return std::nullopt;
    }
    return v;
}

bool CheckSeedSlots(const std::vector<SeedSlot>& slots, std::string& error) {
    std::set<int> seen;
    for (const SeedSlot& s : slots) {
        // insert reports false for an id already in the set, so the first repeat ends the check.
        if (seen.insert(s.id).second) continue;
        error = "slot " + std::to_string(s.id) + " is given more than once";
        return false;
    }
    return true;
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
    // Versions already in the folder are kept, like the first-run time above; the gate keys are
    // overwritten on each call.
    for (const char* key : {AppManager::kFirstAppVersionKey, AppManager::kCurAppVersionKey})
        if (!eng::Preferences::HasKey(key)) eng::Preferences::SetString(key, AppManager::GetCurrentVersion());
    // When onboarded is false the stored tutorial state is left alone, not set back.
    if (seed.onboarded) UserData::SetTutorialState(UserData::TutorialState::DONE);
    // Tests that a balance was given, not its value, so 0 coins is written too.
    if (seed.coins) {
        eng::Preferences::SetInt("Init.UserCoins", 1);
        eng::Preferences::SetString("user.coins", GameCurrencyType(*seed.coins).GetStringRepresentation());
    }
    // Only the listed slots are written; records of other slots stay as they are.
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

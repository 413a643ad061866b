/*
 * Keeps the player's progress in the preferences store, one key per value, and reads it from there
 * on each call instead of caching it. Setters change the store and raise a shared dirty flag; an
 * end-of-frame hook then saves once for all changes of that frame. Balances are stored as text and
 * change through ChangeBalance, which also tells the listeners. Init repairs counts that are out
 * of range, and LateInit grants the start balances or credits pending amounts. Unreadable
 * currency, dates and slots are logged and replaced by a default when read.
 */
#include "progress/player/UserData.h"

#include "platform/engine/core/RunState.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/engine/core/Engine.h"
#include "platform/engine/text/Format.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/text/NumberFormat.h"
#include "platform/engine/text/NumberParse.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/scene/Ref.h"
#include "progress/player/ProgressReports.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/utilities/data/GameUtilsDates.h"
#include "sdk/foundation/utilities/data/GameUtilsLists.h"
#include "sdk/foundation/utilities/app/GameUtilsReset.h"

using eng::Preferences;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

constexpr const char* kCoins = "user.coins";
constexpr const char* kDiamonds = "user.diamonds";
constexpr const char* kPendingGameCoins = "PendingGameCoins";
constexpr const char* kPendingGameDiamonds = "PendingGameDiamonds";
constexpr const char* kPendingBonusCoins = "PendingBonusCoins";
constexpr const char* kCurrentTier = "current.tier";
constexpr const char* kCurrentLevelPrefix = "current.level.";
constexpr const char* kOnboardingState = "onboarding.state";
constexpr const char* kMergesCount = "Merges.Count";
constexpr const char* kBuyCount = "Buy.Count";
constexpr const char* kUnlockedSlots = "Unlocked.Slots";
constexpr const char* kLockedSlots = "locked.slots";
constexpr const char* kPendingBoxes = "PendingBoxes";
constexpr const char* kPendingCreatures = "PendingCreatures";
constexpr const char* kNewCreature = "New.creature";
constexpr const char* kNewLevel = "New.level";
constexpr const char* kTierGameCount = "Tier.game.count";
constexpr const char* kLastTerrainOpenSlot = "last.terrain.open.slot";
constexpr const char* kTutorialTerrain = "tutorial.terrain";
constexpr const char* kFinishTerrainDebug = "finish.terrain.debug";
constexpr const char* kLastStats = "last.stats";
constexpr const char* kPetjumpGameCount = "petjump.game.count";
constexpr const char* kJumpPoints = "jump.points";
constexpr const char* kJumpPointsSuffix = ".jumppoints";
constexpr const char* kHighScoreSuffix = "HighScore";
constexpr const char* kTutorialDoneSuffix = ".TutorialDone";
constexpr const char* kLuckyWheelNextTimeShow = "LuckyWheelNextTimeShow";
constexpr const char* kLastIdle = "last.idle";
constexpr const char* kInitUserCoins = "Init.UserCoins";
constexpr const char* kInitUserGems = "Init.UserGems";
constexpr const char* kSlotPrefix = "Slot.";
// ResetSlots writes the slot ids 0 to 14.
constexpr int kResetSlotCount = 15;

// What one run keeps beside the store: the instance, the unsaved flag, the balance events.
struct UserDataState {
    bool dirty = false;
    double saveFailedAt = -1;  // real time of the last failed save, -1 once one succeeds
    eng::Ref<UserData> instance;
    UserData::BalanceEvent coins;
    UserData::BalanceEvent diamonds;
};
constexpr double kSaveRetrySeconds = 0.5;

// The state belongs to the current run, not to a UserData object, so the static methods work
// without an instance.
UserDataState& State() { return eng::RunState<UserDataState>(); }
UserData::BalanceEvent& CoinsEvent() { return State().coins; }
UserData::BalanceEvent& DiamondsEvent() { return State().diamonds; }

std::string Key(std::string_view a, std::string_view b) {
    std::string key(a);
    key += b;
    return key;
}

// A plain read with no range check, for values where a negative number can be meant, such as the
// default -1 of LastTerrainOpenSlots.
int GetInt(std::string_view key, int defaultValue = 0) { return Preferences::GetInt(key, defaultValue); }
// Counts and levels are read within range, so adding to them cannot overflow.
int GetCount(std::string_view key) { return Preferences::GetCount(key); }
// Setters go through here so that the dirty flag is raised with each write; a write straight to
// Preferences would not make SaveIfDirty save.
void SetInt(std::string_view key, int value) {
    Preferences::SetInt(key, value);
    UserData::SetDirty();
}
// Any positive number counts as true; a missing key, 0 or a negative number is false.
bool GetFlag(std::string_view key) { return Preferences::GetInt(key, 0) > 0; }
void SetFlag(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

// The numbers 3, 7 and 12 give "3,7,12"; an empty list gives an empty text.
std::string JoinInts(std::span<const int> values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(values[i]);
    }
    return text;
}
std::vector<int> GetInts(std::string_view key, std::string_view defaultText = "") {
    return GameUtils::SplitToInts(Preferences::GetString(key, defaultText));
}
void SetInts(std::string_view key, std::span<const int> values) {
    Preferences::SetString(key, JoinInts(values));
    UserData::SetDirty();
}

}  // namespace

void UserData::OnCreate() {
    // The handle is kept in a member because OnDestroy resets it to end the saving at the end of
    // each frame.
    endOfFrame_ = eng::Engine::Current().AddEndOfFrameHook(&UserData::SaveIfDirty);
}

void UserData::OnDestroy() { endOfFrame_.Reset(); }

// Makes this object the run's instance; the Init of a second object would take its place. ready_
// is set last, so if the check throws, a later call runs it again.
void UserData::Init() {
    if (ready_) return;
    State().instance = this;
    CheckStoredCounts();
    ready_ = true;
}

// Goes over the stored entries instead of a fixed key list, because level keys and times-played
// keys carry a name that is known only at run time.
void UserData::CheckStoredCounts() {
    static constexpr const char* kCounts[] = {kCurrentTier, kMergesCount, kBuyCount, kUnlockedSlots, kPendingBoxes,
                                              kTierGameCount, kPetjumpGameCount, kJumpPoints};
    for (const eng::PrefEntry& entry : Preferences::Snapshot()) {
        const int* value = std::get_if<int>(&entry.value);
        // Entries that are not ints and counts already in range are skipped first, so the key
        // comparisons run only for suspicious values.
        if (!value || (*value >= 0 && *value <= Preferences::kMaxCount)) continue;
        // The prefix covers the levels of both enums and the suffix covers GetTimesPlayed.
        // "jump.points" does not end with ".jumppoints", so it needs its own place in kCounts.
        const bool isCount = entry.key.starts_with(kCurrentLevelPrefix) || entry.key.ends_with(kJumpPointsSuffix) ||
                             std::find_if(std::begin(kCounts), std::end(kCounts), [&](const char* k) {
                                 return entry.key == k;
                             }) != std::end(kCounts);
        if (!isCount) continue;
        // GetCount gives the value the rest of the code already works with; storing it makes the
        // store agree, so the warning does not return at the next start.
        const int held = Preferences::GetCount(entry.key);
        eng::Log::Warning(eng::Format("UserData: the count under '{0}' is out of range ({1}); it is {2} now",
                                      entry.key, *value, held));
        SetInt(entry.key, held);
    }
}

UserData* UserData::Instance() { return State().instance.Get(); }

// Coins and gems have separate init flags and pending keys, so one can still receive its start
// grant while the other already credits. The remote start amount counts only at the moment of the
// grant; later changes to it have no effect on this player.
void UserData::LateInit() {
    GrantOrCredit(kInitUserCoins, "CoinsStart", 30, kCoins, kPendingGameCoins, CoinsEvent());
    GrantOrCredit(kInitUserGems, "GemsStart", 0, kDiamonds, kPendingGameDiamonds, DiamondsEvent());
}

// The first call for a balance grants the start amount, and later calls move the pending amount
// into the balance. A pending amount present at the first call is left for the next one.
void UserData::GrantOrCredit(const char* initKey, const char* remoteKey, int remoteDefault, const char* balanceKey,
                             const char* pendingKey, BalanceEvent& event) {
    if (GetInt(initKey) <= 0) {
        const int start = Quorvin::SDK::FirebaseHelper::GetInt(remoteKey, remoteDefault);
        // The grant is added to the balance, not set: with 20 already stored and a start of 30,
        // the result is 50.
        ChangeBalance(balanceKey, GameCurrencyType(static_cast<double>(start)), event, false);
        SetInt(initKey, 1);
        return;
    }
    // A stored amount is checked before it is added: a damaged one must not change the balance.
    const std::string text = Preferences::GetString(pendingKey, "0");
    double amount = 0;
    std::string_view why;
    // Parsed here and not through LoadGameCurrency, which would turn a damaged text into 0 and
    // hide the reason. The first failed test supplies the reason for the log.
    if (!eng::NumberParse::TryParseDouble(text, amount)) why = "not a number";
    else if (!std::isfinite(amount)) why = "not a finite number";
    else if (amount < 0) why = "negative";
    else if (amount > 0 && !std::isfinite(LoadGameCurrency(balanceKey, 0).Val() + amount))
        why = "the balance would overflow";
    if (!why.empty()) {
        eng::Log::Error(eng::Format("UserData: the pending amount under '{0}' is dropped ({1}): \"{2}\"", pendingKey,
                                    why, text));
        // The amount is cleared as well as refused, otherwise the same error would come back at
        // each LateInit.
        SaveGameCurrency(pendingKey, 0);
        return;
    }
    if (amount > 0) {
        // Building the currency value floors amounts up to 1000, so a pending 12.7 credits 12.
        // Listeners run inside this call and still see the old pending amount.
        ChangeBalance(balanceKey, GameCurrencyType(amount), event, true);
        // Cleared in the same call as the credit, so that the next LateInit does not add the
        // amount a second time.
        SaveGameCurrency(pendingKey, 0);
    }
}

void UserData::SetDirty() { State().dirty = true; }
bool UserData::IsDirty() { return State().dirty; }

// Runs as the end-of-frame hook. After a failed save at 10.0 s, calls before 10.5 s return at
// once; the first one from then on tries again. The dirty flag stays raised until a save succeeds.
void UserData::SaveIfDirty() {
    UserDataState& state = State();
    if (!state.dirty) return;
    // A failed save (a busy or full disk) keeps its changes; it is tried again a moment later.
    if (state.saveFailedAt >= 0 && eng::Time::RealtimeSinceStartup() - state.saveFailedAt < kSaveRetrySeconds) return;
    if (Preferences::Save()) {
        state.dirty = false;
        state.saveFailedAt = -1;
    } else {
        state.saveFailedAt = eng::Time::RealtimeSinceStartup();
    }
}

// Currency.

UserData::BalanceEvent& UserData::ActionUpdateCoins() { return CoinsEvent(); }
UserData::BalanceEvent& UserData::ActionUpdateDiamonds() { return DiamondsEvent(); }

// Read from the store on each call, so the result is a snapshot that does not follow later
// changes.
GameCurrencyType UserData::Coins() { return LoadGameCurrency(kCoins, 0); }
GameCurrencyType UserData::Diamonds() { return LoadGameCurrency(kDiamonds, 0); }

void UserData::AddCoins(const GameCurrencyType& count, std::string_view, bool showAnimation) {
    ChangeBalance(kCoins, count, CoinsEvent(), showAnimation);
}
// Adds the negated count, and nothing stops the balance at zero: 10 less 25 is stored as -15. A
// caller that needs enough funds compares with Coins first. The unnamed text argument is not used.
void UserData::DecreaseCoins(const GameCurrencyType& count, std::string_view, bool showAnimation) {
    ChangeBalance(kCoins, -count, CoinsEvent(), showAnimation);
}
void UserData::AddDiamonds(const GameCurrencyType& count, bool showAnimation) {
    ChangeBalance(kDiamonds, count, DiamondsEvent(), showAnimation);
}
void UserData::DecreaseDiamonds(const GameCurrencyType& count, bool showAnimation) {
    ChangeBalance(kDiamonds, -count, DiamondsEvent(), showAnimation);
}

// The common path of all balance changes: read, check, store, then notify. With 1500 stored, a
// delta of -250 stores "1250" and passes 1250 to the listeners.
void UserData::ChangeBalance(std::string_view key, const GameCurrencyType& delta, BalanceEvent& event,
                             bool showAnimation) {
    const GameCurrencyType balance = LoadGameCurrency(key, 0);
    // An infinite sum would be stored as 0: the balance stays instead.
    if (!std::isfinite(balance.Val() + delta.Val())) {
        eng::Log::Error(eng::Format("UserData: adding {0} to '{1}' would overflow; the balance stays",
                                    delta.GetStringRepresentation(), key));
        return;
    }
    SaveGameCurrency(key, balance + delta);
    // The balance is read back, so listeners get what a later call to Coins or Diamonds will
    // return. With no listener the extra parse is saved.
    if (!event.IsEmpty()) event.Invoke(LoadGameCurrency(key, 0), showAnimation);
}

GameCurrencyType UserData::PendingGameCoins() { return LoadGameCurrency(kPendingGameCoins, 0); }
void UserData::SetPendingGameCoins(const GameCurrencyType& value) { SaveGameCurrency(kPendingGameCoins, value); }
GameCurrencyType UserData::PendingGameDiamonds() { return LoadGameCurrency(kPendingGameDiamonds, 0); }
void UserData::SetPendingGameDiamonds(const GameCurrencyType& value) { SaveGameCurrency(kPendingGameDiamonds, value); }
GameCurrencyType UserData::PendingBonusCoins() { return LoadGameCurrency(kPendingBonusCoins, 0); }
void UserData::SetPendingBonusCoins(const GameCurrencyType& value) { SaveGameCurrency(kPendingBonusCoins, value); }

// A missing key takes the same parsing path through the formatted default. An unreadable text
// stays in the store until the next save under that key, so it is reported at each read until
// then.
GameCurrencyType UserData::LoadGameCurrency(std::string_view name, double defaultValue) {
    const std::string text = Preferences::GetString(name, eng::NumberFormat::Format(defaultValue));
    double value = 0;
    if (!eng::NumberParse::TryParseDouble(text, value)) {
        ReportUnreadable(name, text, "not a number");
        return GameCurrencyType(defaultValue);
    }
    // GameCurrencyType would read NaN or infinity as 0; testing here makes such a value give the
    // caller's default and names the key in the log.
    if (!std::isfinite(value)) {
        ReportUnreadable(name, text, "not a finite number");
        return GameCurrencyType(defaultValue);
    }
    return GameCurrencyType(value);
}

// Stores the round-trip text of the amount rather than its display form, which is rounded and
// would lose units.
void UserData::SaveGameCurrency(std::string_view name, const GameCurrencyType& gct) {
    Preferences::SetString(name, gct.GetStringRepresentation());
    SetDirty();
}

void UserData::ReportUnreadable(std::string_view key, std::string_view text, std::string_view why) {
    eng::Log::Error(eng::Format("UserData: the value under '{0}' cannot be read ({1}): \"{2}\"; using the default",
                                key, why, text));
}

// Levels, tier and onboarding.

int UserData::GetCurrentLevel(GameElementType type) { return GetCount(Key(kCurrentLevelPrefix, ::ToString(type))); }
void UserData::SetCurrentLevel(GameElementType type, int level) {
    // Both enums share the key prefix, as in "current.level.Slingshot", so a name used in both
    // would make them share one level. Negative levels are stored as 0.
    SetInt(Key(kCurrentLevelPrefix, ::ToString(type)), level < 0 ? 0 : level);
}
int UserData::GetCurrentLevel(UpgradeType type) { return GetCount(Key(kCurrentLevelPrefix, ::ToString(type))); }
void UserData::SetCurrentLevel(UpgradeType type, int level) {
    SetInt(Key(kCurrentLevelPrefix, ::ToString(type)), level < 0 ? 0 : level);
}

// With creature level 3, vehicle level 2 and wings level 5 the text is "3-2-5".
std::string UserData::GetCurrentLevelString() {
    return std::to_string(GetCurrentLevel(GameElementType::Creature)) + "-" +
           std::to_string(GetCurrentLevel(GameElementType::Vehicle)) + "-" +
           std::to_string(GetCurrentLevel(GameElementType::Wings));
}

int UserData::CurrentTier() { return GetCount(kCurrentTier); }
void UserData::SetCurrentTier(int tier) { SetInt(kCurrentTier, tier < 0 ? 0 : tier); }

// The stored number is cast without a check, so it may be a value that TutorialState does not
// name.
UserData::TutorialState UserData::tutorialState() { return static_cast<TutorialState>(GetInt(kOnboardingState)); }
void UserData::SetTutorialState(TutorialState state) { SetInt(kOnboardingState, static_cast<int>(state)); }
// Depends on the numeric order of TutorialState: each state numbered above TUTORIAL_PLAYGAME2
// counts as done, so inserting or reordering members changes the result for stored progress.
bool UserData::OnBoardingDone() { return GetInt(kOnboardingState) > static_cast<int>(TutorialState::TUTORIAL_PLAYGAME2); }

// Does not look at the previous state, so a second call sends the event again.
void UserData::CompleteOnboarding() {
    SetTutorialState(TutorialState::DONE);
    SendOnboardingDoneEvent();
}

void UserData::SendOnboardingDoneEvent() { ProgressReports::AnalyticsEvent("OnboardingDone", {}, false); }

// Counters and flags.

int UserData::CountMerges() { return GetCount(kMergesCount); }
// The count setters store the number as given; the range is applied when GetCount reads it and
// when Init checks the store.
void UserData::SetCountMerges(int value) { SetInt(kMergesCount, value); }
int UserData::CountBuy() { return GetCount(kBuyCount); }
void UserData::SetCountBuy(int value) { SetInt(kBuyCount, value); }
int UserData::SlotsUnlocked() { return GetCount(kUnlockedSlots); }
void UserData::SetSlotsUnlocked(int value) { SetInt(kUnlockedSlots, value); }
int UserData::PendingBoxes() { return GetCount(kPendingBoxes); }
void UserData::SetPendingBoxes(int value) { SetInt(kPendingBoxes, value); }
int UserData::CurrentTierGamesPlayed() { return GetCount(kTierGameCount); }
void UserData::SetCurrentTierGamesPlayed(int value) { SetInt(kTierGameCount, value); }
int UserData::TotalGamesWon() { return GetCount(kPetjumpGameCount); }
void UserData::SetTotalGamesWon(int value) { SetInt(kPetjumpGameCount, value); }
int UserData::JumpPoints() { return GetCount(kJumpPoints); }
void UserData::SetJumpPoints(int value) { SetInt(kJumpPoints, value); }
// The default -1 tells "nothing stored" apart from slot 0, which is why this value is not read as
// a count.
int UserData::LastTerrainOpenSlots() { return GetInt(kLastTerrainOpenSlot, -1); }
void UserData::SetLastTerrainOpenSlots(int value) { SetInt(kLastTerrainOpenSlot, value); }
bool UserData::NewCreature() { return GetFlag(kNewCreature); }
void UserData::SetNewCreature(bool value) { SetFlag(kNewCreature, value); }
bool UserData::NewLevelAchieve() { return GetFlag(kNewLevel); }
void UserData::SetNewLevelAchieve(bool value) { SetFlag(kNewLevel, value); }
bool UserData::IsTutorialTerrainComplete() { return GetFlag(kTutorialTerrain); }
void UserData::SetIsTutorialTerrainComplete(bool value) { SetFlag(kTutorialTerrain, value); }
bool UserData::IsDebugFinishTerrain() { return GetFlag(kFinishTerrainDebug); }
void UserData::SetIsDebugFinishTerrain(bool value) { SetFlag(kFinishTerrainDebug, value); }
int UserData::GetTimesPlayed(std::string_view roundType) { return GetCount(Key(roundType, kJumpPointsSuffix)); }
void UserData::SetTimesPlayed(std::string_view roundType, int points) { SetInt(Key(roundType, kJumpPointsSuffix), points); }
int UserData::GetHighScore(std::string_view game) { return GetInt(Key(game, kHighScoreSuffix)); }
// Replaces the stored score even when the new one is lower; the comparison is up to the caller.
void UserData::SetHighScore(std::string_view game, int score) { SetInt(Key(game, kHighScoreSuffix), score); }
bool UserData::GetTutorialDone(std::string_view game) { return GetFlag(Key(game, kTutorialDoneSuffix)); }
void UserData::SetTutorialDone(std::string_view game) { SetInt(Key(game, kTutorialDoneSuffix), 1); }

// Lists.

std::vector<int> UserData::LockedSlots() { return GetInts(kLockedSlots); }
void UserData::SetLockedSlots(std::span<const int> slots) { SetInts(kLockedSlots, slots); }
// The default text gives four zeros before the first stats are stored.
std::vector<int> UserData::LastStats() { return GetInts(kLastStats, "0,0,0,0"); }
void UserData::SetLastStats(std::span<const int> stats) { SetInts(kLastStats, stats); }

// Rewrites the whole list with the new level at its end, so order and duplicates are kept: "2,5"
// plus 5 becomes "2,5,5".
void UserData::AddPendingCreature(int elemLvl) {
    std::vector<int> levels = GetInts(kPendingCreatures);
    levels.push_back(elemLvl);
    SetInts(kPendingCreatures, levels);
}
std::vector<int> UserData::GetPendingCreatures() { return GetInts(kPendingCreatures); }
void UserData::ResetPendingCreatures() {
    Preferences::DeleteKey(kPendingCreatures);
    // Deleting a key bypasses SetInt and SetInts, so the flag must be raised here or the removal
    // would not trigger a save.
    SetDirty();
}

// Dates.

eng::DateTime UserData::ReadDate(std::string_view key) {
    // Taken once, so a missing date and an unreadable one both fall back to the same moment.
    const eng::DateTime now = eng::DateTime::UtcNow();
    try {
        return GameUtils::GetPrefsDate(key, now);
    } catch (const std::exception& e) {
        ReportUnreadable(key, Preferences::GetString(key), e.what());
        return now;
    }
}

namespace {

void SetDate(const char* key, const char* name, const eng::DateTime& value) {
    GameUtils::SetPrefsDate(key, value);
    // SetPrefsDate is called directly, so the change is marked for saving here.
    UserData::SetDirty();
    eng::Log::Info(eng::Format("{0} : {1}", name, value));
}

}  // namespace

eng::DateTime UserData::LuckyWheelNextTimeShow() { return ReadDate(kLuckyWheelNextTimeShow); }
void UserData::SetLuckyWheelNextTimeShow(const eng::DateTime& value) {
    SetDate(kLuckyWheelNextTimeShow, "LuckyWheelNextTimeShow", value);
}
eng::DateTime UserData::LastTimeGoIdle() { return ReadDate(kLastIdle); }
void UserData::SetLastTimeGoIdle(const eng::DateTime& value) { SetDate(kLastIdle, "LastTimeGoIdle", value); }

// Moves both stored dates back, as if that many hours had passed: with 3, a wheel time of 18:00
// becomes 15:00. A date not stored yet counts from now, and negative hours move the dates forward.
void UserData::PromoteUserTime(int hours) {
    SetLuckyWheelNextTimeShow(LuckyWheelNextTimeShow().AddHours(-hours));
    SetLastTimeGoIdle(LastTimeGoIdle().AddHours(-hours));
}

// Slots.

void UserData::SetSlot(std::string_view slotId, const MergeSlotInfo& info) {
    const std::string json = info.ToJson();
    // The key comes from the slotId argument, not from info.slotId, so callers pass the same id in
    // both, as ResetSlots does.
    Preferences::SetString(Key(kSlotPrefix, slotId), json);
    SetDirty();
    eng::Log::Info(Key("Updated slot: ", slotId) + ": " + json);
}

// Returns nothing both for a slot without a record and for a damaged one; only the damaged one is
// logged, and its text stays in the store.
std::optional<MergeSlotInfo> UserData::GetSlot(std::string_view slotId) {
    const std::string key = Key(kSlotPrefix, slotId);
    const std::string text = Preferences::GetString(key);
    if (text.empty()) return std::nullopt;
    try {
        return MergeSlotInfo::FromJson(text);
    } catch (const std::exception& e) {
        ReportUnreadable(key, text, e.what());
        return std::nullopt;
    }
}

// Overwrites the 15 records with a starting board. The first three unlocked slots get a creature,
// wings and a vehicle in that order: with slots 0 and 2 locked, these go to slots 1, 3 and 4. With
// fewer than three unlocked slots, the remaining kinds are left out.
void UserData::ResetSlots() {
    int filled = 0;
    for (int i = 0; i < kResetSlotCount; ++i) {
        const std::vector<int> locked = LockedSlots();
        const bool isLocked = std::find(locked.begin(), locked.end(), i) != locked.end();
        MergeSlotInfo info;
        info.slotId = std::to_string(i);
        // The list of locked slots decides this alone, so a slot saved earlier as LockedRV becomes
        // Locked or Unlocked.
        info.locked = isLocked ? LockedState::Locked : LockedState::Unlocked;
        if (!isLocked && filled < 3) {
            static constexpr GameElementType kStartKinds[] = {GameElementType::Creature, GameElementType::Wings,
                                                              GameElementType::Vehicle};
            const GameElementType kind = kStartKinds[filled];
            info.elementTypeName = ::ToString(kind);
            // Uses the levels stored at this moment, so any change to them has to come before
            // ResetSlots.
            info.elementLevel = GetCurrentLevel(kind);
            ++filled;
        }
        SetSlot(info.slotId, info);
    }
}

void UserData::ResetData() {
    GameUtils::ResetApp();
    // Written after the reset, so that the reset cannot undo it and onboarding ends up as DONE. No
    // onboarding event is sent, unlike in CompleteOnboarding.
    SetTutorialState(TutorialState::DONE);
}

// Clears only what the run keeps in memory; the preferences stay. A UserData object that is still
// alive keeps ready_, so another Init on it returns at once and does not register it again.
void UserData::ResetForTests() {
    State().dirty = false;
    State().saveFailedAt = -1;
    State().instance.Reset();
    CoinsEvent().Clear();
    DiamondsEvent().Clear();
}

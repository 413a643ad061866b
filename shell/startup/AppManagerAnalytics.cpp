// AppManager: the analytics funnel, its counters and derived events, and the A/B test groups.
#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <type_traits>
#include <variant>

#include "shell/startup/AppManager.h"
#include "platform/engine/text/Exceptions.h"
#include "platform/engine/text/Format.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/services/registry/Services.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/utilities/data/GameUtilsHash.h"
#include "sdk/foundation/tracking/TrackingManager.h"
#include "sdk/foundation/components/TypeName.h"

using Quorvin::SDK::FirebaseHelper;
using Quorvin::SDK::Analytics::AnalyticsValue;
using Quorvin::SDK::Tracking::TrackingManager;

namespace {

using SpecialIndex = std::map<std::pair<std::string, int>, std::vector<const SpecialEventData*>>;

// Built once, on the first lookup. The index stores pointers into the static table of
// SpecialEvents(), so that table must stay unchanged after it is built. Records sharing a key stay
// in table order: ("AdShowInterstitial", 5) leads to the day 0 record, then the day 1 record.
const SpecialIndex& SpecialEventsDict() {
    static const SpecialIndex index = [] {
        SpecialIndex built;
        for (const auto& record : AppManager::SpecialEvents()) built[record.GetKey()].push_back(&record);
        return built;
    }();
    return index;
}

bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

bool IsTestEvent(std::string_view name) {
    const auto& events = AppManager::TestEvents();
    return std::find(events.begin(), events.end(), name) != events.end();
}

// Changes ASCII letters only, so the result does not depend on the locale.
std::string ToLowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Explicit ranges keep the test independent of the locale; the bytes of non-ASCII characters fail
// it and are dropped from group names.
bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The match is on the exact type. A new alternative of AnalyticsValue has to be added here and in
// ToSdkValue, otherwise Validate throws for it.
template <class T>
constexpr bool kSupportedValue = std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
                                 std::is_same_v<T, bool> || std::is_same_v<T, std::string>;

void Validate(const std::string& key, const AnalyticsValue& value) {
    std::visit(
        [&key](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                throw eng::FormatException("null analytics value for key '" + key + "'");
            else if constexpr (!kSupportedValue<T>)
                throw eng::FormatException("Unsupported analytics data type for key '" + key +
                                           "': " + Quorvin::SDK::Utilities::TypeName::Of<T>());
        },
        value);
}

// The SDK gets integers as int64_t, both floating types as double, and a bool as 1 or 0. The
// "null" text is a fallback that the funnel does not reach, because Validate has already thrown
// for such values.
eng::AnalyticsValue ToSdkValue(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> eng::AnalyticsValue {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
                return static_cast<double>(v);
            else if constexpr (std::is_same_v<T, bool>)
                return static_cast<int64_t>(v ? 1 : 0);
            else if constexpr (std::is_same_v<T, int>)
                return static_cast<int64_t>(v);
            else
                return std::string("null");
        },
        value);
}

// The funnel's own parameters replace a caller's parameter of the same name in the sent copy.
void SetFunnelParameter(std::string_view eventName, AppManager::AnalyticsParams& data, const char* key, int value) {
    if (data.Contains(key))
        eng::Log::Error("Analytics event " + std::string(eventName) + " carries the reserved parameter " + key +
                        "; the funnel's value is sent");
    data.Set(key, value);
}

}  // namespace

// Tables.

const std::vector<int>& AppManager::RetentionEventDays() {
    static const std::vector<int> days = {1, 2, 3, 7, 14, 30, 60, 90};
    return days;
}

// Each row holds the source event, its count, the day and the event to send. The count runs over
// the whole installation, not per day, so the row (5, 1) needs the fifth showing overall to fall
// on day 1. A count of -1 stands for any count. A row must not send its own source event: the
// counter is stored only after the derived events, so the funnel would call itself without end.
const std::vector<SpecialEventData>& AppManager::SpecialEvents() {
    static const std::vector<SpecialEventData> events = {
        {"AdShowInterstitial", 5, 0, "AdShowInterstitial5d0"},
        {"AdShowInterstitial", 5, 1, "AdShowInterstitial5d1"},
        {"AdShowInterstitial", 10, 0, "AdShowInterstitial10d0"},
        {"AdShowInterstitial", 10, 1, "AdShowInterstitial10d1"},
        {"AdShowInterstitial", 20, 0, "AdShowInterstitial20d0"},
        {"AdShowInterstitial", 20, 1, "AdShowInterstitial20d1"},
        {"AdShowRewarded", 5, 0, "AdShowRewarded5d0"},
        {"AdShowRewarded", 10, 0, "AdShowRewarded10d0"},
        {"AdShowInterstitial", -1, 0, "AdShowInterstitialXd0"},
        {"AdShowInterstitial", 1, 0, "AdShowInterstitial01d0"},
    };
    return events;
}

const std::vector<std::string>& AppManager::TestEvents() {
    static const std::vector<std::string> events = {
        "ABTestStart", "CreateDone", "QuestLevelDone", "AdShowInterstitial", "AdShowRewarded",
        "GachaOpen",   "AppInit",    "ShareGift",      "custom_ad_impression", "Pause",
    };
    return events;
}

const std::vector<int>& AppManager::CountEventIndices() {
    static const std::vector<int> indices = {2, 5, 10, 20, 50, 100};
    return indices;
}

// Counters.

std::string AppManager::GetEventCountKey(std::string_view name) { return kEventCountPrefix + std::string(name); }

int AppManager::GetEventCount(std::string_view name) { return eng::Preferences::GetCount(GetEventCountKey(name)); }

void AppManager::SetEventCount(std::string_view name, int count) { eng::Preferences::SetInt(GetEventCountKey(name), count); }

// The funnel.

bool AppManager::AnalyticsEvent(std::string_view name, const AnalyticsParams& eventData, bool sendCountEvent,
                                std::optional<float> /*valueToSum*/) {
    if (name.empty()) {
        eng::Log::Error("No event name");
        return false;
    }
    // All values are checked before the first side effect, so a throw leaves the counters
    // untouched and no derived event sent.
    for (const auto& [key, value] : eventData) Validate(key, value);

    const std::string eventName(name);
    // The number of this occurrence, starting at 1. It is stored only after the derived events
    // have gone out.
    const int n = GetEventCount(eventName) + 1;
    int days = -1;
    // Before Ready the day stays -1 and no "Days" is sent. Afterwards it is the number of full
    // days since the first launch: 1.9 days give 1. A clock set back before the first launch gives
    // a negative day, which also leaves "Days" out.
    if (Ready()) {
        const float totalDays = static_cast<float>((eng::DateTime::UtcNow() - Instance()->firstRunTime_).TotalDays());
        // The upper bound is 2.0e9f because INT_MAX rounds up to 2147483648 as a float, which no
        // longer fits an int.
        days = static_cast<int>(std::clamp(std::floor(totalDays), static_cast<float>(INT_MIN), 2.0e9f));
    }

    // The fifth "X" sends "X5" ahead of itself. The derived event passes the whole funnel with its
    // own counter, and the false keeps it from producing count events in turn.
    if (sendCountEvent && Contains(CountEventIndices(), n)) AnalyticsEvent(eventName + std::to_string(n), eventData, false);
    CheckSpecialEvent(eventName, eventData, n, days);
    // The second lookup finds the records for any count. The first interstitial on day 0 therefore
    // sends "AdShowInterstitial01d0", then "AdShowInterstitialXd0", then the event itself.
    CheckSpecialEvent(eventName, eventData, -1, days);
    SetEventCount(eventName, n);

    // Derived events were given the caller's eventData, not this copy, so they carry their own
    // "EventTotal" rather than the one set here.
    AnalyticsParams data = eventData;
    SetFunnelParameter(eventName, data, "EventTotal", n);
    if (days >= 0) SetFunnelParameter(eventName, data, "Days", days);
    // "EventTotal" and "Days" count towards the limit, the test-group parameters added below do
    // not. Nine caller parameters after Ready make 11 and give the warning.
    if (data.size() > kMaxEventParameters) {
        // Every send of such an event has as many: said once per event and run.
        AppManager* app = Instance();
        // Without a root there is no set to remember the name in, so the warning is then repeated
        // on each send.
        if (!app || app->manyParamsReported_.insert(eventName).second)
            eng::Log::Warning(eng::Format("Event with too many parameters: {0} ({1})", eventName, data.size()));
    }
    AddTestGroupParams(eventName, data);

    // The event is already counted here, so one sent before the SDK is initialised still raises
    // the counter. A throwing SDK costs a warning only, and the tracker below is still called.
    if (FirebaseHelper::IsInitialized()) {
        try {
            std::vector<eng::AnalyticsParameter> parameters;
            parameters.reserve(data.size());
            for (const auto& [key, value] : data) parameters.push_back({key, ToSdkValue(value)});
            eng::Services::Analytics().LogEvent(eventName, parameters);
        } catch (const std::exception& e) {
            eng::Log::Warning("Analytics event " + eventName + " could not be logged: " + e.what());
        }
    }
    // The tracker gets the event name but none of the parameters.
    TrackingManager::TrackEvent(eventName, "", 0, "", {});
    eng::Log::Info("Sent an Analytics Event: " + eventName + " - " + AnalyticsDictToStr(data));
    return true;
}

void AppManager::CheckSpecialEvent(std::string_view name, const AnalyticsParams& eventData, int ctr, int days) {
    const std::string eventName(name);
    const auto& index = SpecialEventsDict();
    auto it = index.find({eventName, ctr});
    if (it == index.end()) return;
    for (const SpecialEventData* record : it->second)
        if (record->IsValid(eventName, ctr, days)) AnalyticsEvent(record->eventName, eventData, false);
}

std::string AppManager::AnalyticsDictToStr(const AnalyticsParams& eventData) {
    std::string text;
    for (const auto& [key, value] : eventData) {
        if (!text.empty()) text += ", ";
        text += key + ": " + Quorvin::SDK::Analytics::ToText(value);
    }
    return text;
}

// Test groups.

std::vector<std::pair<int, std::string>> AppManager::TestGroupKeys() {
    std::vector<std::pair<int, std::string>> keys;
    for (int g = 1; g <= kTestGroupSlots; ++g) keys.emplace_back(g, "TEST_" + std::to_string(g) + "_GROUP");
    return keys;
}

std::vector<std::pair<int, std::string>> AppManager::TestGroupCustomKeys(int groupId) {
    std::vector<std::pair<int, std::string>> keys;
    for (int c = 1; c <= kTestCustomSlots; ++c)
        keys.emplace_back(c, "TEST_" + std::to_string(groupId) + "_CUSTOM_" + std::to_string(c));
    return keys;
}

// Adds "TEST_GROUP_g" for each slot with a stored group, if the event is a test event or one of
// the slot's custom events. With group "Red" in slot 2 and "LevelUp" as its first custom event,
// "LevelUp" carries TEST_GROUP_2 = "Red_c1".
void AppManager::AddTestGroupParams(std::string_view name, AnalyticsParams& data) {
    for (const auto& [g, prefKey] : TestGroupKeys()) {
        const std::string group = eng::Preferences::GetString(prefKey, "");
        if (group.empty()) continue;
        const std::string key = "TEST_GROUP_" + std::to_string(g);
        // Here the caller's value stays, the opposite of SetFunnelParameter, where the funnel's
        // value wins.
        if (data.Contains(key)) {
            eng::Log::Error("Test key already exists: " + key);
            continue;
        }
        // The start event also lists the slot's custom events, joined by commas, under a key such
        // as "CUSTOM_EVENTS_TEST_GROUP_2".
        if (name == "ABTestStart") {
            std::string customs;
            for (const auto& [c, customKey] : TestGroupCustomKeys(g)) {
                const std::string value = eng::Preferences::GetString(customKey, "");
                if (value.empty()) continue;
                if (!customs.empty()) customs += ",";
                customs += value;
            }
            if (!customs.empty()) data.Set("CUSTOM_EVENTS_" + key, customs);
        }
        // This test comes first, so an event that is both a test event and a custom event gets the
        // plain group without a "_c" suffix.
        if (IsTestEvent(name)) {
            data.Set(key, group);
            continue;
        }
        for (const auto& [c, customKey] : TestGroupCustomKeys(g)) {
            // An unset custom slot reads as "" and cannot match, since the funnel rejects empty
            // names. The first matching slot wins.
            if (name == eng::Preferences::GetString(customKey, "")) {
                data.Set(key, group + "_c" + std::to_string(c));
                break;
            }
        }
    }
}

std::string AppManager::GetTestGroupName(int groupId) {
    std::string name = FirebaseHelper::GetString(eng::Format("TestGroup{0}", groupId), "");
    // The comparison is case-sensitive, so "Nothing" passes through as a name. A "nothing" under
    // the first key does not end the search; the second key is still asked.
    if (name == "nothing") name.clear();
    if (name.empty()) {
        name = FirebaseHelper::GetString(eng::Format("TEST_{0}_GROUP", groupId), "");
        if (name == "nothing") name.clear();
    }
    return name;
}

// "Button-Colour_v_2-long" becomes "ButtonColour_v2long". The result has at most 16 + 1 + 8 = 25
// characters. Stored groups are compared with freshly normalised remote names, so changing these
// rules would stop running groups whose name comes out differently.
std::string AppManager::NormalizeTestGroupName(std::string_view group) {
    std::string clean;
    for (char c : group)
        if (IsWordChar(c)) clean += c;
    const size_t split = clean.find('_');
    std::string head = clean.substr(0, split);
    // "InterstitialTiming" has 18 characters and becomes "InterstitialTi" plus two hash digits, so
    // long heads with the same first 14 characters can still differ.
    if (head.size() > 16) {
        const std::string hash = std::to_string(Quorvin::SDK::Utilities::GameUtils::KnuthHash(head));
        head = head.substr(0, 14) + hash.substr(0, 2);
    }
    if (split == std::string::npos) return head;
    std::string tail;
    for (char c : clean.substr(split + 1))
        if (c != '_') tail += c;
    if (tail.size() > 8) tail.resize(8);
    return head + "_" + tail;
}

bool AppManager::IsRemotedConfigLoadedOnceOrMore() { return eng::Preferences::GetInt(kFirebaseFirstConfigKey, 0) == 1; }

// Remote-configuration reaction.

void AppManager::OnRemoteConfigUpdate() {
    AnalyticsParams groups;
    // Empty names are sent too, so the event has all six slots; with "EventTotal" and "Days" that
    // makes 8 parameters, below the warning limit.
    for (const auto& [g, key] : TestGroupKeys()) groups.Add(key, GetTestGroupName(g));
    AnalyticsEvent("FirebaseTestGroups", groups, false);
    HandleFirstConfig();
    StopChangedTestGroups();
}

void AppManager::HandleFirstConfig() {
    if (eng::Preferences::GetInt(kFirebaseFirstConfigKey, 0) != 0) return;
    const double seconds = (eng::DateTime::UtcNow() - firstRunTime_).TotalSeconds();
    const int secs = static_cast<int>(std::clamp(std::trunc(seconds), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
    AnalyticsEvent("FirebaseFirstConfig",
                   {{"secondsFromInit", secs}, {"IsFirstRun", isFirstRun_ ? 1 : 0}, {"IsLate", ready_ ? 1 : 0}}, false);
    eng::Preferences::SetInt(kFirebaseFirstConfigKey, 1);
    // The flag is already stored, so this is the only chance to assign groups. If the first
    // configuration comes after Ready or in a later launch, the installation stays without them.
    if (!isFirstRun_ || ready_) return;

    for (const auto& [g, prefKey] : TestGroupKeys()) {
        std::string name = GetTestGroupName(g);
        // Catches other spellings such as "Nothing", which GetTestGroupName lets through.
        if (ToLowerAscii(name) == "nothing") name.clear();
        const std::string normalized = NormalizeTestGroupName(name);
        if (normalized.empty()) continue;
        eng::Preferences::SetString(prefKey, normalized);
        for (const auto& [c, customKey] : TestGroupCustomKeys(g)) {
            const std::string custom = FirebaseHelper::GetString(customKey, "");
            if (!custom.empty()) eng::Preferences::SetString(customKey, custom);
        }
    }
    // Must follow the loop: the funnel reads the groups and custom events back from the
    // preferences to attach them. It is sent even when no slot received a group.
    AnalyticsEvent("ABTestStart", {{"secondsFromInit", secs}}, false);
}

// A stored group stops when the remote now names another group for its slot, or explicitly
// "nothing"; an absent or empty remote value (a failed fetch) keeps it.
void AppManager::StopChangedTestGroups() {
    for (const auto& [g, prefKey] : TestGroupKeys()) {
        const std::string stored = eng::Preferences::GetString(prefKey, "");
        if (stored.empty()) continue;
        const std::string remote = NormalizeTestGroupName(GetTestGroupName(g));
        bool explicitNone = false;
        // GetTestGroupName turns "nothing" into an empty text, which looks the same as a missing
        // value. The raw values are read again to tell the two apart.
        if (remote.empty()) {
            explicitNone = ToLowerAscii(FirebaseHelper::GetString(eng::Format("TestGroup{0}", g), "")) == "nothing" ||
                           ToLowerAscii(FirebaseHelper::GetString(eng::Format("TEST_{0}_GROUP", g), "")) == "nothing";
        }
        // With "Red" stored, a remote "Red" or a missing value keeps the group, while "Blue" or
        // "nothing" stops it.
        if (remote == stored || (remote.empty() && !explicitNone)) continue;
        eng::Log::Info("Test group changed. Stopping it: " + stored);
        // The new remote name is not stored in its place. HandleFirstConfig assigns groups once
        // per installation, so a stopped slot stays empty.
        eng::Preferences::DeleteKey(prefKey);
        for (const auto& [c, customKey] : TestGroupCustomKeys(g)) eng::Preferences::DeleteKey(customKey);
    }
}

/*
 * Tests typed configuration reads and the fetch cycle of FirebaseHelper against fake analytics and
 * remote configuration services. Initialize reads the kept keys and starts analytics, the
 * dependency check follows a frame later, and a good check leads to a fetch; fetched values are
 * activated before listeners are told. Tests script the fakes first, then start the helper and run
 * frames until the answers have arrived. The helper keeps its state in statics, so tests that loop
 * over rows reset it for each row.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>

#include "platform/engine/time/DateTime.h"
#include "platform/engine/core/Log.h"
#include "sdk/foundation/components/Exceptions.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/time/WallClock.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/tracking/FirebaseAnalyticsHelper.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/remoteconfig/RemoteConfigValueExtensions.h"
#include "tests/sdk/foundation/SdkServicesFixture.h"

namespace sdk_tests {
namespace {

using eng::FetchScript;
using eng::LogLevel;
using Quorvin::SDK::FirebaseHelper;
using Quorvin::SDK::Configuration::FirebaseAnalyticsHelper;

// Reads "true" for an adult and "false" for a child, and has no value while analytics has not been
// started.
constexpr const char* kAllowAds = eng::AnalyticsService::kUserPropertyAllowAdPersonalizationSignals;

class FirebaseHelperTest : public SdkServicesFixture {
protected:
    int updates = 0;

    // Call this before the fetch under test starts, or its update is missed. The listener holds a
    // pointer to the fixture and is valid only while the test object lives.
    void CountUpdates() {
        FirebaseHelper::RemoteConfigUpdateAction().Add([this] { ++updates; });
    }
};

TEST_F(FirebaseHelperTest, GettersAnswerDefaultsUntilInitializeReadsTheKeptKeys) {
    remoteConfig->SetActiveValues({{"AdDelaySeconds", "30"}, {"Title", "abc"}, {"Rate", "0.5"}, {"Flag", "true"}});

    // The service already has values for these keys, but the helper answers from its own key set,
    // which stays empty until Initialize fills it. The defaults differ from the stored values, so
    // a premature read would show.
    EXPECT_EQ(FirebaseHelper::GetInt("AdDelaySeconds", 50), 50);
    EXPECT_EQ(FirebaseHelper::GetString("Title", "def"), "def");
    EXPECT_EQ(FirebaseHelper::GetFloat("Rate", 2.0f), 2.0f);
    EXPECT_FALSE(FirebaseHelper::GetBool("Flag", false));
    EXPECT_TRUE(remoteConfig->ValueReads().empty()) << "a key outside the key set must not reach the SDK";

    FirebaseHelper::Instance().Initialize();

    // Served from the values the SDK kept, before this launch's fetch has even started.
    EXPECT_EQ(remoteConfig->FetchCount(), 0);
    // The same four reads now return the stored values. The fetch count of zero proves that they
    // came from the key read inside Initialize.
    EXPECT_EQ(FirebaseHelper::GetInt("AdDelaySeconds", 50), 30);
    EXPECT_EQ(FirebaseHelper::GetString("Title", "def"), "abc");
    EXPECT_EQ(FirebaseHelper::GetFloat("Rate", 2.0f), 0.5f);
    EXPECT_TRUE(FirebaseHelper::GetBool("Flag", false));
    EXPECT_EQ(FirebaseHelper::GetInt("Missing", 7), 7);
}

// One stored text with the expected result of reading it as four types. An empty optional means
// the read cannot convert the text and must give the caller's default.
struct ReadCase {
    const char* name;
    std::string text;
    std::optional<std::string> asString;  // none: the default
    std::optional<int> asInt;
    std::optional<float> asFloat;
    std::optional<bool> asBool;
};

class TypedReadTest : public FirebaseHelperTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(TypedReadTest, ReadsTheValueAsTheDefaultsTypeOrGivesTheDefault) {
    const ReadCase& c = GetParam();
    StartRemoteConfig({{"K", c.text}});

    // The defaults "def", -7 and -7.5 occur in no row, so a fallback cannot be mistaken for a
    // converted value.
    EXPECT_EQ(FirebaseHelper::GetString("K", "def"), c.asString.value_or("def"));
    EXPECT_EQ(FirebaseHelper::GetInt("K", -7), c.asInt.value_or(-7));
    EXPECT_EQ(FirebaseHelper::GetFloat("K", -7.5f), c.asFloat.value_or(-7.5f));
    // A bool has no spare value to mark a fallback, so it is read with both defaults. "abc" gives
    // true and then false, following the default, while "FALSE" gives false both times.
    EXPECT_EQ(FirebaseHelper::GetBool("K", true), c.asBool.value_or(true));
    EXPECT_EQ(FirebaseHelper::GetBool("K", false), c.asBool.value_or(false));
    EXPECT_FALSE(eng::Log::Contains(LogLevel::Warning, "K")) << "a failed typed read logs nothing";
}

// Integers are parsed as signed 64-bit numbers and then cut to their low 32 bits: 4294967297 is
// 2^32 + 1 and reads as 1, and 2147483648 is 2^31 and reads as INT_MIN. 2^63 does not fit 64 bits,
// so it gives the default, though it still reads as a float. Blanks around a number are ignored
// for numeric reads but kept in the string. As a bool, "12" is not accepted, while the empty text
// counts as false and does not give the default.
INSTANTIATE_TEST_SUITE_P(
    Values, TypedReadTest,
    ::testing::Values(
        ReadCase{"Text", "abc", "abc", {}, {}, {}},
        ReadCase{"Integer", "12", "12", 12, 12.0f, {}},
        ReadCase{"IntegerWithBlanks", " 12 ", " 12 ", 12, 12.0f, {}},
        ReadCase{"Negative", "-1", "-1", -1, -1.0f, {}},
        ReadCase{"TwoToThe32PlusOneKeepsLow32Bits", "4294967297", "4294967297", 1, 4294967297.0f, {}},
        ReadCase{"TwoToThe31WrapsToMostNegative", "2147483648", "2147483648", INT_MIN, 2147483648.0f, {}},
        ReadCase{"Beyond64BitsIsNoInteger", "9223372036854775808", "9223372036854775808", {},
                 9223372036854775808.0f, {}},
        ReadCase{"FloatReadAsIntGivesDefault", "1.5", "1.5", {}, 1.5f, {}},
        ReadCase{"PointOneIsNearestSingle", "0.1", "0.1", {}, static_cast<float>(0.1), {}},
        ReadCase{"Exponent", "1e5", "1e5", {}, 100000.0f, {}},
        ReadCase{"One", "1", "1", 1, 1.0f, true},
        ReadCase{"Zero", "0", "0", 0, 0.0f, false},
        ReadCase{"True", "true", "true", {}, {}, true},
        ReadCase{"Yes", "yes", "yes", {}, {}, true},
        ReadCase{"UpperFalse", "FALSE", "FALSE", {}, {}, false},
        ReadCase{"Empty", "", "", {}, {}, false}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST_F(FirebaseHelperTest, UnsupportedTypesAndAbsentKeysGiveTheDefault) {
    namespace rcv = Quorvin::SDK::Extensions::RemoteConfigValueExtensions;
    StartRemoteConfig({{"K", "12"}});
    const auto& keys = FirebaseHelper::RemoteConfigKeys();

    // The generic read hides an unsupported type by giving back the default, even though "12"
    // could be read as a number. GetValueObject raises an error for the same type, which the
    // following block checks.
    EXPECT_EQ(rcv::GetValue<double>(keys, "K", 3.5), 3.5);
    EXPECT_EQ(rcv::GetValue<long long>(keys, "K", 4LL), 4LL);
    try {
        rcv::GetValueObject(keys, "K", std::any(2.0));
        FAIL() << "no error for a double default";
    } catch (const eng::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "requested type not supported by remote config: type=double");
    }
    // An empty std::any carries no type to convert to, so it is refused like an unsupported one.
    EXPECT_THROW(rcv::GetValueObject(keys, "K", std::any()), eng::ArgumentException);
    // At this level an absent key is an error; the getters of FirebaseHelper turn it into the
    // default.
    EXPECT_THROW(rcv::GetConfigValue(keys, "Absent"), Quorvin::SDK::Exception);
}

TEST_F(FirebaseHelperTest, RangeCheckedIntReadsGiveTheDefaultOutsideTheRangeWithOneWarning) {
    struct Row {
        const char* text;
        int expected;
        bool warned;
    };
    // Both ends of the range 0 to 999 are allowed. The check looks at the value after it was cut
    // to 32 bits, so 4294967314, which is 2^32 + 18, passes as 18. "abc" is no integer at all: it
    // gives the default without the range warning.
    const Row rows[] = {
        {"18", 18, false},           {"0", 0, false},      {"999", 999, false},
        {"-2147483648", 7, true},    {"-1", 7, true},      {"1000", 7, true},
        {"2147483647", 7, true},     {"4294967314", 18, false},  // the low 32 bits are 18
        {"abc", 7, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // A fresh start keeps earlier rows from affecting this one's warning. The log is cleared
        // after start-up, so the count below covers just the two reads.
        FirebaseHelper::ResetForTests();
        StartRemoteConfig({{"K", row.text}});
        eng::Log::ClearCapture();
        EXPECT_EQ(FirebaseHelper::GetInt("K", 7, 0, 999), row.expected);
        // The repeated read must give the same answer without a second warning, so that code
        // polling a bad value does not flood the log.
        EXPECT_EQ(FirebaseHelper::GetInt("K", 7, 0, 999), row.expected);
        int warnings = 0;
        for (const auto& line : eng::Log::Captured())
            warnings += line.level == eng::LogLevel::Warning && line.message.find("'K'") != std::string::npos;
        EXPECT_EQ(warnings, row.warned ? 1 : 0);
    }
}

TEST_F(FirebaseHelperTest, InitializeStartsAnalyticsThenChecksDependenciesThenFetches) {
    bool initialized = false;
    // The empty first argument means no predicate, in which case analytics starts unconditionally.
    FirebaseHelper::Instance().Initialize({}, [&] { initialized = true; });

    EXPECT_EQ(analytics->UserProperty(kAllowAds), "true");
    EXPECT_TRUE(analytics->CollectionEnabled());
    EXPECT_TRUE(FirebaseAnalyticsHelper::IsStarted());
    EXPECT_EQ(analytics->DependencyChecks(), 0) << "the check starts one frame later";
    EXPECT_FALSE(FirebaseHelper::IsInitialized());

    // One frame carries the start-up through the dependency check, the callback, the login event
    // and the start of the fetch. The fetch has not finished at this point, so the in-progress
    // flag is still set.
    Step();
    EXPECT_EQ(analytics->DependencyChecks(), 1);
    EXPECT_TRUE(FirebaseHelper::IsInitialized());
    EXPECT_EQ(FirebaseHelper::Instance().DependencyStatus(), eng::DependencyStatus::Available);
    EXPECT_TRUE(initialized);
    EXPECT_EQ(analytics->EventNames(), std::vector<std::string>{eng::AnalyticsService::kEventLogin});
    ASSERT_EQ(remoteConfig->FetchCount(), 1);
    EXPECT_EQ(remoteConfig->CacheExpirations()[0], std::chrono::seconds(60));
    EXPECT_TRUE(FirebaseHelper::IsRemoteConfigUpdateInProgress());
    EXPECT_TRUE(eng::Log::Contains("StartingRemoteConfigurationFetch"));

    Settle();
    EXPECT_TRUE(FirebaseHelper::IsRemoteConfigReady());
    EXPECT_FALSE(FirebaseHelper::IsRemoteConfigUpdateInProgress());
}

TEST_F(FirebaseHelperTest, AnalyticsStartFollowsThePredicateAndTheChildFlag) {
    struct Row {
        const char* name;
        bool hasPredicate;
        bool predicate;
        bool child;
        std::optional<std::string> property;  // none: analytics not started
    };
    // The predicate decides whether analytics starts, and the child flag decides the value of the
    // property. The third row sets both: analytics starts, yet the property is "false". In the
    // last row nothing starts, so the property has no value.
    const Row rows[] = {
        {"NoPredicateAdult", false, false, false, "true"},
        {"NoPredicateChild", false, false, true, "false"},
        {"PredicateTrueChild", true, true, true, "false"},
        {"PredicateFalse", true, false, false, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The two helpers hold separate static state, so both are reset. A new analytics fake
        // keeps the property set by an earlier row from being read here.
        FirebaseHelper::ResetForTests();
        FirebaseAnalyticsHelper::ResetForTests();
        analytics = Install<eng::FakeAnalytics>(&eng::Services::InstallAnalytics);
        host->coppaChild = row.child;
        std::function<bool()> predicate;
        if (row.hasPredicate) predicate = [&row] { return row.predicate; };

        FirebaseHelper::Instance().Initialize(predicate);

        EXPECT_EQ(analytics->UserProperty(kAllowAds), row.property);
        EXPECT_EQ(FirebaseAnalyticsHelper::IsStarted(), row.property.has_value());
    }
}

TEST_F(FirebaseHelperTest, FailedDependencyCheckLeavesTheServiceUninitialised) {
    struct Row {
        const char* name;
        std::optional<eng::DependencyStatus> status;  // none: the check faults
        const char* line;
    };
    // The check can fail by reporting a bad status or by faulting without one. A fault is logged
    // as UnavailableOther, so both rows end in the same uninitialised state.
    const Row rows[] = {
        {"Missing", eng::DependencyStatus::UnavailableMissing, "UnavailableMissing"},
        {"Faulted", std::nullopt, "UnavailableOther"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FirebaseHelper::ResetForTests();
        eng::Log::ClearCapture();
        // New fakes start their fetch count and event list from empty, which the checks for zero
        // fetches and no events in each row depend on.
        analytics = Install<eng::FakeAnalytics>(&eng::Services::InstallAnalytics);
        remoteConfig = Install<eng::FakeRemoteConfig>(&eng::Services::InstallRemoteConfig);
        if (row.status) analytics->SetDependencyStatus(*row.status);
        else analytics->SetDependencyCheckFault("no services");
        remoteConfig->SetActiveValues({{"Kept", "5"}});
        bool initialized = false;

        FirebaseHelper::Instance().Initialize({}, [&] { initialized = true; });
        Settle();

        EXPECT_TRUE(eng::Log::Contains(LogLevel::Error, "Could not resolve all dependencies"));
        EXPECT_TRUE(eng::Log::Contains(LogLevel::Error, row.line));
        EXPECT_FALSE(FirebaseHelper::IsInitialized());
        EXPECT_FALSE(initialized);
        // A fetch requested by hand is refused too, and the count below shows that it did not
        // reach the service.
        EXPECT_FALSE(FirebaseHelper::StartRemoteConfigFetch());
        EXPECT_EQ(remoteConfig->FetchCount(), 0);
        EXPECT_FALSE(FirebaseHelper::IsRemoteConfigReady());
        EXPECT_TRUE(analytics->EventNames().empty()) << "no login event";
        EXPECT_EQ(FirebaseHelper::GetInt("Kept", 0), 5) << "reads still answer from the kept keys";
    }
}

TEST_F(FirebaseHelperTest, WithoutAnAdvertisingManagerTheErrorIsLoggedAndNothingStarts) {
    // Without the manager, Initialize still reads the kept keys and sets the analytics property,
    // but it stops before the dependency check, so no fetch can follow.
    Quorvin::SDK::AdManager::ResetForTests();
    remoteConfig->SetActiveValues({{"Kept", "5"}});

    FirebaseHelper::Instance().Initialize();
    Settle();

    EXPECT_TRUE(eng::Log::Contains(LogLevel::Error, "no AdManager"));
    EXPECT_FALSE(FirebaseHelper::IsInitialized());
    EXPECT_EQ(analytics->DependencyChecks(), 0);
    EXPECT_EQ(analytics->UserProperty(kAllowAds), "false") << "without a host the user counts as a child";
    EXPECT_EQ(FirebaseHelper::GetInt("Kept", 0), 5);
}

// Describes how one scripted fetch ends. The log must contain each entry of lines, and activated
// tells whether the fetched values come into use.
struct OutcomeCase {
    const char* name;
    FetchScript script;
    std::vector<std::string> lines;
    bool activated;
};

class FetchOutcomeTest : public FirebaseHelperTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(FetchOutcomeTest, EveryCompletedAttemptUpdatesListenersAndStoresTheTime) {
    const OutcomeCase& c = GetParam();
    remoteConfig->Callbacks().SetMode(eng::CallbackMode::Worker);
    remoteConfig->ScriptFetch(c.script);
    CountUpdates();
    // The test clock moves only when advanced, so the stored fetch time can be compared with the
    // current time tick for tick further down.
    eng::WallClock::Advance(90);

    StartRemoteConfig({{"K", "1"}});

    for (const std::string& line : c.lines) EXPECT_TRUE(eng::Log::Contains(line)) << line;
    EXPECT_EQ(updates, 1);
    // Ready means that an attempt has ended, whatever its outcome. Whether new values arrived
    // shows in WasFetchedOnce, in the stored success key and in K, which changes from 1 to 2 only
    // after activation.
    EXPECT_TRUE(FirebaseHelper::IsRemoteConfigReady());
    EXPECT_FALSE(FirebaseHelper::IsRemoteConfigUpdateInProgress());
    EXPECT_EQ(FirebaseHelper::WasFetchedOnce(), c.activated);
    EXPECT_EQ(eng::Preferences::HasKey(FirebaseHelper::_fetchSuccessKey), c.activated);
    EXPECT_EQ(FirebaseHelper::GetInt("K", 0), c.activated ? 2 : 1);
    std::optional<eng::DateTime> fetchTime = FirebaseHelper::GetFetchTime();
    ASSERT_TRUE(fetchTime.has_value());
    // The time is stored as a local value, so it has to be converted to UTC before its ticks can
    // be compared.
    EXPECT_EQ(fetchTime->Kind(), eng::DateTimeKind::Local);
    EXPECT_EQ(fetchTime->ToUniversalTime().Ticks(), eng::DateTime::UtcNow().Ticks());
    EXPECT_TRUE(FirebaseHelper::StartRemoteConfigFetch()) << "the cycle is idle again";
}

// This is 01:30 UTC given in ticks, the form in which the fake takes the throttle end. The
// Throttled row expects the same clock time in its log line.
const int64_t kThrottleEnd = eng::DateTime(2024, 1, 1, 1, 30, 0, eng::DateTimeKind::Utc).Ticks();

// Pending is the odd case: the fetch call completes, so the success line is logged, but the
// reported status is still pending and nothing is activated. A failure without a message logs "no
// message" in its place.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, FetchOutcomeTest,
    ::testing::Values(
        OutcomeCase{"Success", FetchScript::Succeeds({{"K", "2"}}),
                    {"RemoteConfig:  Fetch completed successfully!", "RemoteConfig:  Remote data loaded and ready"},
                    true},
        OutcomeCase{"Failure", FetchScript::Fails("network down"),
                    {"RemoteConfig:  Fetch encountered an error: network down",
                     "RemoteConfig:  Fetch failed for unknown reason"},
                    false},
        OutcomeCase{"FailureWithoutMessage", FetchScript::Fails(std::nullopt),
                    {"RemoteConfig:  Fetch encountered an error: no message"}, false},
        OutcomeCase{"Throttled", FetchScript::Throttled(kThrottleEnd),
                    {"RemoteConfig:  Fetch throttled until 01/01/2024 01:30:00"}, false},
        OutcomeCase{"Pending", FetchScript::Pending(),
                    {"RemoteConfig:  Fetch completed successfully!", "RemoteConfig:  Latest Fetch call still pending."},
                    false},
        OutcomeCase{"Canceled", FetchScript::Canceled(), {"RemoteConfig:  Fetch canceled."}, false}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

TEST_F(FirebaseHelperTest, SuccessfulFetchUpdatesOnlyAfterActivation) {
    // Held answers wait for ReleaseHeld, which lets the test stop between the fetch and the
    // activation. Each stage needs a release of its own.
    remoteConfig->Callbacks().SetMode(eng::CallbackMode::Held);
    remoteConfig->ScriptFetch(FetchScript::Succeeds({{"K", "2"}}));
    CountUpdates();
    StartRemoteConfig({{"K", "1"}});
    ASSERT_EQ(remoteConfig->FetchCount(), 1);

    remoteConfig->Callbacks().ReleaseHeld();  // the fetch answers
    Settle();
    // The new values have been fetched but are not in use yet. Telling listeners now would let
    // them read the old K, so the update and the ready flag must wait for the activation.
    EXPECT_EQ(remoteConfig->ActivateCount(), 1);
    EXPECT_EQ(updates, 0);
    EXPECT_FALSE(FirebaseHelper::IsRemoteConfigReady());
    EXPECT_TRUE(FirebaseHelper::IsRemoteConfigUpdateInProgress());
    EXPECT_FALSE(FirebaseHelper::StartRemoteConfigFetch()) << "refused while the activation runs";
    EXPECT_FALSE(FirebaseHelper::WasFetchedOnce());

    remoteConfig->Callbacks().ReleaseHeld();  // the activation answers
    Settle();
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(FirebaseHelper::WasFetchedOnce());
    EXPECT_EQ(FirebaseHelper::GetInt("K", 0), 2);
}

TEST_F(FirebaseHelperTest, FetchIsRefusedBeforeInitialisationAndFromInsideTheUpdateEvent) {
    // A refused call must leave no trace: if it set the in-progress flag, the real fetch after
    // initialisation would be refused.
    EXPECT_FALSE(FirebaseHelper::StartRemoteConfigFetch());
    EXPECT_EQ(remoteConfig->FetchCount(), 0);
    EXPECT_FALSE(FirebaseHelper::IsRemoteConfigUpdateInProgress());

    std::vector<bool> fromListener;
    // The listener runs while the cycle still counts as busy, so its request is turned down. Were
    // it accepted, every finished fetch would start another without end. Once the event is over,
    // the same call succeeds.
    FirebaseHelper::RemoteConfigUpdateAction().Add(
        [&] { fromListener.push_back(FirebaseHelper::StartRemoteConfigFetch()); });
    StartRemoteConfig();

    EXPECT_EQ(fromListener, std::vector<bool>{false});
    EXPECT_EQ(remoteConfig->FetchCount(), 1);
    EXPECT_TRUE(FirebaseHelper::StartRemoteConfigFetch());
}

// Requests a fetch when the application resumes and records whether it was accepted; going into
// pause does nothing.
class ResumeFetcher : public eng::GameBehaviour {
public:
    std::vector<bool> started;
    void OnApplicationPause(bool paused) override {
        if (!paused) started.push_back(FirebaseHelper::StartRemoteConfigFetch());
    }
};

TEST_F(FirebaseHelperTest, AResumeStartsAFetchWhoseValuesTheNextReadSees) {
    auto* fetcher = eng::SceneObject::Create("Root")->AddComponent<ResumeFetcher>();
    CountUpdates();
    remoteConfig->ScriptFetch(FetchScript::Succeeds({{"K", "1"}}));
    StartRemoteConfig();
    EXPECT_EQ(FirebaseHelper::GetInt("K", 0), 1);

    // The script has to be replaced before the resume, because the fetch starts inside
    // SendApplicationPause(false).
    remoteConfig->ScriptFetch(FetchScript::Succeeds({{"K", "9"}, {"New", "yes"}}));
    engine->SendApplicationPause(true);
    engine->SendApplicationPause(false);
    EXPECT_EQ(fetcher->started, std::vector<bool>{true});
    EXPECT_EQ(remoteConfig->FetchCount(), 2);
    Settle();

    EXPECT_EQ(updates, 2);
    // K changes from 1 to 9, and "New", which the first fetch did not deliver, can be read as
    // well. The key set is therefore rebuilt after an activation and not just updated in place.
    EXPECT_EQ(FirebaseHelper::GetInt("K", 0), 9);
    EXPECT_TRUE(FirebaseHelper::GetBool("New", false));
}

TEST_F(FirebaseHelperTest, KeyReadErrorGoesToTheHostAndKeepsThePreviousKeys) {
    StartRemoteConfig({{"A", "3"}});
    // The error is set after the first start, so that start has already stored "A". The second
    // cycle then fails while reading the keys, and the old set must stay in use.
    remoteConfig->SetKeysError("backend down");

    ASSERT_TRUE(FirebaseHelper::StartRemoteConfigFetch());
    Settle();

    ASSERT_EQ(host->exceptions.size(), 1u);
    EXPECT_EQ(host->exceptions[0].message, "Caught Exception in FirebaseHelper.Readkeys");
    EXPECT_EQ(host->exceptions[0].what, "backend down");
    EXPECT_EQ(FirebaseHelper::GetInt("A", 0), 3);
}

TEST_F(FirebaseHelperTest, UnprintableThrottleEndGoesToTheHostAndTheUpdateStillRuns) {
    // Negative ticks do not form a date, so formatting the throttle message throws inside the
    // completion handler. The error is passed to the host, and the handler still has to finish the
    // cycle.
    remoteConfig->ScriptFetch(FetchScript::Throttled(-5));
    CountUpdates();
    StartRemoteConfig();

    ASSERT_EQ(host->exceptions.size(), 1u);
    EXPECT_EQ(host->exceptions[0].message, "Caught Exception in FirebaseHelper.FetchComplete");
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(FirebaseHelper::IsRemoteConfigReady());
}

TEST_F(FirebaseHelperTest, ThrowingListenerDoesNotLeaveLaterFetchesRefused) {
    // The exception is thrown in the middle of the update event. The in-progress flag must be
    // cleared all the same, or every later fetch would be refused.
    FirebaseHelper::RemoteConfigUpdateAction().Add([] { throw std::runtime_error("listener broke"); });
    StartRemoteConfig();

    EXPECT_TRUE(FirebaseHelper::IsRemoteConfigReady());
    EXPECT_FALSE(FirebaseHelper::IsRemoteConfigUpdateInProgress());
    EXPECT_TRUE(FirebaseHelper::StartRemoteConfigFetch());
}

TEST_F(FirebaseHelperTest, FetchTimeIsNoneUntilStoredAndUnreadableTextReadsAsNone) {
    EXPECT_FALSE(FirebaseHelper::GetFetchTime().has_value());

    StartRemoteConfig();
    eng::DateTime first = FirebaseHelper::GetFetchTime().value();
    // With the clock under test control, the second fetch must store a time exactly 3600 seconds
    // after the first, which shows that the entry is overwritten.
    eng::WallClock::Advance(3600);
    ASSERT_TRUE(FirebaseHelper::StartRemoteConfigFetch());
    Settle();
    EXPECT_EQ((FirebaseHelper::GetFetchTime().value() - first).TotalSeconds(), 3600.0);

    // Damaged text is treated like a missing entry, with a warning, so the caller has no exception
    // to handle.
    eng::Preferences::SetString(FirebaseHelper::_fetchTimeKey, "not a date");
    EXPECT_FALSE(FirebaseHelper::GetFetchTime().has_value());
    EXPECT_TRUE(eng::Log::Contains(LogLevel::Warning, "the stored fetch time is not a date"));
}

}  // namespace
}  // namespace sdk_tests

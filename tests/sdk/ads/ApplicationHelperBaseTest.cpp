/*
 * Sends analytics events through the application host and checks which of them reach the recorded
 * list. A repeated "AdNotReady" or "AdNotAllowed" with the same flow is held back until another
 * event of that flow passes, and the skip message itself is limited by game time. The filter's
 * memory lasts for a whole test, so the order of the events decides the outcome. Further tests
 * cover the ordered parameter container the events carry, its one-line text form and a few answers
 * of the host.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/Log.h"
#include "sdk/foundation/components/Exceptions.h"
#include "sdk/ads/host/AdHelperExtensions.h"
#include "sdk/ads/host/HandleDuplicatedEvent.h"
#include "sdk/foundation/tracking/AnalyticsParams.h"
#include "support/EngineFixture.h"
#include "support/FakeApplicationHelper.h"

namespace sdk_tests {
namespace {

using Quorvin::SDK::Analytics::AnalyticsParams;
using Quorvin::SDK::Analytics::AnalyticsValue;
using Quorvin::SDK::Ads::Enums::AdFlow;
using testing_support::FakeApplicationHelper;

class ApplicationHelperBaseTest : public testing_support::EngineFixture {
protected:
    // The fake answers 6 for an event it receives. As 6 differs from the 0 of a dropped event, the
    // return value alone tells the two apart.
    void SetUp() override {
        EngineFixture::SetUp();
        host = FakeApplicationHelper::CreateWithAdManager();
        host->analyticsResult = 6;
    }

    /// Sends the event (with a "flow" parameter unless none) and tells whether it passed.
    bool Send(const std::string& name, std::optional<AnalyticsValue> flow) {
        AnalyticsParams parameters;
        if (flow) parameters.Add("flow", *flow);
        parameters.Add("network", std::string("admob"));
        // Passing is judged by the growth of the recorded list, and the return value is then
        // checked against it, so the two can't disagree unnoticed.
        size_t before = host->analyticsEvents.size();
        int result = host->SendAnalyticsEvent(name, parameters);
        bool passed = host->analyticsEvents.size() > before;
        EXPECT_EQ(result, passed ? 6 : 0) << "a dropped event answers success";
        return passed;
    }

    FakeApplicationHelper* host = nullptr;
};

TEST_F(ApplicationHelperBaseTest, RepeatedFailureEventsOfOneFlowAreDroppedUntilAnotherEventOfThatFlow) {
    // Within this test the local type hides the fixture's Step method, so frames can't be run here
    // by that plain name.
    struct Step {
        const char* event;
        std::optional<AnalyticsValue> flow;
        bool passes;
    };
    const AnalyticsValue levelUp = std::string("LevelUp");
    const AnalyticsValue fever = std::string("FeverResult");
    // The rows form one sequence and can't be reordered, since each verdict depends on what came
    // before. "AdNotReady" for FeverResult passes in the fifth row and is still blocked in the
    // fourteenth, because the LevelUp events between them clear only entries of LevelUp.
    const Step steps[] = {
        {"AdNotReady", levelUp, true},
        {"AdNotReady", levelUp, false},
        {"AdNotAllowed", levelUp, true},  // clears the AdNotReady entry of LevelUp
        {"AdNotReady", levelUp, true},
        {"AdNotReady", fever, true},  // another flow is independent
        {"AdNotReady", levelUp, false},
        {"AdNotReady", AnalyticsValue(2), true},  // the flow compares by value, type included
        {"AdShowInterstitial", levelUp, true},  // clears both entries of LevelUp
        {"AdNotReady", levelUp, true},
        {"AdNotAllowed", levelUp, true},
        {"AdNotAllowed", levelUp, false},
        {"AdShowInterstitial", levelUp, true},  // other events are never dropped
        {"AdShowInterstitial", levelUp, true},
        {"AdNotReady", fever, false},
        {"AdNotReady", std::nullopt, true},  // without a "flow" nothing is dropped
        {"AdNotReady", std::nullopt, true},
    };
    int i = 0;
    for (const Step& step : steps) {
        // Names the row in a failure message. EXPECT lets the loop go on, so one wrong row can
        // make later rows fail as well; look at the first.
        SCOPED_TRACE("step " + std::to_string(i++) + " " + step.event);
        EXPECT_EQ(Send(step.event, step.flow), step.passes);
    }
}

TEST_F(ApplicationHelperBaseTest, SkipLineIsLoggedAtMostOncePerTenGameSeconds) {
    auto skipLines = [] {
        int n = 0;
        // The bool from starts_with adds 1 for a match and 0 otherwise.
        for (const auto& entry : eng::Log::Captured())
            n += entry.message.starts_with("Skipped duplicate Analytics Event: ");
        return n;
    };
    const AnalyticsValue flow = std::string("LevelUp");
    EXPECT_TRUE(Send("AdNotReady", flow));
    EXPECT_FALSE(Send("AdNotReady", flow));
    // A skip in the first ten seconds leaves no line, although none was written before it.
    EXPECT_EQ(skipLines(), 0);

    Step(40, 0.3f);  // 12 s of game time
    EXPECT_FALSE(Send("AdNotReady", flow));
    // The second skip falls in the same window as the first, so the two give one line between
    // them.
    EXPECT_FALSE(Send("AdNotReady", flow));
    EXPECT_EQ(skipLines(), 1);
    EXPECT_TRUE(eng::Log::Contains("Skipped duplicate Analytics Event: AdNotReady - flow: LevelUp, network: admob"));

    // Another 12 s opens the next window, and one more line is allowed.
    Step(40, 0.3f);
    EXPECT_FALSE(Send("AdNotReady", flow));
    EXPECT_EQ(skipLines(), 2);
}

TEST_F(ApplicationHelperBaseTest, EventsPassWithTheirCountFlagAndValueAndTheFunnelsResult) {
    EXPECT_EQ(host->SendAnalyticsEvent("AdSettings", {{"a", 1}}, true, 2.5f), 6);
    // Without the optional arguments the event must arrive with no count flag, no value at all
    // rather than zero, and empty parameters.
    EXPECT_EQ(host->SendAnalyticsEvent("Plain"), 6);
    ASSERT_EQ(host->analyticsEvents.size(), 2u);
    EXPECT_TRUE(host->analyticsEvents[0].sendCountEvent);
    EXPECT_EQ(host->analyticsEvents[0].valueToSum, std::optional<float>(2.5f));
    EXPECT_FALSE(host->analyticsEvents[1].sendCountEvent);
    EXPECT_FALSE(host->analyticsEvents[1].valueToSum.has_value());
    EXPECT_TRUE(host->analyticsEvents[1].parameters.empty());
}

TEST_F(ApplicationHelperBaseTest, ParameterLineListsEntriesInOrder) {
    namespace ext = Quorvin::SDK::Ads::Utilities::AdHelperExtensions;
    // One entry for each kind of value, to fix its text form: a bool is written "True", the empty
    // value "null", and a fraction has no trailing zeros. A null pointer is accepted and gives an
    // empty line, the same as an empty list.
    AnalyticsParams parameters{{"flow", std::string("LevelUp")}, {"count", 3}, {"ratio", 0.5f},
                               {"big", 2.25},                   {"ok", true}, {"none", std::monostate{}}};
    EXPECT_EQ(ext::ToStringLine(&parameters), "flow: LevelUp, count: 3, ratio: 0.5, big: 2.25, ok: True, none: null");
    EXPECT_EQ(ext::ToStringLine(nullptr), "");
    AnalyticsParams empty;
    EXPECT_EQ(ext::ToStringLine(&empty), "");
}

TEST_F(ApplicationHelperBaseTest, ParametersKeepTheirOrderAndRefuseARepeatedAdd) {
    AnalyticsParams parameters{{"b", 1}, {"a", 2}};
    // Set on an existing key replaces the value, here even its type, but keeps its place: b stays
    // first and the new c goes last.
    parameters.Set("b", std::string("x"));
    parameters.Set("c", false);
    std::vector<std::string> keys;
    for (const auto& [key, value] : parameters) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(*parameters.Find("b"), AnalyticsValue(std::string("x")));
    // Unlike Set, Add refuses a key that is already there by throwing.
    EXPECT_THROW(parameters.Add("a", 3), eng::ArgumentException);
    EXPECT_TRUE(parameters.Remove("a"));
    EXPECT_FALSE(parameters.Contains("a"));
}

TEST_F(ApplicationHelperBaseTest, CancelLogsTheObjectFlowAndClass) {
    host->Cancel(AdFlow::LevelUp);
    EXPECT_TRUE(eng::Log::Contains("AppBasics:Cancelling: flow=LevelUp [FakeApplicationHelper]"));
    // No alternative is reported as an empty optional, so callers must test it before reading a
    // flow.
    EXPECT_FALSE(host->GetCrossPromoAlternativeFlow(Quorvin::SDK::Ads::Enums::AdType::Interstitial).has_value());
    EXPECT_FALSE(host->IsActingAsRewarded(AdFlow::BuyCoins));
}

}  // namespace
}  // namespace sdk_tests

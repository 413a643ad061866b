/*
 * Covers the consent check: the URL it requests, and how a server answer, a bad body or a network
 * failure becomes one callback with an EU flag and an error text. Tests set the base URL and
 * script a reply for the full URL, then call Check, which starts the request and steps frames
 * until the callback has run. The fixture's HTTP client is a fake, so replies are scripted by URL.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/Log.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/consent/GDPRValidation.h"
#include "tests/sdk/foundation/GateFixture.h"

using Quorvin::SDK::Ads::Utilities::GDPRValidation;

namespace {

constexpr const char* kBase = "https://consent.quorvin.example/getconfig/pubvendors";
// This is kBase with the query that GDPRValidation appends. It ends in the default publisher id of
// Check; a test that passes another id needs another URL.
constexpr const char* kUrl =
    "https://consent.quorvin.example/getconfig/pubvendors?es=2&plat=android&v=1.0.5&pubs=pub-123";

// Holds the arguments of one callback. An empty error means that the check got a usable answer.
struct Answer {
    bool isEU = false;
    std::string error;
};

class GDPRValidationTest : public gdpr_tests::GateFixture {
protected:
    /// Runs the check with the advertising manager as host until its callback ran.
    std::vector<Answer> Check(const std::string& publisherId = "pub-123") {
        // Calls are collected in a list so that a repeated callback shows up as a second entry.
        // The callback refers to this local list, so the function must not return before it has
        // run.
        std::vector<Answer> answers;
        GDPRValidation::GDPRStatusCheck(Quorvin::SDK::AdManager::Instance(), publisherId,
                                        [&](bool isEU, const std::string& error) { answers.push_back({isEU, error}); });
        StepUntil([&] {
            eng::Services::WaitIdle();
            return !answers.empty();
        });
        // Gives a wrongly repeated callback time to arrive before the answers are counted.
        Settle();
        return answers;
    }
};

TEST_F(GDPRValidationTest, AsksTheEndpointWithThePublisherIdAndA30SecondLimit) {
    GDPRValidation::SetBaseUrl(kBase);
    http->Respond(kUrl, 200, R"({"is_request_in_eea_or_unknown": true})");
    const std::vector<Answer> answers = Check();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].isEU);
    EXPECT_EQ(answers[0].error, "");
    // The advertising manager ran its own check on creation, before the endpoint was configured.
    std::vector<eng::FakeHttpClient::Request> requests;
    for (const auto& request : http->Requests())
        if (request.url.rfind("https://", 0) == 0) requests.push_back(request);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].url, kUrl);
    EXPECT_EQ(requests[0].timeoutSeconds, 30.0);
}

// Holds a scripted reply and its expected result. The test checks only whether an error text is
// present, not how it is worded.
struct BodyCase {
    const char* name;
    long status;
    std::string body;
    bool isEU;
    bool hasError;
};

class GDPRAnswerTest : public GDPRValidationTest, public testing::WithParamInterface<BodyCase> {};

TEST_P(GDPRAnswerTest, EveryOutcomeReachesTheCallbackOnce) {
    const BodyCase& c = GetParam();
    GDPRValidation::SetBaseUrl(kBase);
    http->Respond(kUrl, c.status, c.body);
    const std::vector<Answer> answers = Check();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].isEU, c.isEU);
    EXPECT_EQ(!answers[0].error.empty(), c.hasError) << answers[0].error;
}

// Any JSON object is accepted as an answer: a missing field reads as false, and so does the string
// "yes", since only a real boolean counts. Text that is not JSON, an empty body or an array gives
// an error. The 503 row has a body that says true, but the status makes it an error and the flag
// stays false.
INSTANTIATE_TEST_SUITE_P(Bodies, GDPRAnswerTest,
                         testing::Values(BodyCase{"InEEA", 200, R"({"is_request_in_eea_or_unknown": true})", true, false},
                                         BodyCase{"OutsideEEA", 200, R"({"is_request_in_eea_or_unknown": false})", false, false},
                                         BodyCase{"MissingFieldReadsFalse", 200, "{}", false, false},
                                         BodyCase{"NonBoolFieldReadsFalse", 200, R"({"is_request_in_eea_or_unknown": "yes"})",
                                                  false, false},
                                         BodyCase{"NotJson", 200, "not json", false, true},
                                         BodyCase{"EmptyBody", 200, "", false, true},
                                         BodyCase{"NotAnObject", 200, "[true]", false, true},
                                         BodyCase{"HttpError", 503, R"({"is_request_in_eea_or_unknown": true})", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GDPRValidationTest, NetworkErrorIsReportedWithItsText) {
    // Set before the request starts, because the final check looks for a line that is logged while
    // it runs.
    eng::Log::SetLevel(eng::LogLevel::Info);
    GDPRValidation::SetBaseUrl(kBase);
    // The client's error text must reach the callback unchanged, and the log with a prefix.
    http->Fail(kUrl, "Operation timed out after 30000 milliseconds");
    const std::vector<Answer> answers = Check();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].isEU);
    EXPECT_EQ(answers[0].error, "Operation timed out after 30000 milliseconds");
    EXPECT_TRUE(eng::Log::Contains("GDPR Error While Sending: Operation timed out after 30000 milliseconds"));
}

TEST_F(GDPRValidationTest, WithoutAConfiguredEndpointTheCheckFails) {
    EXPECT_EQ(GDPRValidation::baseUrl(), "");
    // With an empty base, the URL consists of the query alone, which no client can send as it
    // stands.
    EXPECT_EQ(GDPRValidation::RequestUrl("pub-1"), "?es=2&plat=android&v=1.0.5&pubs=pub-1");
    eng::Services::InstallHttp(nullptr);  // the desktop client
    const std::vector<Answer> answers = Check("pub-1");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].isEU);
    // The wording comes from the client in use, so the test asks only for some text.
    EXPECT_FALSE(answers[0].error.empty());
}

}  // namespace

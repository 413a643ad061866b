/*
 * Checks how consent requests are answered without a network: the HTTP client gives URLs of one
 * host a reply made locally, whose body says if the user counts as being in the EEA. Some tests go
 * through the client as a caller would, others call Handles, Answer and InEEA directly. The flag
 * comes from an explicit setting first, then from a key in the remote configuration source, and is
 * false when neither gives a usable value.
 */
#include "platform/services/consent/DesktopConsentEndpoint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/http/DesktopHttpClient.h"
#include "platform/services/files/TextFile.h"
#include "tests/platform/services/ServiceTest.h"

using eng::DesktopConsentEndpoint;
using DesktopConsentEndpointTest = services_test::ServiceTest;

namespace {

// Built while globals are initialised, so BaseUrl must not depend on a global of another source
// file that may not be ready yet.
const std::string kRequest = DesktopConsentEndpoint::BaseUrl() + "?es=2&plat=android&v=1.0.5&pubs=pub-1";

}  // namespace

TEST_F(DesktopConsentEndpointTest, FirstStepsTheDesktopIsNotInTheEEA) {
    eng::DesktopHttpClient http;
    auto request = http.Get(kRequest, 30.0);
    ASSERT_TRUE(request->Wait());
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Body(), R"({"is_request_in_eea_or_unknown":false})");
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
}

TEST_F(DesktopConsentEndpointTest, OnlyTheStandInHostIsAnsweredLocally) {
    struct Case {
        const char* url;
        bool handled;
    };
    // The host has to match as a whole, under http or https and with or without a port. A longer
    // name that begins with it, or a path that contains it, does not count.
    const std::vector<Case> cases = {
        {"https://consent.quorvin.invalid/getconfig/pubvendors?es=2", true},
        {"http://consent.quorvin.invalid/getconfig/pubvendors", true},
        {"https://consent.quorvin.invalid:443/getconfig/pubvendors", true},
        {"https://consent.quorvin.invalid", true},
        {"https://consent.quorvin.invalid.example/getconfig/pubvendors", false},
        {"https://example.test/consent.quorvin.invalid/", false},
        {"ftp://consent.quorvin.invalid/getconfig/pubvendors", false},
        {"?es=2&plat=android", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(DesktopConsentEndpoint::Handles(c.url), c.handled);
    }
    // Handles looks at the host alone, so a path that is not served still gets a local reply, an
    // HTTP 404 error.
    EXPECT_EQ(DesktopConsentEndpoint::Answer("https://consent.quorvin.invalid/other?x=1", false).error, "HTTP 404");
    EXPECT_EQ(DesktopConsentEndpoint::Answer("https://consent.quorvin.invalid:443/getconfig/pubvendors", true).body,
              R"({"is_request_in_eea_or_unknown":true})");
}

TEST_F(DesktopConsentEndpointTest, TheOptionOrTheRemoteConfigurationPlacesTheDesktopInTheEEA) {
    const std::string source = dir + "/remote.json";
    struct Case {
        const char* name;
        std::optional<bool> setting;
        const char* remote;  // the source's text, nullptr: no source file
        bool inEEA;
    };
    // An option holding false differs from an empty one: with false set and true in the source the
    // result is false, while with no option the same source gives true.
    const std::vector<Case> cases = {
        {"nothing set", std::nullopt, nullptr, false},
        {"remote true", std::nullopt, R"({"DesktopRequestInEEA": true})", true},
        {"remote text true", std::nullopt, R"({"DesktopRequestInEEA": "true"})", true},
        {"remote false", std::nullopt, R"({"DesktopRequestInEEA": false})", false},
        {"remote unreadable value", std::nullopt, R"({"DesktopRequestInEEA": "perhaps"})", false},
        {"remote not JSON", std::nullopt, "not json", false},
        {"option wins over remote", false, R"({"DesktopRequestInEEA": true})", false},
        {"option alone", true, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file would outlive the pass, and a later case without a source would then read the
        // text of the one before.
        std::filesystem::remove(source);
        if (c.remote) {
            ASSERT_TRUE(eng::TextFile::WriteAtomically(source, c.remote));
        }
        EXPECT_EQ(DesktopConsentEndpoint::InEEA(c.setting, source, 5.0), c.inEEA);

        // The same case once more through the settings and the client, to show that a real request
        // reaches the same answer as the direct call.
        eng::Services::Settings().remoteConfigSource = source;
        eng::Services::Settings().requestInEEA = c.setting;
        eng::DesktopHttpClient http;
        auto request = http.Get(kRequest, 30.0);
        ASSERT_TRUE(request->Wait());
        EXPECT_EQ(request->Body(), std::string(R"({"is_request_in_eea_or_unknown":)") + (c.inEEA ? "true}" : "false}"));
    }
}

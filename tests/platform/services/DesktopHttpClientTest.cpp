/*
 * Exercises the HTTP client against a local server whose answer or silence each test chooses. Get
 * hands back a request while the work goes on in the background, and error, status and body are
 * read once the request is done. The failures tried here are reported as text in Error, not as
 * exceptions.
 */
#include "platform/services/http/DesktopHttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "tests/platform/services/LocalHttpServer.h"
#include "tests/platform/services/ServiceTest.h"

using eng::DesktopHttpClient;
using services_test::LocalHttpServer;
using DesktopHttpClientTest = services_test::ServiceTest;

TEST_F(DesktopHttpClientTest, FirstStepsGetIsPolledUntilDone) {
    LocalHttpServer server;
    server.SetAnswer(200, R"({"is_request_in_eea_or_unknown": true})");
    DesktopHttpClient http;
    auto request = http.Get(server.Url("/getconfig/pubvendors?es=2&plat=android"), 30.0);
    ASSERT_TRUE(request->Wait());
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Body(), R"({"is_request_in_eea_or_unknown": true})");
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
}

TEST_F(DesktopHttpClientTest, UnreachablePortFailsCleanly) {
    DesktopHttpClient http;
    // Nothing listens on this port, so the connection fails before any reply: the status stays 0
    // and the body empty.
    auto request = http.Get("http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + "/", 30.0);
    ASSERT_TRUE(request->Wait());
    EXPECT_FALSE(request->Error().empty());
    EXPECT_EQ(request->StatusCode(), 0);
    EXPECT_EQ(request->Body(), "");
}

TEST_F(DesktopHttpClientTest, HttpErrorStatusIsAnErrorWithTheBodyKept) {
    LocalHttpServer server;
    server.SetAnswer(404, "missing");
    DesktopHttpClient http;
    auto request = http.Get(server.Url("/x"), 30.0);
    ASSERT_TRUE(request->Wait());
    // A 404 is a complete reply, so status and body are kept beside the error text.
    EXPECT_EQ(request->Error(), "HTTP 404");
    EXPECT_EQ(request->StatusCode(), 404);
    EXPECT_EQ(request->Body(), "missing");
}

TEST_F(DesktopHttpClientTest, SilentServerEndsWithATimeOut) {
    LocalHttpServer server;
    server.SetSilent(true);
    DesktopHttpClient http;
    auto request = http.Get(server.Url("/slow"), 0.2);
    ASSERT_TRUE(request->Wait());
    // The first letter is left out so that both "Timed out" and "timed out" match.
    EXPECT_NE(request->Error().find("imed out"), std::string::npos) << request->Error();
}

TEST_F(DesktopHttpClientTest, NonHttpUrlIsRefused) {
    DesktopHttpClient http;
    auto request = http.Get("file:///etc/passwd", 1.0);
    ASSERT_TRUE(request->Wait());
    EXPECT_NE(request->Error().find("Unsupported URL"), std::string::npos);
}

TEST_F(DesktopHttpClientTest, DestructionAbortsARequestInFlight) {
    LocalHttpServer server;
    server.SetSilent(true);
    auto http = std::make_unique<DesktopHttpClient>();
    // With a limit of 600 seconds only the destructor can end this request in time. IsDone is
    // asked without a Wait, so the request must be finished before the destructor returns, and it
    // stays readable after its client is gone.
    auto request = http->Get(server.Url("/slow"), 600.0);
    http.reset();
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Error().empty());
}

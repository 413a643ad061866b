// The fakes of the smaller services: each scripts its outcomes and records its calls.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "support/fakes/FakeAnalytics.h"
#include "support/fakes/FakeAttribution.h"
#include "support/fakes/FakeCrashReports.h"
#include "support/fakes/FakeDevice.h"
#include "support/fakes/FakeHttpClient.h"
#include "support/fakes/FakeNotifications.h"
#include "support/fakes/FakeReview.h"
#include "tests/platform/services/ServiceTest.h"

using namespace eng;
using FakeServicesTest = services_test::ServiceTest;

TEST_F(FakeServicesTest, AnalyticsDependencyCheckIsScripted) {
    FakeAnalytics analytics;
    EXPECT_EQ(analytics.CheckAndFixDependenciesAsync().Result(), DependencyStatus::Available);
    analytics.SetDependencyStatus(DependencyStatus::UnavailableMissing);
    EXPECT_EQ(analytics.CheckAndFixDependenciesAsync().Result(), DependencyStatus::UnavailableMissing);
    // A fault takes the place of the scripted status: the task ends Faulted with this text,
    // although UnavailableMissing is still set.
    analytics.SetDependencyCheckFault("play services");
    auto faulted = analytics.CheckAndFixDependenciesAsync();
    EXPECT_EQ(faulted.Status(), TaskStatus::Faulted);
    EXPECT_EQ(faulted.Error(), "play services");
    // The faulted check counts too: one by default, one unavailable and one faulted make 3.
    EXPECT_EQ(analytics.DependencyChecks(), 3);
}

TEST_F(FakeServicesTest, AnalyticsRecordsWhatABackendWouldReceive) {
    FakeAnalytics analytics;
    analytics.LogEvent("AppInit", {{"version", std::string("1.0")}, {"startupTime", 2.5}});
    analytics.SetUserProperty(AnalyticsService::kUserPropertyAllowAdPersonalizationSignals, "true");
    analytics.SetAnalyticsCollectionEnabled(false);
    // Logged after collection was switched off, so it must be missing from the recorded names,
    // while the event logged before it stays.
    analytics.LogEvent("Dropped");
    ASSERT_EQ(analytics.EventNames(), (std::vector<std::string>{"AppInit"}));
    // Parameters keep the order they were passed in, so index 1 is startupTime.
    EXPECT_EQ(analytics.Events()[0].parameters[1].name, "startupTime");
    // std::get throws when the variant holds another type, so this also proves the number was kept
    // as a double and not turned into text.
    EXPECT_EQ(std::get<double>(analytics.Events()[0].parameters[1].value), 2.5);
    // Looked up by the literal name on purpose: the check ties the constant used above to the
    // exact property string.
    EXPECT_EQ(analytics.UserProperty("allow_personalized_ads"), "true");
    EXPECT_FALSE(analytics.CollectionEnabled());
}

TEST_F(FakeServicesTest, CrashReportsRecordAndCanThrow) {
    FakeCrashReports crash;
    crash.Log("Init tracking manager");
    crash.RecordException("outer", "inner");
    EXPECT_EQ(crash.Breadcrumbs(), (std::vector<std::string>{"Init tracking manager"}));
    EXPECT_EQ(crash.Exceptions()[0].innerMessage, "inner");
    // From here both kinds of call throw, which lets a test check that its caller survives a
    // broken crash service.
    crash.SetFailure("crash service down");
    EXPECT_THROW(crash.Log("x"), std::runtime_error);
    EXPECT_THROW(crash.RecordException("x"), std::runtime_error);
}

TEST_F(FakeServicesTest, AttributionRecordsCallsAndCanBeStoppedOrFail) {
    FakeAttribution af;
    af.InitSDK("key", "id");
    // The currency is set before the event because the fake stamps each recorded event with the
    // currency in force, EUR here.
    af.SetCurrencyCode("EUR");
    af.SendEvent("ad_revenue", {{"af_revenue", "0.01230"}});
    af.SetSharingFilterForPartners({"partner"});
    af.SetDisableAdvertisingIdentifiers(true);
    af.RecordCrossPromoteImpression("app", "camp", {});
    af.AttributeAndOpenStore("app", "camp", {{"af_ad", "1"}});
    ASSERT_EQ(af.Events().size(), 1u);
    EXPECT_EQ(af.Events()[0].currency, "EUR");
    EXPECT_EQ(af.SharingFilter(), (std::vector<std::string>{"partner"}));
    EXPECT_EQ(af.AdvertisingIdentifiersDisabled(), true);
    EXPECT_EQ(af.Impressions().size(), 1u);
    // Store parameters are kept as an ordered list of pairs, so second is the value "1" of af_ad.
    EXPECT_EQ(af.StoreRedirects()[0].parameters[0].second, "1");
    EXPECT_FALSE(af.IsSDKStopped());
    // Stopped is a plain state that is read back, unlike the failure set below, which makes calls
    // throw.
    af.SetStopped(true);
    EXPECT_TRUE(af.IsSDKStopped());
    af.SetFailure("sdk error");
    EXPECT_THROW(af.SendEvent("x", {}), std::runtime_error);
    EXPECT_THROW(af.AttributeAndOpenStore("a", "b", {}), std::runtime_error);
}

TEST_F(FakeServicesTest, HttpAnswersAsScripted) {
    // Answers are scripted per URL, and an operation reports its outcome through Error: empty for
    // success, otherwise the reason. A status such as 404 is turned into an error text, while a
    // transport failure passes its own text through.
    FakeHttpClient http;
    http.Respond("https://consent.example/getconfig/pubvendors", 200, R"({"is_request_in_eea_or_unknown":false})");
    http.Respond("https://x.example/404", 404, "");
    http.Fail("https://x.example/down", "Couldn't connect");
    auto ok = http.Get("https://consent.example/getconfig/pubvendors", 30);
    EXPECT_TRUE(ok->IsDone());
    EXPECT_EQ(ok->Error(), "");
    EXPECT_EQ(ok->Body(), R"({"is_request_in_eea_or_unknown":false})");
    EXPECT_EQ(http.Get("https://x.example/404", 30)->Error(), "HTTP 404");
    EXPECT_EQ(http.Get("https://x.example/down", 30)->Error(), "Couldn't connect");
    // A URL with no script still finishes, with an error. A mistyped address in a test therefore
    // shows up as a failed request and not as a wait.
    EXPECT_NE(http.Get("https://unscripted.example", 30)->Error(), "");
    EXPECT_EQ(http.Requests()[0].timeoutSeconds, 30);

    http.Callbacks().SetMode(CallbackMode::Held);
    // Even a request that ends in an HTTP error waits in held mode, so a test can look at the
    // caller while the request is in flight.
    auto held = http.Get("https://x.example/404", 30);
    EXPECT_FALSE(held->IsDone());
    http.Callbacks().ReleaseHeld();
    EXPECT_TRUE(held->IsDone());
}

TEST_F(FakeServicesTest, NotificationsScriptPermissionFailuresAndTheOpenedNotification) {
    FakeNotifications n;
    n.RegisterChannel({"ZYQ", "Tarvel Notifications", "Tarvel Notifications"});
    n.Callbacks().SetMode(CallbackMode::Held);
    n.SetPermissionAnswer(NotificationPermission::Denied);
    auto request = n.RequestPermission();
    // The answer is already scripted as Denied, but until the held callback is released the
    // permission reads RequestPending. The release then settles both the task and the stored
    // permission.
    EXPECT_EQ(n.Permission(), NotificationPermission::RequestPending);
    n.Callbacks().ReleaseHeld();
    EXPECT_EQ(request.Result(), NotificationPermission::Denied);
    EXPECT_EQ(n.Permission(), NotificationPermission::Denied);

    LocalNotification note;
    note.title = "t";
    int id = n.Schedule(note, "ZYQ");
    // Uses at, which throws on an empty list, so a notification that was not recorded fails the
    // test instead of reading past the end.
    EXPECT_EQ(n.ScheduledList().at(0).id, id);
    n.CancelAll();
    EXPECT_TRUE(n.ScheduledList().empty());
    // The failure covers cancelling as well as scheduling. The list was emptied first, since
    // CancelAll throws from here on.
    n.SetFailure("boom");
    EXPECT_THROW(n.Schedule({}, "ZYQ"), std::runtime_error);
    EXPECT_THROW(n.CancelAll(), std::runtime_error);

    EXPECT_FALSE(n.LastOpenedNotification());
    OpenedNotification opened;
    opened.id = 7;
    // The intent data is deliberately not valid JSON: the fake hands it over unchanged, so code
    // that parses it can be tested with bad input.
    opened.notification.intentData = "not json";
    n.SetOpenedNotification(opened);
    EXPECT_EQ(n.LastOpenedNotification()->notification.intentData, "not json");
}

TEST_F(FakeServicesTest, ReviewFlowFailsWhereScripted) {
    FakeReview review;
    EXPECT_EQ(review.RequestReviewFlow().Status(), TaskStatus::Completed);
    EXPECT_EQ(review.LaunchReviewFlow({}).Status(), TaskStatus::Completed);
    review.SetRequestError("no play store");
    EXPECT_EQ(review.RequestReviewFlow().Error(), "no play store");
    // Request and launch errors are set independently. Clearing this one leaves the launch error
    // below as the one fault in place.
    review.SetRequestError(std::nullopt);
    review.SetLaunchError("launch failed");
    EXPECT_EQ(review.LaunchReviewFlow({}).Status(), TaskStatus::Faulted);
    // Failed calls are counted like successful ones: one of each makes 2 for requests and 2 for
    // launches.
    EXPECT_EQ(review.Requests(), 2);
    EXPECT_EQ(review.Launches(), 2);
}

TEST_F(FakeServicesTest, DeviceFactsAndThermalReports) {
    FakeDevice device;
    // 4LL << 30 is 4294967296 bytes. The LL suffix matters, as the value does not fit in a 32-bit
    // int.
    device.SetTotalMemoryBytes(4LL << 30);
    device.SetReachability(InternetReachability::NotReachable);
    device.SetInstalledPackages({"com.quorvin.other"});
    EXPECT_EQ(device.TotalMemoryBytes(), 4LL << 30);
    EXPECT_EQ(device.Reachability(), InternetReachability::NotReachable);
    EXPECT_TRUE(device.IsPackageInstalled("com.quorvin.other"));

    // Without thermal support the listener is refused and the returned subscription is inactive,
    // which is how a caller learns that no reports will come.
    EXPECT_FALSE(device.AddThermalStatusListener([](int) {}).IsActive());
    device.SetThermalSupported(true);
    int last = -1;
    // Declared before it is assigned because the listener captures it by reference and resets it
    // from inside its own call.
    Subscription sub;
    sub = device.AddThermalStatusListener([&](int s) {
        last = s;
        sub.Reset();  // a listener may end its own subscription
    });
    device.ReportThermalStatus(4);
    EXPECT_EQ(last, 4);
    // The listener removed itself during the first report, so the count is 0 and the second
    // report, 1, leaves last at 4.
    EXPECT_EQ(device.ThermalListenerCount(), 0);
    device.ReportThermalStatus(1);
    EXPECT_EQ(last, 4);
}

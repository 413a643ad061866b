#pragma once
// The vendor SDK stand-ins in use. Each accessor returns the installed implementation, creating
// the desktop one on first use; tests install fakes. Accessors, Install* and Reset belong to the
// main thread; code running on an SDK thread must not reach the registry.
#include <memory>

#include "platform/services/analytics/AnalyticsService.h"
#include "platform/services/attribution/AttributionClient.h"
#include "platform/services/browser/BrowserService.h"
#include "platform/services/consent/ConsentService.h"
#include "platform/services/crash/CrashReportService.h"
#include "platform/services/device/DeviceService.h"
#include "platform/services/haptics/HapticsService.h"
#include "platform/services/http/HttpClient.h"
#include "platform/services/notifications/NotificationService.h"
#include "platform/services/remoteconfig/RemoteConfigService.h"
#include "platform/services/review/ReviewService.h"
#include "platform/services/registry/ServiceSettings.h"

namespace eng {

class Services {
public:
    static AnalyticsService& Analytics();
    static RemoteConfigService& RemoteConfig();
    static CrashReportService& CrashReports();
    static AttributionClient& Attribution();
    static ConsentService& Consent();
    static HttpClient& Http();
    static BrowserService& Browser();
    static NotificationService& Notifications();
    static ReviewService& Review();
    static HapticsService& Haptics();
    static DeviceService& Device();

    /// Replaces an implementation (a null pointer restores the desktop one at the next use).
    /// The previous one is destroyed: its pending callbacks are dropped.
    static void InstallAnalytics(std::unique_ptr<AnalyticsService> service);
    static void InstallRemoteConfig(std::unique_ptr<RemoteConfigService> service);
    static void InstallCrashReports(std::unique_ptr<CrashReportService> service);
    static void InstallAttribution(std::unique_ptr<AttributionClient> service);
    static void InstallConsent(std::unique_ptr<ConsentService> service);
    static void InstallHttp(std::unique_ptr<HttpClient> service);
    static void InstallBrowser(std::unique_ptr<BrowserService> service);
    static void InstallNotifications(std::unique_ptr<NotificationService> service);
    static void InstallReview(std::unique_ptr<ReviewService> service);
    static void InstallHaptics(std::unique_ptr<HapticsService> service);
    static void InstallDevice(std::unique_ptr<DeviceService> service);

    /// The settings the desktop implementations read (filled by the runner).
    static ServiceSettings& Settings();
    /// Waits until every callback of every created implementation has run (tests).
    static void WaitIdle();
    /// Destroys every implementation (desktop ones come back at the next use) and restores the
    /// default settings.
    static void Reset();
};

}  // namespace eng

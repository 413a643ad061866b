/*
 * Owns the process's service implementations in one slot per interface, where a null slot means
 * none has been created or installed yet. An accessor fills a null slot with the desktop class and
 * returns a reference to what the slot holds, while an install swaps the slot's content. WaitIdle
 * and Reset go through the same slots directly, so neither of them creates a service. The static
 * at the end hands Reset to StaticReset, which returns both slots and settings to their defaults.
 * Slot access takes no lock.
 */
#include "platform/services/registry/Services.h"
#include "platform/engine/core/StaticReset.h"

#include "platform/services/analytics/DesktopAnalytics.h"
#include "platform/services/attribution/DesktopAttribution.h"
#include "platform/services/browser/DesktopBrowser.h"
#include "platform/services/consent/DesktopConsent.h"
#include "platform/services/crash/DesktopCrashReports.h"
#include "platform/services/device/DesktopDevice.h"
#include "platform/services/haptics/DesktopHaptics.h"
#include "platform/services/http/DesktopHttpClient.h"
#include "platform/services/notifications/DesktopNotifications.h"
#include "platform/services/remoteconfig/DesktopRemoteConfig.h"
#include "platform/services/review/DesktopReview.h"

namespace eng {
namespace {

// Sole owner of each implementation. At process exit the members are destroyed in reverse order of
// declaration, device first and analytics last, whereas Reset clears them from the top down.
struct Registry {
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<RemoteConfigService> remoteConfig;
    std::unique_ptr<CrashReportService> crashReports;
    std::unique_ptr<AttributionClient> attribution;
    std::unique_ptr<ConsentService> consent;
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<BrowserService> browser;
    std::unique_ptr<NotificationService> notifications;
    std::unique_ptr<ReviewService> review;
    std::unique_ptr<HapticsService> haptics;
    std::unique_ptr<DeviceService> device;
};

// A function-local static is constructed on the first call, so an accessor also works when another
// file's static initializer calls it before main. C++ makes that construction thread-safe, but not
// the later reads and writes of the slots.
Registry& R() {
    // Set once at launch: the device's services, one per process like the platform they stand for.
    static Registry r;
    return r;
}

// Desktop is named by the caller and Interface is deduced from the slot:
// Get<DesktopHttpClient>(R().http) yields an HttpClient&. The reference stays valid only until
// that slot is replaced or reset, so fetch it again instead of storing it across an install.
template <class Desktop, class Interface>
Interface& Get(std::unique_ptr<Interface>& slot) {
    if (!slot) slot = std::make_unique<Desktop>();
    return *slot;
}

// Swaps in the new service before the old one is destroyed. If the old destructor leads to code
// that calls the matching accessor, that code finds the new service, or a fresh desktop one when
// null was installed, and not the object being torn down.
template <class Interface>
void Replace(std::unique_ptr<Interface>& slot, std::unique_ptr<Interface> service) {
    std::unique_ptr<Interface> old = std::move(slot);
    slot = std::move(service);
    old.reset();
}

// Skips a null slot: a service that was never used has nothing to wait for, and going through Get
// would create it.
template <class Interface>
void WaitFor(const std::unique_ptr<Interface>& slot) {
    if (slot) slot->WaitIdle();
}

}  // namespace

AnalyticsService& Services::Analytics() { return Get<DesktopAnalytics>(R().analytics); }
RemoteConfigService& Services::RemoteConfig() { return Get<DesktopRemoteConfig>(R().remoteConfig); }
CrashReportService& Services::CrashReports() { return Get<DesktopCrashReports>(R().crashReports); }
AttributionClient& Services::Attribution() { return Get<DesktopAttribution>(R().attribution); }
ConsentService& Services::Consent() { return Get<DesktopConsent>(R().consent); }
HttpClient& Services::Http() { return Get<DesktopHttpClient>(R().http); }
BrowserService& Services::Browser() { return Get<DesktopBrowser>(R().browser); }
NotificationService& Services::Notifications() { return Get<DesktopNotifications>(R().notifications); }
ReviewService& Services::Review() { return Get<DesktopReview>(R().review); }
HapticsService& Services::Haptics() { return Get<DesktopHaptics>(R().haptics); }
DeviceService& Services::Device() { return Get<DesktopDevice>(R().device); }

// Each install takes ownership of its argument. The old service is gone when the call returns, so
// a reference taken earlier from the accessor must not be used afterwards.
void Services::InstallAnalytics(std::unique_ptr<AnalyticsService> s) { Replace(R().analytics, std::move(s)); }
void Services::InstallRemoteConfig(std::unique_ptr<RemoteConfigService> s) { Replace(R().remoteConfig, std::move(s)); }
void Services::InstallCrashReports(std::unique_ptr<CrashReportService> s) { Replace(R().crashReports, std::move(s)); }
void Services::InstallAttribution(std::unique_ptr<AttributionClient> s) { Replace(R().attribution, std::move(s)); }
void Services::InstallConsent(std::unique_ptr<ConsentService> s) { Replace(R().consent, std::move(s)); }
void Services::InstallHttp(std::unique_ptr<HttpClient> s) { Replace(R().http, std::move(s)); }
void Services::InstallBrowser(std::unique_ptr<BrowserService> s) { Replace(R().browser, std::move(s)); }
void Services::InstallNotifications(std::unique_ptr<NotificationService> s) {
    Replace(R().notifications, std::move(s));
}
void Services::InstallReview(std::unique_ptr<ReviewService> s) { Replace(R().review, std::move(s)); }
void Services::InstallHaptics(std::unique_ptr<HapticsService> s) { Replace(R().haptics, std::move(s)); }
void Services::InstallDevice(std::unique_ptr<DeviceService> s) { Replace(R().device, std::move(s)); }

ServiceSettings& Services::Settings() { return ServiceSettings::Current(); }

// Blocks on one service at a time, in the order of the registry's members. A service added to
// Registry needs a line here and in Reset as well.
void Services::WaitIdle() {
    Registry& r = R();
    WaitFor(r.analytics);
    WaitFor(r.remoteConfig);
    WaitFor(r.crashReports);
    WaitFor(r.attribution);
    WaitFor(r.consent);
    WaitFor(r.http);
    WaitFor(r.browser);
    WaitFor(r.notifications);
    WaitFor(r.review);
    WaitFor(r.haptics);
    WaitFor(r.device);
}

// The empty braces convert to a null unique_ptr, which leaves the slot ready for lazy creation.
void Services::Reset() {
    Registry& r = R();
    Replace(r.analytics, {});
    Replace(r.remoteConfig, {});
    Replace(r.crashReports, {});
    Replace(r.attribution, {});
    Replace(r.consent, {});
    Replace(r.http, {});
    Replace(r.browser, {});
    Replace(r.notifications, {});
    Replace(r.review, {});
    Replace(r.haptics, {});
    Replace(r.device, {});
    // Done after the services are destroyed, so none of the old ones sees the options change under
    // it. The object is assigned in place, so references from Settings() stay valid and show the
    // defaults.
    ServiceSettings::Current() = ServiceSettings{};
}

}  // namespace eng

// Tests install fakes and settings, which the process keeps: back to the stand-ins between tests.
static const eng::StaticReset kStaticReset(&eng::Services::Reset, eng::StaticReset::Platform);

#include "platform/services/admediation/AdMediationSdk.h"
#include "platform/engine/core/StaticReset.h"
#include "platform/services/admediation/DesktopAdMediation.h"

namespace eng {

std::shared_ptr<AdMediationSdk>& AdMediationSdks::Slot() {
    // Set once at launch: the device's advert SDK, one per process like the native SDK it stands for.
    static std::shared_ptr<AdMediationSdk> sdk;
    return sdk;
}

AdMediationSdk& AdMediationSdks::Get() {
    auto& sdk = Slot();
    if (!sdk) sdk = std::make_shared<DesktopAdMediation>();
    return *sdk;
}

void AdMediationSdks::Install(std::shared_ptr<AdMediationSdk> sdk) { Slot() = std::move(sdk); }

void AdMediationSdks::Reset() { Slot().reset(); }

}  // namespace eng

// Tests install fakes, which the process keeps: back to the stand-in between tests.
static const eng::StaticReset kStaticReset(&eng::AdMediationSdks::Reset, eng::StaticReset::Platform);

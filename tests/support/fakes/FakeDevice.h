#pragma once
// Test device: every fact is settable. Thermal status is unsupported until SetThermalSupported;
// ReportThermalStatus calls the listeners through Callbacks().
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/services/async/CallbackRunner.h"
#include "platform/services/device/DeviceService.h"

namespace eng {

class FakeDevice final : public DeviceService {
public:
    FakeDevice();

    std::string UniqueIdentifier() override;
    std::string Model() override;
    int64_t TotalMemoryBytes() override;
    int64_t UsedMemoryBytes() override;
    int BuildSdkLevel() override;
    InternetReachability Reachability() override;
    bool HasThermalStatus() override;
    Subscription AddThermalStatusListener(ThermalListener listener) override;
    bool IsPackageInstalled(std::string_view packageId) override;
    std::string ClipboardText() override;
    void SetClipboardText(std::string_view text) override;
    void WaitIdle() override { callbacks_.WaitIdle(); }

    void SetUniqueIdentifier(std::string id);
    void SetModel(std::string model);
    void SetTotalMemoryBytes(int64_t bytes);
    void SetUsedMemoryBytes(int64_t bytes);
    void SetBuildSdkLevel(int level);
    void SetReachability(InternetReachability reachability);
    void SetThermalSupported(bool supported);
    /// A device with thermal status that refuses the listener (registration fails).
    void SetThermalListenerRefused(bool refused);
    /// Reports a thermal status to every listener.
    void ReportThermalStatus(int status);
    void SetInstalledPackages(std::set<std::string> packages);
    /// How answers are delivered (Immediate by default).
    CallbackRunner& Callbacks() { return callbacks_; }

    int ThermalListenerCount() const;

private:
    struct Listeners {
        std::recursive_mutex mutex;  // a listener may end its own subscription
        std::map<uint64_t, ThermalListener> byId;
        uint64_t lastId = 0;
    };

    mutable std::mutex mutex_;
    std::string id_ = "fake-device-id";
    std::string model_ = "FakeDevice";
    int64_t totalMemory_ = 8LL * 1024 * 1024 * 1024;
    int64_t usedMemory_ = 256LL * 1024 * 1024;
    int sdkLevel_ = 34;
    InternetReachability reachability_ = InternetReachability::ReachableViaLocalAreaNetwork;
    bool thermalSupported_ = false;
    bool thermalListenerRefused_ = false;
    std::set<std::string> packages_;
    std::string clipboard_;
    std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
    CallbackRunner callbacks_;
};

}  // namespace eng

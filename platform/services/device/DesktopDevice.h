#pragma once
// Desktop device facts: a unique id generated once and kept in "device-id" in the data folder,
// model "Desktop", memory from /proc, the build level and reachability of ServiceSettings, no
// installed packages, an in-memory clipboard. Thermal status is unsupported until
// SetThermalStatus is called; listeners then hear each status on a background thread.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/services/device/DeviceService.h"
#include "platform/services/async/Worker.h"

namespace eng {

class DesktopDevice final : public DeviceService {
public:
    static constexpr const char* kIdFileName = "device-id";

    DesktopDevice();

    std::string UniqueIdentifier() override;
    std::string Model() override { return "Desktop"; }
    int64_t TotalMemoryBytes() override;
    int64_t UsedMemoryBytes() override;
    int BuildSdkLevel() override;
    InternetReachability Reachability() override;
    bool HasThermalStatus() override;
    Subscription AddThermalStatusListener(ThermalListener listener) override;
    bool IsPackageInstalled(std::string_view) override { return false; }
    std::string ClipboardText() override;
    void SetClipboardText(std::string_view text) override;
    void WaitIdle() override;

    /// Makes thermal status supported and reports a status to every listener (tests).
    void SetThermalStatus(int status);
    /// MemTotal of a /proc/meminfo text in bytes; 0 when absent or malformed.
    static int64_t ParseMemTotal(const std::string& meminfo);

private:
    struct Listeners {
        std::recursive_mutex mutex;  // a listener may end its own subscription
        std::map<uint64_t, ThermalListener> byId;
        uint64_t lastId = 0;
    };

    std::mutex mutex_;
    std::optional<std::string> id_;
    std::string clipboard_;
    bool thermalSupported_ = false;
    std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
    Worker worker_;
};

}  // namespace eng

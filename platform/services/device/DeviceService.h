#pragma once
// Facts about the device and its platform bridge: identity, model, memory, Android build level,
// internet reachability, the thermal-status listener, installed packages and the clipboard.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/core/Event.h"

namespace eng {

enum class InternetReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

const char* ToString(InternetReachability reachability);

/// Receives Android thermal statuses (0 none ... 6 shutdown), possibly on a platform thread.
using ThermalListener = std::function<void(int status)>;

class DeviceService {
public:
    virtual ~DeviceService() = default;

    /// The device's unique identifier; never empty.
    virtual std::string UniqueIdentifier() = 0;
    /// The device model.
    virtual std::string Model() = 0;
    /// Total memory of the device in bytes; 0 when unknown.
    virtual int64_t TotalMemoryBytes() = 0;
    /// Memory this process uses, in bytes; 0 when unknown.
    virtual int64_t UsedMemoryBytes() = 0;
    /// The Android API level (Build.VERSION.SDK_INT).
    virtual int BuildSdkLevel() = 0;
    /// The device's internet connection.
    virtual InternetReachability Reachability() = 0;
    /// True when the device reports thermal statuses at all (a desktop does not).
    virtual bool HasThermalStatus() = 0;
    /// Registers a thermal-status listener; the subscription is inactive when the device has no
    /// thermal-status support. Keep the subscription while the listener's owner lives.
    [[nodiscard]] virtual Subscription AddThermalStatusListener(ThermalListener listener) = 0;
    /// True when an app with that package id is installed.
    virtual bool IsPackageInstalled(std::string_view packageId) = 0;
    /// The system clipboard's text.
    virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(std::string_view text) = 0;
    /// Blocks until every callback started so far has run (tests).
    virtual void WaitIdle() {}
};

}  // namespace eng

#pragma once
// The bridge to the device's thermal-status listener (Android 10, API level 29, and later).
// The status is written by the platform, possibly on a thread of its own, and read on the main
// thread; it is held atomically and needs no lock. Statuses are Android's PowerManager values:
// 0 none, 1 light, 2 moderate, 3 severe, 4 critical, 5 emergency, 6 shutdown.
#include <atomic>
#include <memory>

#include "platform/engine/core/Event.h"

class AndroidThermal {
public:
    /// The first API level with thermal-status listeners.
    static constexpr int kMinSdkLevel = 29;

    /// Registers with the device. Below API level 29, or on a device without thermal status (a
    /// desktop), it logs so at info level and never reports. A device that refuses the listener or
    /// any other failure logs the warning "AndroidThermal init failed: ..." and throws the failure on.
    AndroidThermal();
    ~AndroidThermal();
    AndroidThermal(const AndroidThermal&) = delete;
    AndroidThermal& operator=(const AndroidThermal&) = delete;

    /// Called by the platform on any thread: when supported, stores the status and logs it.
    void onThermalStatusChanged(int status);
    /// The last reported status; 0 until a change is reported. Any thread.
    int CurrentStatus() const;
    void SetCurrentStatus(int status);
    /// The listener is registered and reports.
    bool supported() const;

private:
    struct Shared {
        std::atomic<int> status{0};
        std::atomic<bool> supported{false};
    };
    static void Report(Shared& shared, int status);

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    eng::Subscription subscription_;
};

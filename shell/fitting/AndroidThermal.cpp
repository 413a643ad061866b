/*
 * Registers for the device's thermal reports and keeps the latest status in a Shared block that
 * both the object and the callback reach. The constructor checks the SDK level, then the device's
 * capability, then registers; each early return leaves supported false and the status 0. Reports
 * from the callback and from onThermalStatusChanged both pass through Report, which drops them
 * while supported is false, whereas SetCurrentStatus stores its value unconditionally.
 */
#include "shell/fitting/AndroidThermal.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "platform/engine/core/Log.h"
#include "platform/services/registry/Services.h"

AndroidThermal::AndroidThermal() {
    try {
        eng::DeviceService& device = eng::Services::Device();
        const int level = device.BuildSdkLevel();
        if (level < kMinSdkLevel) {
            eng::Log::Info("AndroidThermal: Thermal API not available (SDK " + std::to_string(level) + ")");
            return;
        }
        if (!device.HasThermalStatus()) {
            eng::Log::Info("AndroidThermal: this device reports no thermal status; it counts as cool (SDK " +
                           std::to_string(level) + ")");
            return;
        }
        // Supported before registering, so a report that arrives during registration is kept.
        shared_->supported = true;
        // The callback holds a weak pointer, so a report that arrives after the object is gone
        // finds no Shared and does nothing.
        std::weak_ptr<Shared> weak = shared_;
        subscription_ = device.AddThermalStatusListener([weak](int status) {
            if (auto shared = weak.lock()) Report(*shared, status);
        });
        if (!subscription_.IsActive())
            throw std::runtime_error("the device has no thermal status listener (SDK " + std::to_string(level) + ")");
        eng::Log::Info("AndroidThermal: Thermal API supported (SDK " + std::to_string(level) + ")");
    } catch (const std::exception& e) {
        // With supported cleared first, Report ignores a callback that still arrives; the rethrow
        // below leaves the caller without an object.
        shared_->supported = false;
        subscription_.Reset();
        eng::Log::Warning(std::string("AndroidThermal init failed: ") + e.what());
        throw;
    }
}

AndroidThermal::~AndroidThermal() { subscription_.Reset(); }

void AndroidThermal::Report(Shared& shared, int status) {
    if (!shared.supported) return;
    shared.status = status;
    eng::Log::Info("AndroidThermal: Thermal status changed \u2192 " + std::to_string(status));
}

void AndroidThermal::onThermalStatusChanged(int status) { Report(*shared_, status); }

int AndroidThermal::CurrentStatus() const { return shared_->status; }

void AndroidThermal::SetCurrentStatus(int status) { shared_->status = status; }

bool AndroidThermal::supported() const { return shared_->supported; }

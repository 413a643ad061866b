/*
 * Plain device facts are values behind one mutex that a test sets and the code under test reads.
 * Thermal listeners live apart, in a shared block with its own recursive mutex. Subscriptions and
 * queued reports hold that block weakly, so either may outlast the device and then do nothing. A
 * report travels through the callback runner and reaches the listeners registered at the time it
 * is delivered.
 */
#include "support/fakes/FakeDevice.h"

#include <vector>

namespace eng {

FakeDevice::FakeDevice() : callbacks_("FakeDevice") {}

std::string FakeDevice::UniqueIdentifier() {
    std::lock_guard lock(mutex_);
    return id_;
}

std::string FakeDevice::Model() {
    std::lock_guard lock(mutex_);
    return model_;
}

int64_t FakeDevice::TotalMemoryBytes() {
    std::lock_guard lock(mutex_);
    return totalMemory_;
}

int64_t FakeDevice::UsedMemoryBytes() {
    std::lock_guard lock(mutex_);
    return usedMemory_;
}

int FakeDevice::BuildSdkLevel() {
    std::lock_guard lock(mutex_);
    return sdkLevel_;
}

InternetReachability FakeDevice::Reachability() {
    std::lock_guard lock(mutex_);
    return reachability_;
}

bool FakeDevice::HasThermalStatus() {
    std::lock_guard lock(mutex_);
    return thermalSupported_;
}

Subscription FakeDevice::AddThermalStatusListener(ThermalListener listener) {
    {
        std::lock_guard lock(mutex_);
        // Both cases give an empty subscription; a caller tells them apart with
        // HasThermalStatus(), which stays true when the listener is refused.
        if (!thermalSupported_ || thermalListenerRefused_) return {};
    }
    std::lock_guard lock(listeners_->mutex);
    // Ids start at 1 and are not reused, so ending an old subscription cannot remove a newer
    // listener.
    uint64_t id = ++listeners_->lastId;
    listeners_->byId[id] = std::move(listener);
    std::weak_ptr<Listeners> weak = listeners_;
    return Subscription([weak, id] {
        if (auto set = weak.lock()) {
            std::lock_guard l(set->mutex);
            set->byId.erase(id);
        }
    });
}

bool FakeDevice::IsPackageInstalled(std::string_view packageId) {
    std::lock_guard lock(mutex_);
    return packages_.count(std::string(packageId)) > 0;
}

std::string FakeDevice::ClipboardText() {
    std::lock_guard lock(mutex_);
    return clipboard_;
}

void FakeDevice::SetClipboardText(std::string_view text) {
    std::lock_guard lock(mutex_);
    clipboard_ = std::string(text);
}

void FakeDevice::SetUniqueIdentifier(std::string id) {
    std::lock_guard lock(mutex_);
    id_ = std::move(id);
}

void FakeDevice::SetModel(std::string model) {
    std::lock_guard lock(mutex_);
    model_ = std::move(model);
}

void FakeDevice::SetTotalMemoryBytes(int64_t bytes) {
    std::lock_guard lock(mutex_);
    totalMemory_ = bytes;
}

void FakeDevice::SetUsedMemoryBytes(int64_t bytes) {
    std::lock_guard lock(mutex_);
    usedMemory_ = bytes;
}

void FakeDevice::SetBuildSdkLevel(int level) {
    std::lock_guard lock(mutex_);
    sdkLevel_ = level;
}

void FakeDevice::SetReachability(InternetReachability reachability) {
    std::lock_guard lock(mutex_);
    reachability_ = reachability;
}

// Turning support off blocks new listeners but keeps those already registered, and reports still
// reach them.
void FakeDevice::SetThermalSupported(bool supported) {
    std::lock_guard lock(mutex_);
    thermalSupported_ = supported;
}

void FakeDevice::SetThermalListenerRefused(bool refused) {
    std::lock_guard lock(mutex_);
    thermalListenerRefused_ = refused;
}

void FakeDevice::ReportThermalStatus(int status) {
    std::weak_ptr<Listeners> weak = listeners_;
    callbacks_.Run([weak, status] {
        auto set = weak.lock();
        if (!set) return;
        std::lock_guard l(set->mutex);
        // The ids are copied first because a listener may add or remove entries, which could
        // invalidate an iterator over the map. With listeners 1, 2 and 3, if 1 removes 2, the
        // lookup of 2 fails and 3 is still called. One added during the pass waits for the next
        // report.
        std::vector<uint64_t> ids;
        for (auto& [id, fn] : set->byId) ids.push_back(id);
        for (uint64_t id : ids) {
            auto it = set->byId.find(id);
            if (it == set->byId.end()) continue;
            // Called through a copy, because a listener that ends its own subscription destroys
            // the stored function while it is running.
            ThermalListener fn = it->second;
            fn(status);
        }
    });
}

void FakeDevice::SetInstalledPackages(std::set<std::string> packages) {
    std::lock_guard lock(mutex_);
    packages_ = std::move(packages);
}

// Takes the listeners' own mutex, not mutex_, since that is the one guarding the map.
int FakeDevice::ThermalListenerCount() const {
    std::lock_guard lock(listeners_->mutex);
    return static_cast<int>(listeners_->byId.size());
}

}  // namespace eng

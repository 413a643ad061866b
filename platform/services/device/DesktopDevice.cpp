/*
 * Supplies device facts from the data folder, /proc, the settings and memory. mutex_ guards the
 * id, the clipboard and the thermal flag, while the listeners have their own lock in a shared
 * block that subscriptions and queued reports hold weakly. SetThermalStatus turns support on and
 * posts the report to the worker, which calls the listeners registered by the time it runs.
 */
#include "platform/services/device/DesktopDevice.h"

#include <unistd.h>

#include <cctype>
#include <random>
#include <sstream>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/services/registry/ServiceSettings.h"
#include "platform/services/files/TextFile.h"
#include "platform/engine/text/Text.h"

namespace eng {
namespace {


/// A kept id: one line of visible ASCII, at most 128 characters.
bool IsUsableId(const std::string& id) {
    if (id.empty() || id.size() > 128) return false;
    for (unsigned char c : id)
        if (c <= ' ' || c >= 127) return false;
    return true;
}

// Joins four 32-bit random numbers of eight hex digits each into 32 characters, which IsUsableId
// accepts.
std::string NewId() {
    std::random_device rd;
    std::string id;
    for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", static_cast<uint32_t>(rd()));
    return id;
}

}  // namespace

DesktopDevice::DesktopDevice() : worker_("Device") {}

std::string DesktopDevice::UniqueIdentifier() {
    // Held through the file access, so two threads asking first cannot make two different ids.
    std::lock_guard lock(mutex_);
    if (id_) return *id_;
    std::string path = Application::DataFolder() + "/" + kIdFileName;
    if (auto text = TextFile::Read(path)) {
        // The file is written with a line break after the id, which IsUsableId would refuse.
        std::string kept = eng::Text::Trim(*text);
        if (IsUsableId(kept)) {
            id_ = kept;
            return *id_;
        }
        Log::Warningf("Device: {} holds no usable id; making a new one", path);
    }
    // Set before the write, so this object keeps returning the same id from here on.
    id_ = NewId();
    TextFile::WriteAtomically(path, *id_ + "\n");
    return *id_;
}

int64_t DesktopDevice::ParseMemTotal(const std::string& meminfo) {
    std::istringstream in(meminfo);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("MemTotal:", 0) != 0) continue;
        // 9 is the length of "MemTotal:".
        std::istringstream fields(line.substr(9));
        int64_t kb = 0;
        std::string unit;
        if (!(fields >> kb) || kb < 0) return 0;
        fields >> unit;
        // "MemTotal: 16384 kB" gives 16384 * 1024 = 16777216; a unit other than kB gives 0.
        return unit == "kB" || unit.empty() ? kb * 1024 : 0;
    }
    return 0;
}

int64_t DesktopDevice::TotalMemoryBytes() {
    auto text = TextFile::Read("/proc/meminfo");
    return text ? ParseMemTotal(*text) : 0;
}

int64_t DesktopDevice::UsedMemoryBytes() {
    auto text = TextFile::Read("/proc/self/statm");
    if (!text) return 0;
    std::istringstream in(*text);
    int64_t size = 0, resident = 0;
    // The first field is read only to reach the second, the resident size in pages: 2500 pages of
    // 4096 bytes give 10240000.
    if (!(in >> size >> resident)) return 0;
    long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? resident * page : 0;
}

int DesktopDevice::BuildSdkLevel() { return ServiceSettings::Current().buildSdkLevel; }

InternetReachability DesktopDevice::Reachability() { return ServiceSettings::Current().internetReachability; }

bool DesktopDevice::HasThermalStatus() {
    std::lock_guard lock(mutex_);
    return thermalSupported_;
}

Subscription DesktopDevice::AddThermalStatusListener(ThermalListener listener) {
    {
        std::lock_guard lock(mutex_);
        if (!thermalSupported_) return {};
    }
    std::lock_guard lock(listeners_->mutex);
    uint64_t id = ++listeners_->lastId;
    listeners_->byId[id] = std::move(listener);
    // Held weakly, so a subscription that outlives the device ends without effect.
    std::weak_ptr<Listeners> weak = listeners_;
    return Subscription([weak, id] {
        if (auto set = weak.lock()) {
            std::lock_guard l(set->mutex);
            set->byId.erase(id);
        }
    });
}

void DesktopDevice::SetThermalStatus(int status) {
    {
        std::lock_guard lock(mutex_);
        // Set before the report is posted, so a listener can register as soon as this call
        // returns.
        thermalSupported_ = true;
    }
    std::weak_ptr<Listeners> weak = listeners_;
    worker_.Post([weak, status] {
        auto set = weak.lock();
        if (!set) return;
        // Called under the lock, so a listener whose subscription ended is never called after.
        std::lock_guard l(set->mutex);
        // The ids are copied because a listener may add or remove entries while it runs, which
        // could invalidate an iterator over the map.
        std::vector<uint64_t> ids;
        for (auto& [id, fn] : set->byId) ids.push_back(id);
        for (uint64_t id : ids) {
            auto it = set->byId.find(id);
            // An earlier listener in this round may have ended this subscription.
            if (it == set->byId.end()) continue;
            // A copy is called, since a listener that ends its own subscription erases the stored
            // function while running.
            ThermalListener fn = it->second;
            fn(status);
        }
    });
}

std::string DesktopDevice::ClipboardText() {
    std::lock_guard lock(mutex_);
    return clipboard_;
}

void DesktopDevice::SetClipboardText(std::string_view text) {
    std::lock_guard lock(mutex_);
    clipboard_ = std::string(text);
}

void DesktopDevice::WaitIdle() { worker_.WaitIdle(); }

}  // namespace eng

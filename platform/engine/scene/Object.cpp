#include "platform/engine/scene/Object.h"

#include <vector>

namespace eng {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Global so that a handle never resolves to an object of a later engine.
struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // index 0 is never used
    std::vector<uint32_t> freeList;
    int nextInstanceId = 1;
    uint64_t destroyed = 0;
};

ObjectTable& Table() {
    // Only compared: handles carry a generation that no later engine reuses.
    static ObjectTable table;
    return table;
}

}  // namespace

Object::Object() {
    auto& t = Table();
    instanceId_ = t.nextInstanceId++;
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = this;
    handle_ = (uint64_t(t.slots[index].generation) << 32) | index;
}

Object::~Object() {
    auto& t = Table();
    auto index = static_cast<uint32_t>(handle_ & 0xffffffffu);
    t.slots[index].object = nullptr;
    ++t.slots[index].generation;
    t.freeList.push_back(index);
    ++t.destroyed;
}

uint64_t Object::DestroyedCount() { return Table().destroyed; }

Object* Object::Resolve(uint64_t handle) {
    if (handle == 0) return nullptr;
    auto& t = Table();
    auto index = static_cast<uint32_t>(handle & 0xffffffffu);
    auto generation = static_cast<uint32_t>(handle >> 32);
    if (index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[index];
    return s.generation == generation ? s.object : nullptr;
}

}  // namespace eng

#include "platform/engine/scene/Object.h"

#include <vector>

namespace eng {

// Global so that a handle never resolves to an object of a later engine.
struct ObjectTable {
    std::vector<Object::Slot> slots{Object::Slot{}};  // index 0 is never used
    std::vector<uint32_t> freeList;
    int nextInstanceId = 1;
    uint64_t destroyed = 0;
};

namespace {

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
        slots_ = t.slots.data();
        slotCount_ = static_cast<uint32_t>(t.slots.size());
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

}  // namespace eng

#pragma once
// Base of engine objects (game objects and components): a never-reused instance id and a
// generation-checked handle in the global object table.
#include <cstdint>
#include <string>

namespace eng {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Never reused within a process.
    int InstanceId() const { return instanceId_; }
    /// The 64-bit {index, generation} handle; 0 is never a live object.
    uint64_t GetHandle() const { return handle_; }
    /// True once Destroy was called; the object lives until the end of the frame.
    bool IsDestroying() const { return destroying_; }
    virtual std::string Name() const = 0;

    /// The live object of a handle, or null when it was destroyed. Index 0 never holds one.
    static Object* Resolve(uint64_t handle) {
        const auto index = static_cast<uint32_t>(handle);
        if (index >= slotCount_) return nullptr;
        const Slot& s = slots_[index];
        return s.generation == static_cast<uint32_t>(handle >> 32) ? s.object : nullptr;
    }
    /// Advances whenever an object is destroyed (a handle stops resolving).
    static uint64_t DestroyedCount();

protected:
    friend class Engine;
    bool destroying_ = false;

private:
    friend struct ObjectTable;
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    // A view of the global table's slots, set whenever it grows; constant-initialised, so it
    // reads as empty before any object exists, even during other statics' initialisation.
    static constinit inline uint32_t slotCount_ = 0;
    static constinit inline const Slot* slots_ = nullptr;

    int instanceId_;
    uint64_t handle_;
};

}  // namespace eng

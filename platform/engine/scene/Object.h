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

    /// The live object of a handle, or null when it was destroyed.
    static Object* Resolve(uint64_t handle);
    /// Advances whenever an object is destroyed (a handle stops resolving).
    static uint64_t DestroyedCount();

protected:
    friend class Engine;
    bool destroying_ = false;

private:
    int instanceId_;
    uint64_t handle_;
};

}  // namespace eng

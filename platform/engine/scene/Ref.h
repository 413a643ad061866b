#pragma once
// Weak, generation-checked handle: reads as null once its target is destroyed (after the
// end-of-frame flush). Keep a Ref, never a raw pointer, across frames. While the handle
// resolves, its object is the one the Ref was made from, so the pointer kept beside it is
// returned without a cast.
#include <cstdint>
#include <functional>
#include <type_traits>

#include "platform/engine/scene/Object.h"

namespace eng {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(HandleOf(target)), target_(handle_ != 0 ? target : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    /// The target, or null when it is gone.
    T* Get() const { return Object::Resolve(handle_) != nullptr ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsValid() const { return Get() != nullptr; }
    uint64_t GetHandle() const { return handle_; }
    void Reset() {
        handle_ = 0;
        target_ = nullptr;
    }

    bool operator==(const Ref& o) const { return handle_ == o.handle_; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    static uint64_t HandleOf(T* target) {
        if (!target) return 0;
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<const Object*>(target)->GetHandle();
        else {
            auto* o = dynamic_cast<const Object*>(target);
            return o ? o->GetHandle() : 0;
        }
    }
    uint64_t handle_ = 0;
    T* target_ = nullptr;
};

}  // namespace eng

template <class T>
struct std::hash<eng::Ref<T>> {
    size_t operator()(const eng::Ref<T>& r) const noexcept { return std::hash<uint64_t>()(r.GetHandle()); }
};

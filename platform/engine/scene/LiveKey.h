#pragma once
// The change counters that whether a behaviour is active and enabled follows: two equal keys
// mean that no object's active flag, parent or behaviour's enabled flag changed in between.
#include <cstdint>

namespace eng {

struct LiveKey {
    uint64_t activity = ~0ull, hierarchy = ~0ull, enabled = ~0ull;  // the default matches no moment

    static LiveKey Now();
    bool operator==(const LiveKey&) const = default;
};

}  // namespace eng

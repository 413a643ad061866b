#pragma once
// A small linear congruential generator: the same numbers on every machine, for tests that
// compare a structure against a brute-force search over many random cases.
#include <cstdint>

namespace testing_support {

class Lcg {
public:
    explicit Lcg(uint32_t seed) : state_(seed) {}
    /// A number in [0, 1).
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
    }
    /// A number in [lo, hi).
    float In(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    uint32_t state_;
};

}  // namespace testing_support

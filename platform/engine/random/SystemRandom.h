#pragma once
// A generator of its own, with a seeded subtractive algorithm (Knuth's
// generator): the same seed gives the same sequence. Not thread-safe.
#include <cstdint>

namespace eng {

class SystemRandom {
public:
    /// Seeded from Random::NextSeed(), so runs repeat under a fixed --seed.
    SystemRandom();
    explicit SystemRandom(int32_t seed);

    /// A non-negative integer below 2^31 - 1.
    int32_t Next();
    /// An integer in [0, maxValue); throws ArgumentOutOfRangeException for a negative maxValue.
    int32_t Next(int32_t maxValue);
    /// An integer in [minValue, maxValue), minValue when equal; throws
    /// ArgumentOutOfRangeException when minValue > maxValue.
    int32_t Next(int32_t minValue, int32_t maxValue);
    /// A double in [0, 1).
    double NextDouble();

private:
    int32_t InternalSample();
    double Sample();
    double SampleForLargeRange();

    int32_t seedArray_[56]{};
    int inext_ = 0;
    int inextp_ = 21;
};

}  // namespace eng

/*
 * Draws pseudo-random numbers from a 55-slot ring that the constructor fills from the seed.
 * InternalSample is the one step that advances the ring; Sample and SampleForLargeRange scale its
 * result, and the Next overloads and NextDouble build on those. Every draw changes the shared
 * state, so adding or removing a call shifts all later results.
 */
#include "platform/engine/random/SystemRandom.h"

#include <cstdlib>
#include <limits>

#include "platform/engine/text/Exceptions.h"
#include "platform/engine/random/Random.h"

namespace eng {
namespace {

constexpr int32_t kMBig = std::numeric_limits<int32_t>::max();
constexpr int32_t kMSeed = 161803398;

}  // namespace

SystemRandom::SystemRandom() : SystemRandom(static_cast<int32_t>(Random::NextSeed() & 0x7FFFFFFFu)) {}

SystemRandom::SystemRandom(int32_t seed) {
    // The absolute value of the smallest int32_t does not fit the type, so it is replaced. Seeds 5
    // and -5 give the same sequence.
    int32_t subtraction = seed == std::numeric_limits<int32_t>::min() ? kMBig : std::abs(seed);
    int32_t mj = kMSeed - subtraction;
    seedArray_[55] = mj;
    int32_t mk = 1;
    int ii = 0;
    for (int i = 1; i < 55; ++i) {
        // Steps of 21 modulo 55 run 21, 42, 8 and so on, filling slots 1 to 54 once each; slot 0
        // stays unused.
        if ((ii += 21) >= 55) ii -= 55;
        seedArray_[ii] = mk;
        mk = mj - mk;
        if (mk < 0) mk += kMBig;
        mj = seedArray_[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            int n = i + 30;
            // Keeps the partner slot within 1 to 55: i = 24 pairs with slot 55, i = 25 with slot
            // 1.
            if (n >= 55) n -= 55;
            // The subtraction wraps in the original; do it in 64 bits and fold back.
            int64_t v = static_cast<int64_t>(seedArray_[i]) - seedArray_[1 + n];
            seedArray_[i] = static_cast<int32_t>(static_cast<uint32_t>(v));
            if (seedArray_[i] < 0) seedArray_[i] += kMBig;
        }
    }
}

int32_t SystemRandom::InternalSample() {
    int locINext = inext_ + 1;
    if (locINext >= 56) locINext = 1;
    int locINextp = inextp_ + 1;
    if (locINextp >= 56) locINextp = 1;
    int32_t retVal = seedArray_[locINext] - seedArray_[locINextp];
    // Sample must stay below 1, so the maximum itself is never returned.
    if (retVal == kMBig) --retVal;
    if (retVal < 0) retVal += kMBig;
    seedArray_[locINext] = retVal;
    inext_ = locINext;
    inextp_ = locINextp;
    return retVal;
}

double SystemRandom::Sample() { return InternalSample() * (1.0 / kMBig); }

// Spreads two draws over about twice the values of one: the second draw picks the sign, then the
// result is shifted to start at 0 and divided to stay below 1.
double SystemRandom::SampleForLargeRange() {
    int32_t result = InternalSample();
    if (InternalSample() % 2 == 0) result = -result;
    double d = result;
    d += kMBig - 1;
    d /= 2.0 * static_cast<uint32_t>(kMBig) - 1;
    return d;
}

int32_t SystemRandom::Next() { return InternalSample(); }

int32_t SystemRandom::Next(int32_t maxValue) {
    if (maxValue < 0) throw ArgumentOutOfRangeException("'maxValue' must be greater than zero.", "maxValue");
    return static_cast<int32_t>(Sample() * maxValue);
}

int32_t SystemRandom::Next(int32_t minValue, int32_t maxValue) {
    if (minValue > maxValue)
        throw ArgumentOutOfRangeException("'minValue' cannot be greater than maxValue.", "minValue");
    int64_t range = static_cast<int64_t>(maxValue) - minValue;
    // From -2000000000 to 2000000000 the range is 4000000000, above kMBig, so the two-draw sample
    // is used instead.
    if (range <= kMBig) return static_cast<int32_t>(static_cast<int64_t>(Sample() * static_cast<double>(range)) + minValue);
    return static_cast<int32_t>(static_cast<int64_t>(SampleForLargeRange() * static_cast<double>(range)) + minValue);
}

double SystemRandom::NextDouble() { return Sample(); }

}  // namespace eng

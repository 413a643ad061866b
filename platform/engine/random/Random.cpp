/*
 * Produces repeatable random numbers from a four-word state held per run in RunState. Value and
 * both Range overloads take their bits from Next, so the order of calls decides every result.
 * NextSeed mixes the seed with its own counter instead.
 */
#include "platform/engine/random/Random.h"

#include <cmath>

#include "platform/engine/core/RunState.h"

namespace eng {
namespace {

constexpr uint32_t kDefaultSeed = 0x5EED1234u;

struct Generator {
    uint32_t x, y, z, w;
    uint32_t seed;
    uint64_t draws;
    uint64_t seedsGiven;
};

// Each word derives from the one before, wrapping at 32 bits. Seed 0 gives y = 1, so the state is
// never all zero, where xorshift would return 0 forever.
Generator Seeded(uint32_t seed) {
    Generator s{};
    s.seed = seed;
    s.x = seed;
    s.y = s.x * 1812433253u + 1u;
    s.z = s.y * 1812433253u + 1u;
    s.w = s.z * 1812433253u + 1u;
    return s;
}

// The sequence of one run: a fresh engine starts again from the default seed.
struct RandomState {
    Generator generator = Seeded(kDefaultSeed);
};

Generator& State() { return RunState<RandomState>().generator; }

}  // namespace

void Random::InitState(uint32_t seed) { State() = Seeded(seed); }

void Random::Reset() { State() = Seeded(kDefaultSeed); }

uint32_t Random::Next() {
    Generator& state = State();
    uint32_t t = state.x ^ (state.x << 11);
    state.x = state.y;
    state.y = state.z;
    state.z = state.w;
    state.w = state.w ^ (state.w >> 19) ^ t ^ (t >> 8);
    ++state.draws;
    return state.w;
}

// The low 23 bits fit a float exactly, and the largest, 8388607, divides to exactly 1.
float Random::Value() { return static_cast<float>(Next() & 0x7FFFFFu) / 8388607.0f; }

float Random::Range(float min, float max) { return std::lerp(min, max, Value()); }

int Random::Range(int min, int max) {
    // Equal bounds return without a draw, leaving the sequence where it was.
    if (min == max) return min;
    uint32_t r = Next();
    if (min < max) {
        // Widened to 64 bits because the span can exceed an int.
        uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
        return static_cast<int>(min + static_cast<int64_t>(r % span));
    }
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(min) - max);
    // Range(5, 2) has span 3, so it returns 5, 4 or 3.
    return static_cast<int>(min - static_cast<int64_t>(r % span));
}

uint64_t Random::DrawCount() { return State().draws; }

uint32_t Random::Seed() { return State().seed; }

uint32_t Random::NextSeed() {
    // splitmix64 over the seed and a counter.
    Generator& state = State();
    uint64_t z = (static_cast<uint64_t>(state.seed) << 32) + ++state.seedsGiven * 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

}  // namespace eng

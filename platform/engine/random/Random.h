#pragma once
// The engine's one shared random generator (xorshift128), seedable for repeatable runs. Each
// run has its own sequence: a fresh engine starts from the default seed. Main thread only.
#include <cstdint>

namespace eng {

class Random {
public:
    /// Restarts the run's sequence from a seed (the --seed option, tests).
    static void InitState(uint32_t seed);
    /// Back to the start state: the default seed and a zero draw count.
    static void Reset();
    /// A uniform float in [0, 1], both ends included.
    static float Value();
    /// A uniform float in [min, max], both ends included.
    static float Range(float min, float max);
    /// A uniform integer in [min, max), max excluded; min when they are equal; (max, min] when
    /// max < min.
    static int Range(int min, int max);
    /// Raw 32-bit draws made since the last InitState or Reset (each value/Range is one draw).
    static uint64_t DrawCount();
    /// The seed of the last InitState (the default one after Reset).
    static uint32_t Seed();
    /// A seed for a fresh generator (SystemRandom), from a stream of its own that restarts with
    /// InitState and Reset; it does not move the shared sequence.
    static uint32_t NextSeed();

private:
    static uint32_t Next();
};

}  // namespace eng

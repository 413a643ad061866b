#pragma once
// The dense flight level of bench_flight and the debris thrown off a crash on it, as plain data,
// so another physics library can step the same scene.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

namespace bench {

enum class LevelLayer { Ground, Obstacle, Boost };

/// A box of the level: centre, full size, a pitch about x in degrees; boosts are triggers.
struct LevelBox {
    std::string name;
    const char* group;
    eng::Vector3 at, size;
    float pitch = 0;
    LevelLayer layer = LevelLayer::Obstacle;
};

/// Pad and ramp on "Ground", 100 floor tiles (20 x 120) under "SafeColliders" and 300 obstacle
/// boxes on "CharcterCollision", 20 boost triggers.
inline std::vector<LevelBox> DenseLevelBoxes() {
    using eng::Vector3;
    std::vector<LevelBox> boxes;
    boxes.push_back({"Pad", "Ground", {0, -0.5f, -6}, {10, 1, 12}, 0, LevelLayer::Ground});
    boxes.push_back({"Ramp", "Ground", {0, 1.5f, 7}, {8, 1, 14.6f}, -16, LevelLayer::Ground});
    for (int i = 0; i < 100; ++i)
        boxes.push_back({"Floor" + std::to_string(i), "SafeColliders", {0, -0.5f, 10 + 20.0f * static_cast<float>(i)},
                         {120, 1, 20}});
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 300; ++i) {
        Vector3 size(2 + 5 * next(), 4 + 16 * next(), 1.5f);
        float x = -55 + 110 * next();
        boxes.push_back({"Obstacle" + std::to_string(i), "Obstacles", {x, size.y / 2, 20 + 6.6f * static_cast<float>(i)},
                         size});
    }
    for (int i = 0; i < 20; ++i)
        boxes.push_back({"Boost" + std::to_string(i), "Boosts", {0, 8, 50 + 100.0f * static_cast<float>(i)}, {3, 3, 3}, 0,
                         LevelLayer::Boost});
    return boxes;
}

/// Where the debris of a crash starts.
inline const eng::Vector3 kCrashPoint(0, 1.5f, 400);
constexpr float kExplosionForce = 100;
constexpr float kExplosionRadius = 10;
constexpr float kCreatureRadius = 0.6f;
constexpr float kCreatureDrag = 0.7f;

/// Piece i of a crash: its box size, start position, rotation (Euler degrees) and velocity.
struct DebrisStart {
    eng::Vector3 size, position, euler, velocity;
};
inline DebrisStart DebrisPiece(int i) {
    const float a = static_cast<float>(i) * 0.7f;
    return {{0.3f + 0.02f * static_cast<float>(i % 10), 0.3f, 0.5f},
            kCrashPoint + eng::Vector3(std::sin(a), 0.3f * static_cast<float>(i % 4), std::cos(a)),
            {static_cast<float>(i) * 17, static_cast<float>(i) * 29, 0},
            {0, 0, 30}};
}

}  // namespace bench

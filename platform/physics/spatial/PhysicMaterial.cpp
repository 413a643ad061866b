/*
 * Chooses how a contact blends two colliders' surface values and computes the blended number.
 */
#include "platform/physics/spatial/PhysicMaterial.h"

#include <algorithm>

namespace eng {
namespace {

int Priority(FrictionCombine m) {
    switch (m) {
    case FrictionCombine::Average: return 0;
    case FrictionCombine::Minimum: return 1;
    case FrictionCombine::Multiply: return 2;
    case FrictionCombine::Maximum: return 3;
    }
    return 0;
}

}  // namespace

// The mode with the higher priority applies to both values: 0.6 with Average against 1.0 with
// Maximum gives 1.0, not 0.8.
float PhysicMaterial::Combine(float a, FrictionCombine ma, float b, FrictionCombine mb) {
    FrictionCombine mode = Priority(ma) >= Priority(mb) ? ma : mb;
    switch (mode) {
    case FrictionCombine::Average: return (a + b) * 0.5f;
    case FrictionCombine::Minimum: return std::min(a, b);
    case FrictionCombine::Multiply: return a * b;
    case FrictionCombine::Maximum: return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

}  // namespace eng

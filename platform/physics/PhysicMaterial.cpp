/*
 * Merges two material values into one when each side may ask for a different way of combining.
 */
#include "platform/physics/PhysicMaterial.h"

#include <algorithm>

namespace eng {
namespace {

int Priority(PhysicMaterialCombine m) {
    switch (m) {
    case PhysicMaterialCombine::Average: return 0;
    case PhysicMaterialCombine::Minimum: return 1;
    case PhysicMaterialCombine::Multiply: return 2;
    case PhysicMaterialCombine::Maximum: return 3;
    }
    return 0;
}

}  // namespace

float PhysicMaterial::Combine(float a, PhysicMaterialCombine ma, float b, PhysicMaterialCombine mb) {
    // The higher-ranked mode wins whichever side holds it: 0.2 with Average and 0.6 with Multiply
    // give 0.12, not 0.4.
    PhysicMaterialCombine mode = Priority(ma) >= Priority(mb) ? ma : mb;
    switch (mode) {
    case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
    case PhysicMaterialCombine::Minimum: return std::min(a, b);
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Maximum: return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

}  // namespace eng

#pragma once
// Surface properties of a 3D collider. A contact uses the average of both colliders' values,
// unless either asks for another combine mode (the higher priority wins: Maximum, Multiply,
// Minimum, Average).
namespace eng {

enum class FrictionCombine { Average, Minimum, Multiply, Maximum };

struct PhysicMaterial {
    /// Friction of sliding contacts (0: ice, 1: rubber).
    float dynamicFriction = 0.6f;
    /// Friction of resting contacts.
    float staticFriction = 0.6f;
    /// Restitution (0: no bounce, 1: no energy lost).
    float bounciness = 0.0f;
    FrictionCombine frictionCombine = FrictionCombine::Average;
    FrictionCombine bounceCombine = FrictionCombine::Average;

    /// The combined value of two materials' numbers.
    static float Combine(float a, FrictionCombine ma, float b, FrictionCombine mb);
};

}  // namespace eng

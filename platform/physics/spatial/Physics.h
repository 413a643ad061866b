#pragma once
// Settings and queries of the 3D physics of the running engine. Queries see the colliders'
// current transforms. Main thread only.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/FloatMath.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/physics/spatial/RaycastHit.h"

namespace eng {

class Collider;

/// Whether a query reports trigger colliders: as the global setting, never, or always.
enum class TriggerQuery { UseGlobal, Ignore, Collide };

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    /// Shapes closer than this are in contact.
    static constexpr float kContactOffset = 0.01f;

    /// Acceleration of bodies with gravity; (0, -9.81, 0) at the start of every run.
    static Vector3 Gravity();
    /// Changes gravity for every body of this run.
    static void SetGravity(const Vector3& g);
    /// Whether queries report triggers by default (true).
    static bool QueriesHitTriggers();
    /// Changes the default of TriggerQuery::UseGlobal.
    static void SetQueriesHitTriggers(bool value);

    /// Stops (or restores) contacts and trigger events between two layers (0..31).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    /// True when the two layers ignore each other (false for bad indexes).
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    /// The nearest hit along the ray within maxDistance on the layers of the mask. Rays do not
    /// hit colliders they start inside.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = FloatMath::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        TriggerQuery triggers = TriggerQuery::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = FloatMath::Infinity, int layerMask = DefaultRaycastLayers,
                        TriggerQuery triggers = TriggerQuery::UseGlobal);
    /// Whether the ray hits anything.
    static bool Raycast(const Ray& ray, float maxDistance = FloatMath::Infinity, int layerMask = DefaultRaycastLayers,
                        TriggerQuery triggers = TriggerQuery::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = FloatMath::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        TriggerQuery triggers = TriggerQuery::UseGlobal);
    /// Every hit along the ray (one per collider), nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = FloatMath::Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              TriggerQuery triggers = TriggerQuery::UseGlobal);
    /// Writes the nearest hits into results (as many as fit) and returns their number; a
    /// count equal to the buffer's size means there may be more.
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = FloatMath::Infinity,
                               int layerMask = DefaultRaycastLayers,
                               TriggerQuery triggers = TriggerQuery::UseGlobal);
    /// Colliders touching or inside the sphere, in creation order. The pointers are valid
    /// within the current call only.
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                                                TriggerQuery triggers = TriggerQuery::UseGlobal);

    /// True when colliders of the two layers may touch.
    static bool LayersCollide(int layer1, int layer2) { return !GetIgnoreLayerCollision(layer1, layer2); }
    /// The layers whose colliders may touch those of the layer, bit i for layer i (all of them
    /// for a number that is no layer).
    static uint32_t CollidingLayers(int layer);

    /// Restores every physics setting: gravity (3D and 2D), trigger queries, the layer
    /// collision matrix and the layer names.
    static void ResetForTests();
};

}  // namespace eng

/*
 * Finds where a ray enters a box by narrowing one parameter range axis by axis.
 */
#include "platform/math/Bounds.h"

namespace eng {

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test: intersect the ray's parameter range with each axis' slab.
    const Vector3 mn = Min(), mx = Max();
    // Starting at 0 ignores hits behind the origin.
    float tNear = 0.0f;
    float tFar = FloatMath::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis];
        const float d = ray.direction[axis];
        // A parallel ray never crosses this slab, and dividing could give 0 / 0.
        if (d == 0.0f) {
            if (o < mn[axis] || o > mx[axis]) {
                distance = 0.0f;
                return false;
            }
            continue;
        }
        float t0 = (mn[axis] - o) / d;
        float t1 = (mx[axis] - o) / d;
        // A negative direction meets the max plane first.
        if (t0 > t1) { const float t = t0; t0 = t1; t1 = t; }
        if (t0 > tNear) tNear = t0;
        if (t1 < tFar) tFar = t1;
        if (tNear > tFar) {
            distance = 0.0f;
            return false;
        }
    }
    distance = tNear;
    return true;
}

} // namespace eng

#pragma once
// Contact points between two world shapes. Internal to platform/physics.
#include <vector>

#include "platform/physics/spatial/WorldShape.h"

namespace eng {

/// One point where shape A is within the margin of shape B. The normal points from B towards
/// A (the way to push A out); separation is negative while they overlap.
struct ShapeContact {
    Vector3 point;
    Vector3 normal;
    float separation = 0;
};

/// Appends the points where a comes within margin of b: the core of a round shape (centre, or
/// the segment's ends and nearest point), else the corners of each box against the other (two
/// boxes push a corner inside the other out along their face axis of least overlap).
void GenerateContacts(const WorldShape& a, const WorldShape& b, float margin, std::vector<ShapeContact>& out);

}  // namespace eng

#pragma once
// The size of a creature or egg template, set on the template; the show-creature window scales
// a creature against its egg by the heights.
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/math/Vector3.h"

class MergeCreaturesBounds : public eng::GameBehaviour {
public:
    /// Set on the template.
    eng::Vector3 Size{1, 1, 1};

    /// The height of the bounds box (Size.y).
    float boundsY() const { return Size.y; }
};

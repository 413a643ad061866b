#pragma once
// Which colliders a 2D overlap query reports. By default: every layer, no triggers.
#include "platform/physics/layers/LayerMask.h"

namespace eng {

class Collider2D;

struct OverlapFilter2D {
    /// Report trigger colliders too.
    bool useTriggers = false;
    /// Report only colliders on the layers of layerMask.
    bool useLayerMask = false;
    LayerMask layerMask = LayerMask(~0);

    /// Filters by the mask from now on.
    void SetLayerMask(LayerMask mask) {
        layerMask = mask;
        useLayerMask = true;
    }
    /// Stops filtering by layer.
    void ClearLayerMask() { useLayerMask = false; }
    /// A filter that reports everything, triggers included.
    static OverlapFilter2D NoFilter() {
        OverlapFilter2D f;
        f.useTriggers = true;
        return f;
    }
    /// True when the filter reports the collider.
    bool Accepts(const Collider2D& collider) const;
};

}  // namespace eng

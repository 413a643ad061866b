#pragma once
// A bounding-volume tree over a list of boxes, for the static colliders. Queries return a
// superset of the items whose box meets the query (boxes are padded a little).
// Internal to platform/physics.
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Ray.h"

namespace eng {

class BoundsTree {
public:
    /// Builds the tree over items 0..boxes.size()-1.
    void Build(const std::vector<Bounds>& boxes);
    /// Takes new boxes for the same items, keeping the tree's shape.
    void Refit(const std::vector<Bounds>& boxes);
    /// Appends the items whose box may meet the box, ascending.
    void Overlapping(const Bounds& box, std::vector<int>& out) const;
    /// Appends the items whose box the ray may meet within maxDistance, in no set order (each
    /// item's own padded box is tested, not only its leaf's).
    void AlongRay(const Ray& ray, float maxDistance, std::vector<int>& out) const;

private:
    /// A padded box: the minimum corner's x, y, z, then the maximum corner's.
    struct Box {
        float v[6] = {};
    };
    struct Node : Box {
        int first = 0;   // leaf: first entry in items_; inner: index of the right child
        int count = 0;   // leaf: number of items; inner: 0 (the left child follows the node)
    };
    int BuildRange(const std::vector<Bounds>& boxes, int begin, int end);
    void RefitNode(const std::vector<Bounds>& boxes, int index);
    static Box Padded(const Bounds& box);

    std::vector<Node> nodes_;
    std::vector<int> items_;
    std::vector<Box> itemBoxes_;  // the padded box of items_[i] at i
    std::vector<Vector3> centers_;  // during a build
};

}  // namespace eng

#pragma once
// A bounding-volume tree over moving boxes, for the colliders of bodies. Each leaf holds a box
// fattened around its item's box and stretched along its last motion, so an item that moves a
// little keeps its leaf; it is taken out and put back in only when its box leaves the fattened
// one. Leaves go where they grow the tree's boxes least, and rotations keep it balanced.
// Queries return every item whose fattened box meets the query box (a superset of the items
// whose own box does). Internal to platform/physics.
#include <vector>

#include "platform/math/Bounds.h"

namespace eng {

class DynamicBoundsTree {
public:
    /// Adds an item with its box; returns its proxy (stable until removed).
    int Insert(const Bounds& box, int item);
    /// Takes a proxy out; its number may be handed out again.
    void Remove(int proxy);
    /// The item's box is now box after moving by displacement; true when the leaf was
    /// reinserted.
    bool Move(int proxy, const Bounds& box, const Vector3& displacement);
    /// The item of a proxy.
    int Item(int proxy) const { return nodes_[static_cast<size_t>(proxy)].item; }
    /// Leaves in the tree.
    int Count() const { return count_; }
    /// Levels below the root (0 for one leaf, -1 when empty).
    int Height() const { return root_ < 0 ? -1 : nodes_[static_cast<size_t>(root_)].height; }

    /// Calls visit(proxy) for every leaf whose fattened box meets the box.
    template <class Visit> void Query(const Bounds& box, Visit&& visit) const {
        if (root_ < 0) return;
        const Vector3 mn = box.Min(), mx = box.Max();
        stack_.clear();
        stack_.push_back(root_);
        while (!stack_.empty()) {
            const Node& node = nodes_[static_cast<size_t>(stack_.back())];
            const int self = stack_.back();
            stack_.pop_back();
            if (!Meets(node, mn, mx)) continue;
            if (node.left < 0) {
                visit(self);
                continue;
            }
            stack_.push_back(node.left);
            stack_.push_back(node.right);
        }
    }

    /// Absolute growth of a leaf's box on every side.
    static constexpr float kMargin = 0.1f;
    /// How many times the last motion a leaf's box stretches ahead.
    static constexpr float kMotionAhead = 2.0f;

private:
    struct Node {
        Vector3 min, max;
        int parent = -1;
        int left = -1, right = -1;  // -1 for a leaf
        int height = 0;             // leaf 0; -1 for a free node
        int item = -1;
        int nextFree = -1;
    };
    static bool Meets(const Node& n, const Vector3& mn, const Vector3& mx) {
        return n.min.x <= mx.x && n.max.x >= mn.x && n.min.y <= mx.y && n.max.y >= mn.y && n.min.z <= mx.z &&
               n.max.z >= mn.z;
    }
    int Allocate();
    void Free(int index);
    void SetFat(Node& leaf, const Bounds& box, const Vector3& displacement) const;
    void InsertLeaf(int leaf);
    void RemoveLeaf(int leaf);
    /// Refits boxes and heights from index up to the root, rotating where unbalanced.
    void FixUpwards(int index);
    int Balance(int index);
    void Refit(Node& node) const;

    std::vector<Node> nodes_;
    int root_ = -1;
    int free_ = -1;
    int count_ = 0;
    mutable std::vector<int> stack_;
};

}  // namespace eng

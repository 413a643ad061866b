/*
 * Keeps boxes in a binary tree whose leaves are enlarged, so that small movements need no change
 * to the tree. Inserting pairs a leaf with a sibling chosen by surface area, and removing lets the
 * sibling take the parent's place; both then walk to the root, rebalancing and refitting boxes and
 * heights. Nodes live in one vector and link by index, with freed ones chained for reuse. A leaf
 * keeps its index from Insert to Remove, which is what makes it usable as a proxy.
 */
#include "platform/physics/spatial/DynamicBoundsTree.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

float Area(const Vector3& mn, const Vector3& mx) {
    const Vector3 d = mx - mn;
    return 2 * (d.x * d.y + d.y * d.z + d.z * d.x);
}

bool Inside(const Vector3& mn, const Vector3& mx, const Vector3& outerMin, const Vector3& outerMax) {
    return mn.x >= outerMin.x && mn.y >= outerMin.y && mn.z >= outerMin.z && mx.x <= outerMax.x &&
           mx.y <= outerMax.y && mx.z <= outerMax.z;
}

}  // namespace

// Reuses the last freed node or grows the vector. Growth can move every node, so references taken
// before this call must not be used after it.
int DynamicBoundsTree::Allocate() {
    if (free_ < 0) {
        nodes_.emplace_back();
        return static_cast<int>(nodes_.size()) - 1;
    }
    const int index = free_;
    free_ = nodes_[static_cast<size_t>(index)].nextFree;
    nodes_[static_cast<size_t>(index)] = Node{};
    return index;
}

void DynamicBoundsTree::Free(int index) {
    Node& node = nodes_[static_cast<size_t>(index)];
    node = Node{};
    node.height = -1;
    node.nextFree = free_;
    free_ = index;
}

void DynamicBoundsTree::SetFat(Node& leaf, const Bounds& box, const Vector3& displacement) const {
    Vector3 mn = box.Min(), mx = box.Max();
    for (int i = 0; i < 3; ++i) {
        mn[i] -= kMargin;
        mx[i] += kMargin;
        // Only the side being moved towards is stretched: a displacement of -1 on x lowers the
        // minimum by kMotionAhead on top of the margin, and the maximum gets the margin alone.
        const float ahead = kMotionAhead * displacement[i];
        if (ahead < 0)
            mn[i] += ahead;
        else
            mx[i] += ahead;
    }
    leaf.min = mn;
    leaf.max = mx;
}

int DynamicBoundsTree::Insert(const Bounds& box, int item) {
    const int leaf = Allocate();
    Node& node = nodes_[static_cast<size_t>(leaf)];
    node.item = item;
    SetFat(node, box, Vector3::Zero());
    // The node reference must not be used from here on, since InsertLeaf may allocate a parent and
    // move the nodes.
    InsertLeaf(leaf);
    ++count_;
    return leaf;
}

void DynamicBoundsTree::Remove(int proxy) {
    // Unlinking comes first because Free wipes the parent link it needs.
    RemoveLeaf(proxy);
    Free(proxy);
    --count_;
}

bool DynamicBoundsTree::Move(int proxy, const Bounds& box, const Vector3& displacement) {
    Node& leaf = nodes_[static_cast<size_t>(proxy)];
    const Vector3 mn = box.Min(), mx = box.Max();
    if (Inside(mn, mx, leaf.min, leaf.max)) {
        // Still inside; keep the leaf unless its box has grown far larger than needed (a body
        // that moved fast and has slowed down).
        const float slack = 4 * kMargin;
        const Vector3 hugeMin = mn - Vector3(slack, slack, slack), hugeMax = mx + Vector3(slack, slack, slack);
        bool huge = false;
        for (int i = 0; i < 3; ++i) {
            const float ahead = std::fabs(kMotionAhead * displacement[i]);
            // The motion allowance is added on both sides, so a leaf just sized for this box and
            // displacement is never taken for a huge one.
            huge = huge || leaf.min[i] < hugeMin[i] - ahead || leaf.max[i] > hugeMax[i] + ahead;
        }
        if (!huge) return false;
    }
    // The leaf has to be out of the tree before its box changes, as its ancestors' boxes were
    // built from the old one. Its index stays the same.
    RemoveLeaf(proxy);
    SetFat(nodes_[static_cast<size_t>(proxy)], box, displacement);
    InsertLeaf(proxy);
    return true;
}

// Takes an inner node whose two children are already up to date.
void DynamicBoundsTree::Refit(Node& node) const {
    const Node& a = nodes_[static_cast<size_t>(node.left)];
    const Node& b = nodes_[static_cast<size_t>(node.right)];
    node.min = Vector3::Min(a.min, b.min);
    node.max = Vector3::Max(a.max, b.max);
    node.height = 1 + std::max(a.height, b.height);
}

void DynamicBoundsTree::InsertLeaf(int leaf) {
    if (root_ < 0) {
        root_ = leaf;
        nodes_[static_cast<size_t>(leaf)].parent = -1;
        return;
    }
    // The sibling: walk down while going deeper costs less than pairing here.
    const Vector3 lmin = nodes_[static_cast<size_t>(leaf)].min, lmax = nodes_[static_cast<size_t>(leaf)].max;
    int index = root_;
    while (nodes_[static_cast<size_t>(index)].left >= 0) {
        const Node& node = nodes_[static_cast<size_t>(index)];
        const float area = Area(node.min, node.max);
        const float combined = Area(Vector3::Min(node.min, lmin), Vector3::Max(node.max, lmax));
        const float here = 2 * combined;
        // Going deeper enlarges this node in any case, so that growth is charged to both children.
        // With area 10 growing to 12, pairing here costs 24 and descending inherits 4.
        const float inherited = 2 * (combined - area);
        auto descend = [&](int child) {
            const Node& c = nodes_[static_cast<size_t>(child)];
            const float grown = Area(Vector3::Min(c.min, lmin), Vector3::Max(c.max, lmax));
            // Pairing with a leaf makes a new node of the full joint area, while an inner child
            // only adds its growth. With 4 inherited, a leaf of joint area 9 costs 13.
            return (c.left < 0 ? grown : grown - Area(c.min, c.max)) + inherited;
        };
        const float costLeft = descend(node.left), costRight = descend(node.right);
        if (here < costLeft && here < costRight) break;
        index = costLeft < costRight ? node.left : node.right;
    }
    const int sibling = index;
    const int oldParent = nodes_[static_cast<size_t>(sibling)].parent;
    // The new parent takes the sibling's place and holds the sibling and the leaf, so inner nodes
    // always have two children. Allocating comes before the references below are taken.
    const int parent = Allocate();
    Node& p = nodes_[static_cast<size_t>(parent)];
    p.parent = oldParent;
    p.left = sibling;
    p.right = leaf;
    nodes_[static_cast<size_t>(sibling)].parent = parent;
    nodes_[static_cast<size_t>(leaf)].parent = parent;
    if (oldParent < 0) {
        root_ = parent;
    } else {
        Node& op = nodes_[static_cast<size_t>(oldParent)];
        (op.left == sibling ? op.left : op.right) = parent;
    }
    // The new parent has no box of its own yet; this walk sets it and then enlarges its ancestors.
    FixUpwards(parent);
}

void DynamicBoundsTree::RemoveLeaf(int leaf) {
    if (leaf == root_) {
        root_ = -1;
        return;
    }
    const int parent = nodes_[static_cast<size_t>(leaf)].parent;
    const Node& p = nodes_[static_cast<size_t>(parent)];
    const int grand = p.parent;
    // An inner node cannot stay with one child, so the parent goes too and the sibling moves up.
    // All links are read before Free resets the parent.
    const int sibling = p.left == leaf ? p.right : p.left;
    if (grand < 0) {
        root_ = sibling;
        nodes_[static_cast<size_t>(sibling)].parent = -1;
        Free(parent);
    } else {
        Node& g = nodes_[static_cast<size_t>(grand)];
        (g.left == parent ? g.left : g.right) = sibling;
        nodes_[static_cast<size_t>(sibling)].parent = grand;
        Free(parent);
        // Ancestors may now be larger or deeper than needed. With no grandparent there is nothing
        // above the sibling to refit.
        FixUpwards(grand);
    }
    nodes_[static_cast<size_t>(leaf)].parent = -1;
}

void DynamicBoundsTree::FixUpwards(int index) {
    while (index >= 0) {
        // Balance may put another node in this place, so the walk goes on from the index it
        // returns.
        index = Balance(index);
        Refit(nodes_[static_cast<size_t>(index)]);
        index = nodes_[static_cast<size_t>(index)].parent;
    }
}

// Returns the node now standing in a's place, which is a itself when the children's heights differ
// by at most 1.
int DynamicBoundsTree::Balance(int a) {
    Node& na = nodes_[static_cast<size_t>(a)];
    if (na.left < 0 || na.height < 2) return a;
    const int b = na.left, c = na.right;
    const int balance = nodes_[static_cast<size_t>(c)].height - nodes_[static_cast<size_t>(b)].height;
    if (balance >= -1 && balance <= 1) return a;
    // The taller child rises to a's place; a keeps the shorter child and the shorter of the
    // riser's children, the riser keeps its taller child.
    const int up = balance > 1 ? c : b;
    const int stay = balance > 1 ? b : c;
    Node& nu = nodes_[static_cast<size_t>(up)];
    // The riser is at least 2 higher than its sibling, so it is an inner node and both children
    // exist.
    const int f = nu.left, g = nu.right;
    const bool fTaller = nodes_[static_cast<size_t>(f)].height > nodes_[static_cast<size_t>(g)].height;
    const int keep = fTaller ? f : g;
    const int give = fTaller ? g : f;

    // The riser takes over a's parent before a's own link is overwritten below.
    nu.parent = na.parent;
    if (nu.parent < 0) {
        root_ = up;
    } else {
        Node& pp = nodes_[static_cast<size_t>(nu.parent)];
        (pp.left == a ? pp.left : pp.right) = up;
    }
    nu.left = a;
    nu.right = keep;
    na.parent = up;
    na.left = stay;
    na.right = give;
    nodes_[static_cast<size_t>(give)].parent = a;
    nodes_[static_cast<size_t>(keep)].parent = up;
    nodes_[static_cast<size_t>(stay)].parent = a;
    // The order matters: a is now a child of the riser, so its box and height must be ready first.
    // With children of heights 1 and 3, where the riser holds 2 and 1, a becomes 2 and the riser 3
    // instead of 4.
    Refit(na);
    Refit(nu);
    return up;
}

}  // namespace eng

/*
 * Sorts boxes into a binary tree so that box and ray queries can skip whole groups of them. Build
 * splits the items at the median of their centers and stores the nodes depth first, with a left
 * child right after its parent; the boxes are then filled in from the leaves up. Refit renews only
 * the boxes, and the queries walk the nodes with a small stack of their own. Stored boxes are
 * padded, so the results are candidates that still need an exact test.
 */
#include "platform/physics/spatial/BoundsTree.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {
namespace {

constexpr int kLeafSize = 4;

bool Meets(const float a[6], const Vector3& mn, const Vector3& mx) {
    return a[0] <= mx.x && a[3] >= mn.x && a[1] <= mx.y && a[4] >= mn.y && a[2] <= mx.z && a[5] >= mn.z;
}

}  // namespace

BoundsTree::Box BoundsTree::Padded(const Bounds& box) {
    Box to;
    const Vector3 mn = box.Min(), mx = box.Max();
    for (int i = 0; i < 3; ++i) {
        // Float spacing grows with the coordinate, so part of the padding does too: at 1000 it is
        // 0.001 + 0.01 = 0.011.
        float pad = 1e-3f + 1e-5f * std::max(std::fabs(mn[i]), std::fabs(mx[i]));
        to.v[i] = mn[i] - pad;
        to.v[3 + i] = mx[i] + pad;
    }
    return to;
}

void BoundsTree::Build(const std::vector<Bounds>& boxes) {
    nodes_.clear();
    items_.resize(boxes.size());
    itemBoxes_.resize(boxes.size());
    centers_.resize(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        items_[i] = static_cast<int>(i);
        centers_[i] = boxes[i].center;
    }
    // An empty list leaves no nodes, which the queries check before reading the root.
    if (!boxes.empty()) BuildRange(boxes, 0, static_cast<int>(boxes.size()));
}

int BoundsTree::BuildRange(const std::vector<Bounds>& boxes, int begin, int end) {
    // The node is addressed by index throughout, since the recursive calls append to nodes_ and
    // may move its storage.
    int index = static_cast<int>(nodes_.size());
    nodes_.emplace_back();
    Vector3 cmin = centers_[static_cast<size_t>(items_[static_cast<size_t>(begin)])], cmax = cmin;
    for (int i = begin; i < end; ++i) {
        const Vector3& c = centers_[static_cast<size_t>(items_[static_cast<size_t>(i)])];
        cmin = Vector3::Min(cmin, c);
        cmax = Vector3::Max(cmax, c);
    }
    if (end - begin <= kLeafSize) {
        nodes_[static_cast<size_t>(index)].first = begin;
        nodes_[static_cast<size_t>(index)].count = end - begin;
    } else {
        Vector3 size = cmax - cmin;
        int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
        // Splitting by count rather than position leaves both halves non-empty even when all
        // centers coincide, and keeps the depth logarithmic. Ten items split into 5 and 5, then
        // each five into leaves of 2 and 3.
        int mid = begin + (end - begin) / 2;
        std::nth_element(items_.begin() + begin, items_.begin() + mid, items_.begin() + end, [&](int a, int b) {
            return centers_[static_cast<size_t>(a)][axis] < centers_[static_cast<size_t>(b)][axis];
        });
        BuildRange(boxes, begin, mid);
        int right = BuildRange(boxes, mid, end);
        nodes_[static_cast<size_t>(index)].first = right;
        nodes_[static_cast<size_t>(index)].count = 0;
    }
    // Comes last because an inner node's box is the union of its children's, which must be
    // complete.
    RefitNode(boxes, index);
    return index;
}

// A leaf pads its items' new boxes and stores them for AlongRay; an inner node merges its two
// children, which must already be up to date.
void BoundsTree::RefitNode(const std::vector<Bounds>& boxes, int index) {
    Node& node = nodes_[static_cast<size_t>(index)];
    auto take = [&node](const Box& box, bool first) {
        for (int i = 0; i < 3; ++i) {
            node.v[i] = first ? box.v[i] : std::min(node.v[i], box.v[i]);
            node.v[3 + i] = first ? box.v[3 + i] : std::max(node.v[3 + i], box.v[3 + i]);
        }
    };
    if (node.count > 0) {
        for (int i = 0; i < node.count; ++i) {
            const size_t entry = static_cast<size_t>(node.first + i);
            itemBoxes_[entry] = Padded(boxes[static_cast<size_t>(items_[entry])]);
            take(itemBoxes_[entry], i == 0);
        }
        return;
    }
    take(nodes_[static_cast<size_t>(index + 1)], true);
    take(nodes_[static_cast<size_t>(node.first)], false);
}

// The boxes must be indexed as in the last Build, since items_ still holds those indices. The
// split is not chosen again, so items that have moved far apart make nodes larger and queries
// slower, but not wrong.
void BoundsTree::Refit(const std::vector<Bounds>& boxes) {
    // Children follow their parent, so a reverse pass sees children first.
    for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) RefitNode(boxes, i);
}

void BoundsTree::Overlapping(const Bounds& box, std::vector<int>& out) const {
    if (nodes_.empty()) return;
    // Remembers where this query's results begin, so the final sort leaves earlier entries of out
    // alone.
    size_t start = out.size();
    const Vector3 mn = box.Min(), mx = box.Max();
    // Popping an inner node adds one entry net, and halving an int's range of items gives about 30
    // levels, so 64 entries are enough.
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = nodes_[static_cast<size_t>(stack[--top])];
        if (!Meets(node.v, mn, mx)) continue;
        if (node.count > 0) {
            for (int i = 0; i < node.count; ++i) out.push_back(items_[static_cast<size_t>(node.first + i)]);
            continue;
        }
        int self = static_cast<int>(&node - nodes_.data());
        stack[top++] = node.first;
        stack[top++] = self + 1;
    }
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(start), out.end());
}

void BoundsTree::AlongRay(const Ray& ray, float maxDistance, std::vector<int>& out) const {
    if (nodes_.empty()) return;
    // Slab tests with the ray in locals. Along a zero component the inverse direction is
    // infinite, so that slab is all or nothing as the origin lies in it or not; there 0 * inf
    // (the origin on the slab's face) is NaN, which narrows nothing: the face counts as inside.
    // Per axis, enter and leave index the faces the ray meets first and last.
    float o[3], inv[3];
    int enter[3], leave[3];
    for (int i = 0; i < 3; ++i) {
        const float d = ray.direction[i];
        o[i] = ray.origin[i];
        inv[i] = d != 0 ? 1.0f / d : std::copysign(std::numeric_limits<float>::infinity(), d);
        // With a negative direction the ray meets the maximum face first. From x = 10 along -1, a
        // box from 2 to 4 is entered at (4 - 10) * -1 = 6 and left at 8.
        enter[i] = inv[i] < 0 ? 3 + i : i;
        leave[i] = inv[i] < 0 ? i : 3 + i;
    }
    auto meets = [&](const Box& b) {
        // Starting at 0 ignores what lies behind the origin and lets a ray that starts inside a
        // box meet it. Distances count in lengths of ray.direction, so maxDistance is a world
        // distance only for a unit direction.
        float tNear = 0, tFar = maxDistance;
        for (int i = 0; i < 3; ++i) {
            const float a = (b.v[enter[i]] - o[i]) * inv[i], c = (b.v[leave[i]] - o[i]) * inv[i];
            if (a > tNear) tNear = a;
            if (c < tFar) tFar = c;
        }
        return tNear <= tFar;
    };
    if (!meets(nodes_[0])) return;
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const int index = stack[--top];
        const Node& node = nodes_[static_cast<size_t>(index)];
        if (node.count > 0) {
            for (int i = node.first; i < node.first + node.count; ++i)
                if (meets(itemBoxes_[static_cast<size_t>(i)])) out.push_back(items_[static_cast<size_t>(i)]);
            continue;
        }
        // Children are tested before being pushed, so a popped node is already known to meet the
        // ray.
        if (meets(nodes_[static_cast<size_t>(node.first)])) stack[top++] = node.first;
        if (meets(nodes_[static_cast<size_t>(index + 1)])) stack[top++] = index + 1;
    }
}

}  // namespace eng

#include "platform/physics/spatial/BoundsTree.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr int kLeafSize = 4;

bool Meets(const Vector3& amin, const Vector3& amax, const Vector3& bmin, const Vector3& bmax) {
    return amin.x <= bmax.x && amax.x >= bmin.x && amin.y <= bmax.y && amax.y >= bmin.y && amin.z <= bmax.z &&
           amax.z >= bmin.z;
}

}  // namespace

void BoundsTree::SetBox(Node& node, const Bounds& box) const {
    Vector3 mn = box.Min(), mx = box.Max();
    for (int i = 0; i < 3; ++i) {
        float pad = 1e-3f + 1e-5f * std::max(std::fabs(mn[i]), std::fabs(mx[i]));
        mn[i] -= pad;
        mx[i] += pad;
    }
    node.min = mn;
    node.max = mx;
}

void BoundsTree::Build(const std::vector<Bounds>& boxes) {
    nodes_.clear();
    items_.resize(boxes.size());
    centers_.resize(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        items_[i] = static_cast<int>(i);
        centers_[i] = boxes[i].center;
    }
    if (!boxes.empty()) BuildRange(boxes, 0, static_cast<int>(boxes.size()));
}

int BoundsTree::BuildRange(const std::vector<Bounds>& boxes, int begin, int end) {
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
        int mid = begin + (end - begin) / 2;
        std::nth_element(items_.begin() + begin, items_.begin() + mid, items_.begin() + end, [&](int a, int b) {
            return centers_[static_cast<size_t>(a)][axis] < centers_[static_cast<size_t>(b)][axis];
        });
        BuildRange(boxes, begin, mid);
        int right = BuildRange(boxes, mid, end);
        nodes_[static_cast<size_t>(index)].first = right;
        nodes_[static_cast<size_t>(index)].count = 0;
    }
    RefitNode(boxes, index);
    return index;
}

void BoundsTree::RefitNode(const std::vector<Bounds>& boxes, int index) {
    Node& node = nodes_[static_cast<size_t>(index)];
    if (node.count > 0) {
        Node box;
        SetBox(box, boxes[static_cast<size_t>(items_[static_cast<size_t>(node.first)])]);
        node.min = box.min;
        node.max = box.max;
        for (int i = 1; i < node.count; ++i) {
            SetBox(box, boxes[static_cast<size_t>(items_[static_cast<size_t>(node.first + i)])]);
            node.min = Vector3::Min(node.min, box.min);
            node.max = Vector3::Max(node.max, box.max);
        }
        return;
    }
    const Node& left = nodes_[static_cast<size_t>(index + 1)];
    const Node& right = nodes_[static_cast<size_t>(node.first)];
    node.min = Vector3::Min(left.min, right.min);
    node.max = Vector3::Max(left.max, right.max);
}

void BoundsTree::Refit(const std::vector<Bounds>& boxes) {
    // Children follow their parent, so a reverse pass sees children first.
    for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) RefitNode(boxes, i);
}

void BoundsTree::Overlapping(const Bounds& box, std::vector<int>& out) const {
    if (nodes_.empty()) return;
    size_t start = out.size();
    const Vector3 mn = box.Min(), mx = box.Max();
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = nodes_[static_cast<size_t>(stack[--top])];
        if (!Meets(node.min, node.max, mn, mx)) continue;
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
    size_t start = out.size();
    // Copied so that the walk keeps them in registers.
    float origin[3], inv[3];
    bool along[3];
    for (int i = 0; i < 3; ++i) {
        origin[i] = ray.origin[i];
        along[i] = ray.direction[i] != 0;
        inv[i] = along[i] ? 1.0f / ray.direction[i] : 0.0f;
    }
    auto hits = [&](const Node& n) {
        float tNear = 0, tFar = maxDistance;
        for (int i = 0; i < 3; ++i) {
            const float o = origin[i];
            if (!along[i]) {
                if (o < n.min[i] || o > n.max[i]) return false;
                continue;
            }
            float t0 = (n.min[i] - o) * inv[i], t1 = (n.max[i] - o) * inv[i];
            if (t0 > t1) std::swap(t0, t1);
            tNear = std::max(tNear, t0);
            tFar = std::min(tFar, t1);
            if (tNear > tFar) return false;
        }
        return true;
    };
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = nodes_[static_cast<size_t>(stack[--top])];
        if (!hits(node)) continue;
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

}  // namespace eng

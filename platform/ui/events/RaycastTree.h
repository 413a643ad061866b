#pragma once
// The trees of the root canvases as the hit test walks them, kept from one hit test to the next.
// Per tree: the canvas groups on the root's ancestors (top down), then the root and its
// descendants in pre-order, each with its UI components (graphics, canvases, canvas groups and
// rect masks, in component order). Subtrees holding none of them are left out. It holds only the
// shape: active and enabled flags and every setting are read by the hit test itself. Valid while
// the roots, the hierarchy, the destroyed objects and what the objects hold stay as they were.
#include <cstdint>
#include <vector>

namespace eng {

class Component;
class SceneObject;

class RaycastTree {
public:
    struct Node {
        SceneObject* object;
        uint32_t end;  // index past the node's subtree
        uint32_t partsBegin, partsEnd;
    };
    struct Tree {
        uint32_t aboveBegin, aboveEnd;  // the ancestors with canvas groups, in Above()
        uint32_t root;                  // in Nodes()
    };

    /// The shape for these root objects (in this order), built again only when it may differ.
    void Refresh(const std::vector<SceneObject*>& roots);

    const std::vector<Tree>& Trees() const { return trees_; }
    const std::vector<Node>& Nodes() const { return nodes_; }
    const std::vector<Node>& Above() const { return above_; }
    const std::vector<Component*>& Parts() const { return parts_; }

private:
    struct Key {
        uint64_t hierarchy = ~0ull, destroyed = ~0ull, composition = ~0ull;
        std::vector<SceneObject*> roots;
        bool operator==(const Key&) const = default;
    };
    void Build(const std::vector<SceneObject*>& roots);
    /// Adds the object's node and its subtree's; drops them again when none holds a part,
    /// unless `keep`.
    void Add(SceneObject* object, bool keep);

    Key key_;
    std::vector<Tree> trees_;
    std::vector<Node> nodes_;
    std::vector<Node> above_;
    std::vector<Component*> parts_;
};

}  // namespace eng

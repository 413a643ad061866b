/*
 * Flattens the object trees under the given roots into index-linked arrays. Refresh decides
 * whether the stored arrays still hold, Build fills them root by root, and Add recurses in
 * pre-order. Nodes name their components as half-open ranges of parts_, so the arrays are cleared
 * and filled together.
 */
#include "platform/ui/events/RaycastTree.h"

#include "platform/engine/scene/Object.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

namespace eng {

namespace {

bool IsPart(ComponentRole role) {
    switch (role) {
        case ComponentRole::Graphic:
        case ComponentRole::Canvas:
        case ComponentRole::CanvasGroup:
        case ComponentRole::RectMask: return true;
        case ComponentRole::Other:
        case ComponentRole::RectTransform: return false;
    }
    return false;
}

}  // namespace

void RaycastTree::Refresh(const std::vector<SceneObject*>& roots) {
    const uint64_t hierarchy = Transform::HierarchyChangeCount(), destroyed = Object::DestroyedCount(),
                   composition = SceneObject::CompositionChangeCount();
    // Nodes and parts are raw pointers, so destruction counts as a change too. The key starts at
    // the maximum counter values, which makes the first call build.
    if (key_.hierarchy == hierarchy && key_.destroyed == destroyed && key_.composition == composition &&
        key_.roots == roots)
        return;
    Build(roots);
    key_ = {hierarchy, destroyed, composition, roots};
}

void RaycastTree::Build(const std::vector<SceneObject*>& roots) {
    trees_.clear();
    nodes_.clear();
    above_.clear();
    parts_.clear();
    std::vector<SceneObject*> chain;
    for (SceneObject* root : roots) {
        Tree tree{};
        tree.aboveBegin = static_cast<uint32_t>(above_.size());
        chain.clear();
        for (Transform* t = root->GetTransform()->Parent(); t; t = t->Parent()) chain.push_back(t->Owner());
        // The chain was gathered from the parent upwards, so it is read backwards to store the
        // outermost group first. The end field of these entries is 0 and unused as a subtree
        // bound.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const auto begin = static_cast<uint32_t>(parts_.size());
            for (const auto& component : (*it)->Components())
                if (component->Role() == ComponentRole::CanvasGroup) parts_.push_back(component.get());
            const auto end = static_cast<uint32_t>(parts_.size());
            if (end > begin) above_.push_back({*it, 0, begin, end});
        }
        tree.aboveEnd = static_cast<uint32_t>(above_.size());
        tree.root = static_cast<uint32_t>(nodes_.size());
        Add(root, true);
        trees_.push_back(tree);
    }
}

void RaycastTree::Add(SceneObject* object, bool keep) {
    const auto index = static_cast<uint32_t>(nodes_.size());
    const auto begin = static_cast<uint32_t>(parts_.size());
    // Own parts go in before the children add theirs, which keeps this node's range contiguous.
    for (const auto& component : object->Components())
        if (IsPart(component->Role())) parts_.push_back(component.get());
    nodes_.push_back({object, 0, begin, static_cast<uint32_t>(parts_.size())});
    const Transform* transform = object->GetTransform();
    const int children = transform->ChildCount();
    for (int i = 0; i < children; ++i) Add(transform->GetChild(i)->Owner(), false);
    // Empty children have already removed themselves, so these two sizes prove the whole subtree
    // empty. A root stays even then, because tree.root must point at it.
    if (!keep && nodes_.size() == index + 1 && parts_.size() == begin) {
        nodes_.pop_back();
        return;
    }
    // Indexed afresh because the recursion may have reallocated nodes_. A node at 3 with two kept
    // leaves at 4 and 5 gets end 6.
    nodes_[index].end = static_cast<uint32_t>(nodes_.size());
}

}  // namespace eng

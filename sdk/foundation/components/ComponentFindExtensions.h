#pragma once
// Searches below a source component's node: its descendants in pre-order (each child before its
// own children, siblings in order), never the source itself. Names and tags compare exactly.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/canvas/RectTransform.h"
#include "sdk/foundation/components/Exceptions.h"

namespace Quorvin::SDK::Extensions::ComponentFindExtensions {

namespace detail {
template <class Match>
void CollectDescendants(eng::Transform* node, Match&& match, std::vector<eng::Transform*>& out, bool firstOnly) {
    for (int i = 0; i < node->ChildCount(); ++i) {
        if (firstOnly && !out.empty()) return;
        eng::Transform* child = node->GetChild(i);
        if (match(child)) {
            out.push_back(child);
            if (firstOnly) return;
        }
        CollectDescendants(child, match, out, firstOnly);
    }
}
template <class Range>
bool NameIn(const Range& names, const std::string& name) {
    for (const auto& n : names)
        if (n == name) return true;
    return false;
}
inline eng::Transform* SourceNode(const eng::Component* source) {
    if (!source) throw NullReferenceException("component search: the source is none");
    return source->GetTransform();
}
}  // namespace detail

/// Every descendant node whose name is one of targetNames, in search order.
std::vector<eng::Transform*> FindNamedTransforms(const eng::Component* source, const std::vector<std::string>& targetNames);
/// The first descendant node whose name is one of targetNames, or none.
eng::Transform* FindNamedTransform(const eng::Component* source, const std::vector<std::string>& targetNames);
/// Every descendant node whose tag is one of targetTags, each node once, in search order.
std::vector<eng::Transform*> FindTaggedTransforms(const eng::Component* source, const std::vector<std::string>& targetTags);
/// The first descendant node whose tag is one of targetTags, or none.
eng::Transform* FindTaggedTransform(const eng::Component* source, const std::vector<std::string>& targetTags);

/// The components T of the named descendants that have one, in search order (names as any
/// range of strings).
template <class T, class Range>
std::vector<T*> FindChildren(const eng::Component* source, const Range& targetNames) {
    std::vector<eng::Transform*> named;
    detail::CollectDescendants(
        detail::SourceNode(source), [&](eng::Transform* t) { return detail::NameIn(targetNames, t->Owner()->Name()); },
        named, false);
    std::vector<T*> out;
    for (eng::Transform* t : named)
        if (T* c = t->Owner()->GetComponent<T>()) out.push_back(c);
    return out;
}
/// FindChildren with the names as a list.
template <class T>
std::vector<T*> FindChildren(const eng::Component* source, const std::vector<std::string>& targetNames) {
    return FindChildren<T, std::vector<std::string>>(source, targetNames);
}
/// The component T of the first named descendant that has one, or none.
template <class T>
T* FindChild(const eng::Component* source, const std::vector<std::string>& targetNames) {
    for (eng::Transform* t : FindNamedTransforms(source, targetNames))
        if (T* c = t->Owner()->GetComponent<T>()) return c;
    return nullptr;
}
/// FindChild for the UI rectangle node type with the single name targetName.
inline eng::RectTransform* FindRectTransform(const eng::Component* source, const std::string& targetName) {
    return FindChild<eng::RectTransform>(source, {targetName});
}
/// Whether the component's object also has a component of type T.
template <class T>
bool Has(const eng::Component* component) {
    if (!component) throw NullReferenceException("Has: the component is none");
    return component->Owner()->GetComponent<T>() != nullptr;
}

}  // namespace Quorvin::SDK::Extensions::ComponentFindExtensions

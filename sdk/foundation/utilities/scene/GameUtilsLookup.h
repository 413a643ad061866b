#pragma once
// GameUtils, scene-graph lookup: children by name or tag (the start first, then its descendants
// depth-first in sibling order, inactive ones included, names compared exactly), parents, root
// objects and object paths. A none start raises NullReferenceException. Main thread only.
#include <string>
#include <vector>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "sdk/foundation/components/Exceptions.h"
#include "sdk/foundation/components/LazySequence.h"

namespace Quorvin::SDK::Utilities::GameUtils {

/// Appended to the name of an object that SafeDestroy removes.
inline constexpr const char* DESTROYED_NAME_SUFFIX = "!Old";

/// The missing-child error: "Missing child '<name>' in '<start>'".
[[noreturn]] void ThrowMissingChild(const std::string& name, const std::string& startName);

/// The node itself when its name matches, else the first match among its children's subtrees.
eng::Transform* FindDeepChildRec(eng::Transform* node, const std::string& name);
/// The start when its own name matches (even an empty one), none for an empty name, else the
/// first descendant depth-first; failIfMissing raises the missing-child error on a miss.
eng::Transform* FindDeepChild(eng::Transform* node, const std::string& name, bool failIfMissing);
/// As the three-argument form without failing, except that an empty name always gives none.
eng::Transform* FindDeepChild(eng::Transform* node, const std::string& name);
/// The object form of FindDeepChild.
eng::SceneObject* FindDeepChild(eng::SceneObject* obj, const std::string& name, bool failIfMissing = false);

/// The node named name (the start or a descendant, depth-first); see FindDeepChild.
eng::Transform* DeepChild(eng::Transform* node, const std::string& name, bool failIfMissing = false);
/// The object named name (the start or a descendant, depth-first); see FindDeepChild.
eng::SceneObject* DeepChild(eng::SceneObject* obj, const std::string& name, bool failIfMissing = false);

/// The component T of the object DeepChild finds; with failIfMissing a missing object or a
/// missing component raises the missing-child error.
template <class T>
T* DeepChild(eng::Transform* node, const std::string& name, bool failIfMissing = false) {
    eng::Transform* found = DeepChild(node, name, failIfMissing);
    if (!found) return nullptr;
    T* component = found->Owner()->GetComponent<T>();
    if (!component && failIfMissing) ThrowMissingChild(name, node->Owner()->Name());
    return component;
}
/// The object form of DeepChild<T>.
template <class T>
T* DeepChild(eng::SceneObject* obj, const std::string& name, bool failIfMissing = false) {
    if (!obj) throw NullReferenceException("DeepChild: the start object is none");
    return DeepChild<T>(obj->GetTransform(), name, failIfMissing);
}

/// DeepChild's result, computed once per (object, name) and then answered from a cache that
/// lives as long as the process. Entries are keyed by the object's never-reused instance id and
/// hold weak handles, so a destroyed result reads as none and never as another object. A call
/// that raises caches nothing; failIfMissing is not part of the key.
eng::SceneObject* CachedDeepChild(eng::SceneObject* obj, const std::string& name, bool failIfMissing = false);
/// Number of entries of the lookup cache (tests).
size_t DeepChildCacheSize();

/// The first direct child (not deeper) whose name matches, or none.
eng::Transform* FindChildByName(eng::Transform* node, const std::string& name);
/// Every node of the subtree, the start included, whose name matches, in search order; an empty
/// name gives an empty list.
std::vector<eng::Transform*> FindDeepChildren(eng::Transform* node, const std::string& name);
/// The first node of the subtree, the start included, whose tag matches; an empty tag gives none.
eng::Transform* FindDeepChildWithTag(eng::Transform* node, const std::string& tag);
/// Every node of the subtree, the start included, whose tag matches, in search order; "*"
/// matches every node and an empty tag gives an empty list.
std::vector<eng::Transform*> FindDeepChildrenWithTag(eng::Transform* node, const std::string& tag);

/// The component T of every object of the subtree, the start included, that has one.
template <class T>
std::vector<T*> FindDeepChildren(eng::Transform* node) {
    if (!node) throw NullReferenceException("FindDeepChildren: the start node is none");
    std::vector<T*> out;
    node->Owner()->Visit(true, [&](const eng::SceneObject& object) {
        if (T* t = object.GetComponent<T>()) out.push_back(t);
        return false;
    });
    return out;
}
/// Same as FindDeepChildren<T>.
template <class T>
std::vector<T*> DeepChildren(eng::Transform* node) {
    return FindDeepChildren<T>(node);
}

/// The node itself when its name matches, else the nearest ancestor whose name matches, or none.
eng::Transform* FindParent(eng::Transform* node, const std::string& name);
/// The component T of the start (when includeSource) or of its nearest ancestor that has one.
template <class T>
T* FindParentComponent(eng::Transform* node, bool includeSource = true) {
    if (!node) throw NullReferenceException("FindParentComponent: the start node is none");
    for (eng::Transform* t = includeSource ? node : node->Parent(); t; t = t->Parent())
        if (T* c = t->Owner()->GetComponent<T>()) return c;
    return nullptr;
}

/// The first root object of the active scene, in root order, whose name matches, or none.
eng::SceneObject* FindRootObject(const std::string& name);
/// Every root object of the active scene whose name matches, in root order; the root list is
/// taken when an enumeration begins.
LazySequence<eng::SceneObject*> FindRootObjects(const std::string& name);

/// The names below the top-level ancestor down to the object, joined by ">" (the root's own
/// name is left out; a root or a direct child of one gives its own name).
std::string ObjectPath(eng::SceneObject* obj);
/// The names from the root down to the node, joined by ">", the root included.
std::string GetTransformPathName(eng::Transform* node);
/// The part of a name before its first "(", trimmed ("Coin (1)" gives "Coin").
std::string CleanObjName(const std::string& name);

}  // namespace Quorvin::SDK::Utilities::GameUtils

/*
 * Searches the scene graph by walking transforms recursively downward or along parents upward,
 * comparing names or tags on the way. The DeepChild forms forward to FindDeepChild, which handles
 * empty names and misses and leaves the walk to FindDeepChildRec. CachedDeepChild puts a per-run
 * cache in front of that path; the other lookups search afresh. Returned transforms and objects
 * are plain pointers into the live scene.
 */
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

#include <map>
#include <utility>

#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/core/RunState.h"

namespace Quorvin::SDK::Utilities::GameUtils {
namespace {

std::string NameOf(const eng::Transform* node) { return node->Owner()->Name(); }

void RequireStart(const void* start, const char* operation) {
    if (!start) throw NullReferenceException(std::string(operation) + ": the start is none");
}

// Visits a node before its children. The child count is read again on each step, so visit should
// not add, remove or reorder children.
template <class F>
void PreOrder(eng::Transform* node, F&& visit) {
    visit(node);
    for (int i = 0; i < node->ChildCount(); ++i) PreOrder(node->GetChild(i), visit);
}

// Key: the start object's instance id (never reused) and the searched name.
struct DeepChildLookups {
    std::map<std::pair<int, std::string>, eng::Ref<eng::SceneObject>> cache;
};
std::map<std::pair<int, std::string>, eng::Ref<eng::SceneObject>>& DeepChildCache() {
    return eng::RunState<DeepChildLookups>().cache;
}

}  // namespace

void ThrowMissingChild(const std::string& name, const std::string& startName) {
    throw Exception("Missing child '" + name + "' in '" + startName + "'");
}

// Returning at the first match ends the whole recursion, so a deep match under the first child
// beats a direct child that comes second. An empty name is compared like any other here; the
// callers filter it out.
eng::Transform* FindDeepChildRec(eng::Transform* node, const std::string& name) {
    RequireStart(node, "FindDeepChildRec");
    if (NameOf(node) == name) return node;
    for (int i = 0; i < node->ChildCount(); ++i)
        if (eng::Transform* found = FindDeepChildRec(node->GetChild(i), name)) return found;
    return nullptr;
}

eng::Transform* FindDeepChild(eng::Transform* node, const std::string& name, bool failIfMissing) {
    RequireStart(node, "FindDeepChild");
    if (NameOf(node) == name) return node;
    // Reached only when the start's own name differs, so an empty name can match an unnamed start
    // but not an unnamed descendant.
    eng::Transform* found = name.empty() ? nullptr : FindDeepChildRec(node, name);
    if (!found && failIfMissing) ThrowMissingChild(name, NameOf(node));
    return found;
}

eng::Transform* FindDeepChild(eng::Transform* node, const std::string& name) {
    RequireStart(node, "FindDeepChild");
    // Tested before any name is compared, so unlike the three-argument form even an unnamed start
    // gives none.
    if (name.empty()) return nullptr;
    return FindDeepChildRec(node, name);
}

eng::SceneObject* FindDeepChild(eng::SceneObject* obj, const std::string& name, bool failIfMissing) {
    RequireStart(obj, "FindDeepChild");
    eng::Transform* found = FindDeepChild(obj->GetTransform(), name, failIfMissing);
    return found ? found->Owner() : nullptr;
}

eng::Transform* DeepChild(eng::Transform* node, const std::string& name, bool failIfMissing) {
    return FindDeepChild(node, name, failIfMissing);
}

eng::SceneObject* DeepChild(eng::SceneObject* obj, const std::string& name, bool failIfMissing) {
    return FindDeepChild(obj, name, failIfMissing);
}

eng::SceneObject* CachedDeepChild(eng::SceneObject* obj, const std::string& name, bool failIfMissing) {
    RequireStart(obj, "CachedDeepChild");
    auto key = std::make_pair(obj->InstanceId(), name);
    auto& cache = DeepChildCache();
    // A hit is final, even when it holds none. A miss cached with failIfMissing off is later
    // answered with none, without raising, though failIfMissing is on or a matching child has
    // since been added. A result that was renamed or moved is still returned.
    if (auto it = cache.find(key); it != cache.end()) return it->second.Get();
    eng::SceneObject* found = DeepChild(obj, name, failIfMissing);
    // Misses are stored too. When DeepChild raises, this line is not reached, and the next call
    // searches again.
    cache.emplace(std::move(key), eng::Ref<eng::SceneObject>(found));
    return found;
}

size_t DeepChildCacheSize() { return DeepChildCache().size(); }

eng::Transform* FindChildByName(eng::Transform* node, const std::string& name) {
    RequireStart(node, "FindChildByName");
    for (int i = 0; i < node->ChildCount(); ++i)
        if (NameOf(node->GetChild(i)) == name) return node->GetChild(i);
    return nullptr;
}

std::vector<eng::Transform*> FindDeepChildren(eng::Transform* node, const std::string& name) {
    RequireStart(node, "FindDeepChildren");
    std::vector<eng::Transform*> out;
    if (name.empty()) return out;
    PreOrder(node, [&](eng::Transform* t) {
        if (NameOf(t) == name) out.push_back(t);
    });
    return out;
}

eng::Transform* FindDeepChildWithTag(eng::Transform* node, const std::string& tag) {
    RequireStart(node, "FindDeepChildWithTag");
    if (tag.empty()) return nullptr;
    // The tag goes straight to CompareTag; the "*" wildcard belongs to FindDeepChildrenWithTag
    // alone.
    if (node->CompareTag(tag)) return node;
    for (int i = 0; i < node->ChildCount(); ++i)
        if (eng::Transform* found = FindDeepChildWithTag(node->GetChild(i), tag)) return found;
    return nullptr;
}

std::vector<eng::Transform*> FindDeepChildrenWithTag(eng::Transform* node, const std::string& tag) {
    RequireStart(node, "FindDeepChildrenWithTag");
    std::vector<eng::Transform*> out;
    if (tag.empty()) return out;
    const bool any = tag == "*";
    PreOrder(node, [&](eng::Transform* t) {
        if (any || t->CompareTag(tag)) out.push_back(t);
    });
    return out;
}

eng::Transform* FindParent(eng::Transform* node, const std::string& name) {
    RequireStart(node, "FindParent");
    for (eng::Transform* t = node; t; t = t->Parent())
        if (NameOf(t) == name) return t;
    return nullptr;
}

eng::SceneObject* FindRootObject(const std::string& name) {
    eng::Scene* scene = eng::SceneManager::GetActiveScene();
    if (!scene) return nullptr;
    for (eng::SceneObject* root : scene->GetRootSceneObjects())
        if (root->Name() == name) return root;
    return nullptr;
}

LazySequence<eng::SceneObject*> FindRootObjects(const std::string& name) {
    // The name is captured by value because enumeration may start after the caller's string is
    // gone. Each run of this outer function builds its own root list and index, so enumerations do
    // not disturb one another.
    return LazySequence<eng::SceneObject*>([name]() -> LazySequence<eng::SceneObject*>::Generator {
        // Weak handles, since roots may be destroyed between two steps of the enumeration.
        std::vector<eng::Ref<eng::SceneObject>> roots;
        if (eng::Scene* scene = eng::SceneManager::GetActiveScene())
            for (eng::SceneObject* root : scene->GetRootSceneObjects()) roots.emplace_back(root);
        size_t index = 0;
        return [name, roots = std::move(roots), index]() mutable -> std::optional<eng::SceneObject*> {
            while (index < roots.size()) {
                eng::SceneObject* object = roots[index++].Get();
                // The name is compared when the root is reached, so a rename made during the
                // enumeration counts.
                if (object && object->Name() == name) return object;
            }
            return std::nullopt;
        };
    });
}

std::string ObjectPath(eng::SceneObject* obj) {
    RequireStart(obj, "ObjectPath");
    eng::Transform* t = obj->GetTransform();
    std::string path = NameOf(t);
    // Climbs only while the parent itself has a parent, which keeps the root out. For Canvas,
    // Panel, Button, the path starts as "Button", becomes "Panel>Button", and the loop stops
    // because Canvas has no parent.
    while (t->Parent() && t->Parent()->Parent()) {
        t = t->Parent();
        path = NameOf(t) + ">" + path;
    }
    return path;
}

std::string GetTransformPathName(eng::Transform* node) {
    RequireStart(node, "GetTransformPathName");
    std::string path = NameOf(node);
    // Runs until there is no parent, so the same Button gives "Canvas>Panel>Button".
    for (eng::Transform* t = node->Parent(); t; t = t->Parent()) path = NameOf(t) + ">" + path;
    return path;
}

std::string CleanObjName(const std::string& name) {
    // Without a "(", find gives npos and substr keeps the whole name.
    std::string head = name.substr(0, name.find('('));
    const char* space = " \t\n\v\f\r";
    size_t first = head.find_first_not_of(space);
    // Nothing but whitespace before the bracket, as in "(Clone)", gives an empty string.
    if (first == std::string::npos) return {};
    size_t last = head.find_last_not_of(space);
    // For " Coin (1)" the head is " Coin ", first is 1 and last is 4, so four characters remain:
    // "Coin".
    return head.substr(first, last - first + 1);
}

}  // namespace Quorvin::SDK::Utilities::GameUtils

#pragma once
// A pool of reusable scene objects of one component type. Every item it knows sits in exactly
// one of three sets: ready (switched off, free for reuse), occupied (handed out, switched on)
// and to-be-destroyed (retired, waiting for DestroyElements). With a root name, every item it
// hands out, takes back or prefills is placed under one root object of that name.
// Items are held by handle: an item destroyed by others (a scene unload) is dropped from every
// set at the next operation instead of being handed out. The pool makes items only through its
// caller's creation function and destroys them only when told. Main thread only.
#include <functional>
#include <string>
#include <unordered_set>

#include "platform/engine/text/Exceptions.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

template <class T>
class MergeObjectsPool {
public:
    using Condition = std::function<bool(T*)>;
    using Creator = std::function<T*()>;

    /// An empty pool; a non-empty name creates a new root object of that name.
    explicit MergeObjectsPool(const std::string& rootName) : rootName_(rootName) {
        if (!rootName_.empty()) root_ = eng::SceneObject::Create(rootName_);
    }
    /// As above, then calls create capacity times; each item it gives goes to ready, switched
    /// off under the root (no function, or an answer of none, adds nothing).
    MergeObjectsPool(const Creator& create, int capacity, const std::string& rootName)
        : MergeObjectsPool(rootName) {
        for (int i = 0; i < capacity && create; ++i) {
            T* item = create();
            if (!item) continue;
            ready_.insert(eng::Ref<T>(item));
            item->Owner()->SetActive(false);
            PlaceUnderRoot(item);
        }
    }
    /// Empties the ready and occupied sets and logs "Destroyed"; destroys no scene objects.
    ~MergeObjectsPool() {
        ready_.clear();
        occupied_.clear();
        eng::Log::Info("Destroyed");
    }
    MergeObjectsPool(const MergeObjectsPool&) = delete;
    MergeObjectsPool& operator=(const MergeObjectsPool&) = delete;

    /// Hands out the first ready item the condition accepts, else a new one from create; the
    /// item becomes occupied, switched on and placed under the root keeping its world pose.
    /// None (nothing changes) when create is needed and answers none.
    T* GetElem(const Condition& condition, const Creator& create) {
        Prune();
        T* item = nullptr;
        for (auto it = ready_.begin(); it != ready_.end(); ++it) {
            T* candidate = it->Get();
            if (condition && condition(candidate)) {
                item = candidate;
                ready_.erase(it);
                break;
            }
        }
        if (!item) {
            if (!create) return nullptr;
            item = create();
            if (!item) return nullptr;
        }
        occupied_.insert(eng::Ref<T>(item));
        item->Owner()->SetActive(true);
        PlaceUnderRoot(item);
        return item;
    }

    /// Takes an occupied item back: destroyed with removeForever, else ready, switched off and
    /// under the root. Throws eng::ArgumentException "The item is not from the pool" when the
    /// item is not occupied; the pool is then unchanged. Always answers true.
    bool FreeElem(T* item, bool removeForever) {
        Prune();
        auto it = occupied_.find(eng::Ref<T>(item));
        if (!item || it == occupied_.end()) throw eng::ArgumentException("The item is not from the pool");
        occupied_.erase(it);
        if (removeForever) {
            eng::Destroy(item->Owner());
        } else {
            ready_.insert(eng::Ref<T>(item));
            item->Owner()->SetActive(false);
            PlaceUnderRoot(item);
        }
        return true;
    }

    /// Moves every ready item the condition accepts to to-be-destroyed; answers how many.
    int MarkElementsForDestroy(const Condition& condition) {
        Prune();
        for (const auto& ref : ready_)
            if (condition && condition(ref.Get())) scratch_.insert(ref);
        for (const auto& ref : scratch_) {
            ready_.erase(ref);
            toBeDestroyed_.insert(ref);
        }
        int moved = static_cast<int>(scratch_.size());
        scratch_.clear();
        return moved;
    }

    /// Destroys the object of every to-be-destroyed item and empties that set; answers how many.
    int DestroyElements() {
        int count = 0;
        for (const auto& ref : toBeDestroyed_) {
            if (T* item = ref.Get()) {
                eng::Destroy(item->Owner());
                ++count;
            }
        }
        toBeDestroyed_.clear();
        return count;
    }

    int GetOccupiedCount() { Prune(); return static_cast<int>(occupied_.size()); }
    int GetOccupiedCount(const Condition& condition) { Prune(); return CountIf(occupied_, condition); }
    int GeReadyCount() { Prune(); return static_cast<int>(ready_.size()); }
    int GeReadyCount(const Condition& condition) { Prune(); return CountIf(ready_, condition); }

    /// The root object, or null for a pool without one.
    eng::SceneObject* Root() const { return root_.Get(); }

private:
    using Set = std::unordered_set<eng::Ref<T>>;

    static bool IsGone(const eng::Ref<T>& ref) {
        T* item = ref.Get();
        return !item || item->IsDestroying() || !item->Owner() || item->Owner()->IsDestroying();
    }
    void Prune() {
        std::erase_if(ready_, IsGone);
        std::erase_if(occupied_, IsGone);
        std::erase_if(toBeDestroyed_, IsGone);
    }
    static int CountIf(const Set& set, const Condition& condition) {
        int n = 0;
        for (const auto& ref : set)
            if (condition && condition(ref.Get())) ++n;
        return n;
    }
    void PlaceUnderRoot(T* item) {
        if (rootName_.empty()) return;
        if (!root_) root_ = eng::SceneObject::Create(rootName_);
        item->GetTransform()->SetParent(root_->GetTransform(), true);
    }

    Set ready_;
    Set occupied_;
    Set toBeDestroyed_;
    Set scratch_;
    std::string rootName_;
    eng::Ref<eng::SceneObject> root_;
};

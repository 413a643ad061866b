#pragma once
// The bonus coins' pool, a part of PetjumpGame: every coin lives under one root
// "BonusLevelCoins" made at the first round reset; a free coin is an inactive one. Main thread.
#include <vector>

#include "platform/engine/scene/Ref.h"

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng

class PetjumpCoinPool {
public:
    /// The root, or null before the first round reset.
    eng::SceneObject* Root() const { return root_.Get(); }
    /// Makes the root "BonusLevelCoins" under the parent.
    void MakeRoot(eng::Transform* parent);
    /// A coin made under the root joins the pool.
    void Add(eng::Transform* coin) { coins_.emplace_back(coin); }
    /// The first inactive coin, or null when every coin is in use.
    eng::Transform* TakeFree() const;
    /// Every coin back: its trigger off, inactive.
    void FreeAll();
    /// The animators of the coins in use on or off.
    void SetAnimators(bool on);

    /// A coin back in the pool: its trigger off, inactive.
    static void Free(eng::Transform* coin);
    /// A coin's trigger collider on or off.
    static void SetCollider(eng::Transform* coin, bool enabled);

private:
    eng::Ref<eng::SceneObject> root_;
    std::vector<eng::Ref<eng::Transform>> coins_;
};

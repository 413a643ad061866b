/*
 * Reuses bonus coins by treating the scene object's active flag as the only record of whether a
 * coin is taken.
 */
#include "games/petjump/round/PetjumpCoinPool.h"

#include "platform/anim/Animator.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/planar/Collider2D.h"

void PetjumpCoinPool::MakeRoot(eng::Transform* parent) { root_ = eng::SceneObject::Create("BonusLevelCoins", parent); }

// The coin comes back still inactive, so the caller must activate it before the next call, or the
// same coin is handed out twice.
eng::Transform* PetjumpCoinPool::TakeFree() const {
    for (const auto& ref : coins_)
        if (eng::Transform* t = ref.Get(); t && !t->Owner()->ActiveSelf()) return t;
    return nullptr;
}

void PetjumpCoinPool::FreeAll() {
    for (auto& ref : coins_)
        if (eng::Transform* t = ref.Get()) Free(t);
}

// Free coins are skipped, so a coin taken later keeps its old animator setting until this runs
// again.
void PetjumpCoinPool::SetAnimators(bool on) {
    for (auto& ref : coins_)
        if (eng::Transform* t = ref.Get(); t && t->Owner()->ActiveSelf())
            if (eng::Animator* a = t->Owner()->GetComponent<eng::Animator>()) a->SetEnabled(on);
}

void PetjumpCoinPool::Free(eng::Transform* coin) {
    SetCollider(coin, false);
    coin->Owner()->SetActive(false);
}

void PetjumpCoinPool::SetCollider(eng::Transform* coin, bool enabled) {
    if (eng::Collider2D* c = coin->Owner()->GetComponentInChildren<eng::Collider2D>(true)) c->SetEnabled(enabled);
}

/*
 * Breaks a mounted part into loose pieces. Crash lists the active descendants, then wraps each one
 * that has a renderer and no particle system in a new pivot that carries a rigid body, and pushes
 * it away from this object's position. The new bodies are collected in a list that FinishCrash
 * drops, while the pivots stay in the hierarchy.
 */
#include "games/flight/body/CanonGameCrashable.h"

#include "games/flight/body/ActivateVFXOnCollision.h"
#include "games/flight/scene/CanonGameManager.h"
#include "games/common/GameLinks.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/random/Random.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/spatial/BoxCollider.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/physics/spatial/RigidBody.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "platform/render/renderers/Renderer.h"

namespace {

// Active descendants (the start excluded) in hierarchy order.
void CollectActive(eng::Transform* node, std::vector<eng::Ref<eng::Transform>>& out) {
    for (int i = 0; i < node->ChildCount(); ++i) {
        eng::Transform* child = node->GetChild(i);
        // An inactive child is skipped together with its whole subtree, even if nodes below it are
        // active themselves.
        if (!child->Owner()->ActiveSelf()) continue;
        out.emplace_back(child);
        CollectActive(child, out);
    }
}

}  // namespace

void CanonGameCrashable::Register() {
    // The hook lets shared code add this behaviour to a part without knowing the flight game's
    // class.
    GameLinks::MakeCrashable() = [](eng::SceneObject* part) { part->AddComponent<CanonGameCrashable>(); };
}

void CanonGameCrashable::OnCreate() {
    for (eng::Renderer* r : Owner()->GetComponentsInChildren<eng::Renderer>(false)) explosiveParts_.emplace_back(r);
}

void CanonGameCrashable::Crash() {
    eng::Log::Info(">>> Crash");
    std::vector<eng::Ref<eng::Transform>> parts;
    // The list is taken before any change, because the loop inserts pivots into the same hierarchy
    // it would otherwise be walking.
    CollectActive(GetTransform(), parts);
    const eng::Vector3 centre = GetTransform()->Position();
    CanonGameManager* game = CanonGameManager::Instance();
    for (const eng::Ref<eng::Transform>& ref : parts) {
        eng::Transform* part = ref.Get();
        if (!part) continue;
        eng::SceneObject* object = part->Owner();
        if (object->Name().find("CanonGameBounds") != std::string::npos) eng::Destroy(object);
        if (object->GetComponent<eng::ParticleSystem>() || !object->GetComponent<eng::Renderer>()) continue;
        eng::Collider* collider = object->GetComponent<eng::Collider>();
        if (!collider) {
            auto* box = object->AddComponent<eng::BoxCollider>();
            box->SetIsTrigger(false);
            // The box is fitted while the piece still has its old parent and scale, before the
            // pivot takes them over.
            box->SetFromWorldBounds(object->GetComponent<eng::Renderer>()->GetBounds());
            collider = box;
        }
        collider_ = collider;

        eng::Transform* parent = part->Parent();
        const int index = part->GetSiblingIndex();
        eng::SceneObject* pivot = eng::SceneObject::Create("ParentPivot", parent);
        eng::Transform* pt = pivot->GetTransform();
        // The pivot takes the piece's sibling place and local pose, and the piece then becomes its
        // child at zero, so it does not jump on screen.
        pt->SetSiblingIndex(index);
        pt->SetLocalPosition(part->LocalPosition());
        pt->SetLocalRotation(part->LocalRotation());
        pt->SetLocalScale(part->LocalScale());
        // A negative number means the layer does not exist; the piece then keeps its own layer,
        // and the pivot copies whichever applies.
        if (const int debris = eng::LayerMask::NameToLayer("FlightDebris"); debris >= 0) object->SetLayer(debris);
        pivot->SetLayer(object->Layer());
        part->SetParent(pt, false);
        part->SetLocalPosition(eng::Vector3::Zero());
        part->SetLocalRotation(eng::Quaternion::Identity());
        part->SetLocalScale(eng::Vector3::One());
        auto* body = pivot->AddComponent<eng::RigidBody>();
        rb_ = body;
        body->AddExplosionForce(100, centre, 10);
        // About four pieces in ten get a hit effect; without an effect id the name stays empty and
        // the added behaviour does nothing.
        if (eng::Random::Value() < 0.4f) {
            auto* vfx = pivot->AddComponent<ActivateVFXOnCollision>();
            if (game)
                if (auto id = game->GetRandomCrashableEffect()) vfx->VfxResourceName = *id;
        }
        if (!rbSet_) rbSet_ = std::make_unique<std::vector<eng::Ref<eng::RigidBody>>>();
        rbSet_->push_back(rb_);
    }
}

void CanonGameCrashable::FinishCrash() {
    if (!rbSet_) return;
    rb_.Reset();
    rbSet_.reset();
}

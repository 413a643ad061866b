/*
 * Plays one effect at this object's own position when it touches something on the obstacle layer,
 * then removes itself so that later hits stay silent.
 */
#include "games/flight/ActivateVFXOnCollision.h"

#include "platform/engine/Lifetime.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collision.h"
#include "platform/physics/LayerMask.h"
#include "shell/audio/VFXElement.h"
#include "shell/audio/VFXManager.h"

void ActivateVFXOnCollision::Start() { startTime_ = eng::Time::GetTime(); }

void ActivateVFXOnCollision::OnContact(const eng::Collision& collision) {
    if (VfxResourceName.empty() || eng::Time::GetTime() - startTime_ < delay) return;
    // Contacts within the delay after Start are ignored without using up the behaviour, so a later
    // hit can still play the effect.
    eng::SceneObject* other = collision.gameObject.Get();
    if (!other || other->Layer() != eng::LayerMask::NameToLayer("CharcterCollision")) return;
    if (VFXManager* vfx = VFXManager::Instance())
        if (eng::Ref<VFXElement> shown = vfx->Show(VfxResourceName, GetTransform()->Position()))
            shown->SetScaleFactor(GetTransform()->LocalScale().Magnitude());
    eng::Destroy(this);
}

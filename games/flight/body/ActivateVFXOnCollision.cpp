/*
 * Gives a debris piece its single hit effect: Start notes the time, and the first obstacle contact
 * after the delay plays the effect and removes the component.
 */
#include "games/flight/body/ActivateVFXOnCollision.h"

#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/spatial/Collision.h"
#include "platform/physics/layers/LayerMask.h"
#include "shell/audio/VFXElement.h"
#include "shell/audio/VFXManager.h"

void ActivateVFXOnCollision::Start() { startTime_ = eng::Time::GetTime(); }

void ActivateVFXOnCollision::OnContact(const eng::Collision& collision) {
    // Pieces may touch at the moment they break apart, so hits in the first 0.1 seconds do not
    // count; an empty effect name keeps the behaviour idle.
    if (VfxResourceName.empty() || eng::Time::GetTime() - startTime_ < delay) return;
    eng::SceneObject* other = collision.object.Get();
    if (!other || other->Layer() != eng::LayerMask::NameToLayer("CharcterCollision")) return;
    if (VFXManager* vfx = VFXManager::Instance())
        if (eng::Ref<VFXElement> shown = vfx->Show(VfxResourceName, GetTransform()->Position()))
            shown->SetScaleFactor(GetTransform()->LocalScale().Magnitude());
    eng::Destroy(this);
}

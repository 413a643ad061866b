/*
 * Forwards an animator's sound events to a bar found among its parents, looked up anew on each
 * event; with no bar found, the event is dropped.
 */
#include "games/petjump/round/PetjumpBarEventRelay.h"

#include "games/petjump/round/PetjumpBar.h"
#include "platform/engine/scene/SceneObject.h"

void PetjumpBarEventRelay::OnCreate() {
    RegisterAnimationEvent("PlayAnimSFX", [this](const eng::AnimationEvent&) {
        if (PetjumpBar* bar = GetComponentInParent<PetjumpBar>(true)) bar->PlayAnimSFX();
    });
    RegisterAnimationEvent("PlaySFX", [this](const eng::AnimationEvent& e) {
        if (PetjumpBar* bar = GetComponentInParent<PetjumpBar>(true)) bar->PlaySFX(e.stringParameter);
    });
}

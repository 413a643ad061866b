/*
 * Turns a finger-down event into a call of OnPress by a ray test against the object's own
 * collider. The subscription lasts from OnEnable to OnDisable, so the handler's captured pointer
 * is not used while the button is disabled. A camera and the pressable flag must be set from
 * outside first, as the flag starts false.
 */
#include "games/merge/bonus/PressableStill.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/input/Finger.h"
#include "platform/input/Touch.h"
#include "platform/physics/spatial/Collider.h"
#include "platform/physics/spatial/Physics.h"
#include "platform/render/camera/Camera.h"

eng::Camera* PressableStill::UseCam() const { return useCam_.Get(); }

void PressableStill::SetCam(eng::Camera* cam) { useCam_ = cam; }

void PressableStill::Start() { objectCollider_ = Owner()->GetComponent<eng::Collider>(); }

void PressableStill::OnEnable() {
    fingerDown_ = eng::Touch::OnFingerDown().Subscribe([this](const eng::Finger& f) { OnFingerDown(f); });
}

void PressableStill::OnDisable() { fingerDown_.Reset(); }

void PressableStill::OnFingerDown(const eng::Finger& finger) {
    if (finger.StartedOverGui() || !isPressable_) return;
    eng::Camera* cam = useCam_.Get();
    if (!cam) return;
    // Taken at start; a press before the first frame reads it now.
    if (!objectCollider_) objectCollider_ = Owner()->GetComponent<eng::Collider>();
    eng::Collider* own = objectCollider_.Get();
    if (!own) return;
    // All hits along the ray are searched, so another collider in front of the button does not
    // block the press.
    for (const eng::RaycastHit& hit : eng::Physics::RaycastAll(cam->ScreenPointToRay(finger.ScreenPosition()))) {
        if (hit.collider.Get() != own) continue;
        // The action is copied before it runs, so it may replace or clear OnPress from inside the
        // call.
        if (auto action = OnPress) action();
        return;
    }
}

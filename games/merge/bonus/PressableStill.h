#pragma once
// A still 3D button on the board (the lucky-wheel and fever buttons): while enabled it listens
// to finger downs and, when a ray from its camera through the finger hits its own collider,
// runs OnPress once. A finger that started over the UI, a button that is not pressable or one
// without a camera ignores the touch. Main thread.
#include <functional>

#include "platform/engine/core/Event.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class Camera;
class Collider;
class Finger;
}  // namespace eng

class PressableStill : public eng::GameBehaviour {
public:
    /// The owner's action.
    std::function<void()> OnPress;

    eng::Camera* UseCam() const;
    void SetCam(eng::Camera* cam);
    bool IsPressable() const { return isPressable_; }
    void SetIsPressable(bool value) { isPressable_ = value; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The finger-down handler.
    void OnFingerDown(const eng::Finger& finger);

private:
    eng::Ref<eng::Camera> useCam_;
    eng::Ref<eng::Collider> objectCollider_;
    bool isPressable_ = false;
    eng::Subscription fingerDown_;
};

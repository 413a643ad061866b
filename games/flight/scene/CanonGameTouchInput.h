#pragma once
// The flight game's fingers, over the touch package (every finger reports to this one input; the
// mouse is finger 0 in the window). A press on the launch spot "LanuchSpot" (layer
// "CurrentCreature") while the game accepts a launch starts the aim; while pressed, the aim point
// is where the finger's ray meets the ground ("CharcterCollision" or "Ground"). Lifting any
// finger raises the launch when the spot was pressed. In flight a sideways drag steers: its
// pixels per frame, with a dead zone under 1.5. Sits on the flight game's object.
#include <functional>
#include <optional>

#include "games/flight/scene/ICanonGameInput.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/math/Vector2.h"

namespace eng {
class Finger;
}

class CanonGameTouchInput : public eng::GameBehaviour, public ICanonGameInput {
public:
    /// Sideways movement (pixels in a frame of kDeadZoneFrameTime) below which a drag does not
    /// steer; a frame of another length scales it, so the dead zone is a finger speed (90 px/s).
    static constexpr float kDeadZone = 1.5f;
    static constexpr float kDeadZoneFrameTime = 1.0f / 60.0f;
    /// Length of the finger rays.
    static constexpr float kRayLength = 100;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void HandleFingerDown(const eng::Finger& finger);
    void HandleFingerUpdate(const eng::Finger& finger);
    void HandleFingerUp(const eng::Finger& finger);
    /// The aim point becomes the ground point under a screen position (kept when the ray meets
    /// no ground).
    void UpdateAimPosition(const eng::Vector2& screen);
    /// The steering value of a sideways movement in pixels over a frame of frameTime seconds
    /// (0 inside the dead zone).
    static float SteeringOf(float dx, float frameTime);

    std::optional<eng::Vector3> AimCurrentPosition() const override { return aim_; }
    std::function<void()>& OnLaunch() override { return onLaunch_; }
    bool PressCharacter() const override { return pressCharacter_; }
    float ZRotation() const override { return zRotation_; }
    bool IsPressOnScreen() const override { return pressOnScreen_; }

private:
    std::optional<eng::Vector3> aim_;
    std::function<void()> onLaunch_;
    bool pressCharacter_ = false;
    float zRotation_ = 0;
    bool pressOnScreen_ = false;
    eng::Subscription down_, update_, up_;
};

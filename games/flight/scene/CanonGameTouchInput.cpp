/*
 * Turns finger events into the launch aim, the launch signal and the steering value that the game
 * polls through ICanonGameInput. The touch subscriptions live from OnEnable to OnDisable. A press
 * on the launch spot sets pressCharacter_, updates then move aim_, and the release raises
 * onLaunch_ and clears both. Steering shares the update handler but depends on the body flying,
 * not on that press.
 */
#include "games/flight/scene/CanonGameTouchInput.h"

#include <cmath>

#include "games/flight/scene/CanonGameManager.h"
#include "games/flight/body/PlayerPivot.h"
#include "platform/engine/text/Format.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/input/Finger.h"
#include "platform/input/Touch.h"
#include "platform/physics/spatial/Collider.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/physics/spatial/Physics.h"
#include "platform/render/camera/Camera.h"
#include "progress/player/UserData.h"

namespace {

bool RayHit(const eng::Vector2& screen, int mask, eng::RaycastHit& hit) {
    // Without a game instance the ray falls back to the engine's main camera; with no camera at
    // all it counts as a miss.
    CanonGameManager* game = CanonGameManager::Instance();
    eng::Camera* cam = game ? game->MainCamera() : eng::Camera::Main();
    if (!cam) return false;
    return eng::Physics::Raycast(cam->ScreenPointToRay(screen), hit, CanonGameTouchInput::kRayLength, mask);
}

}  // namespace

void CanonGameTouchInput::Start() {
    pressCharacter_ = false;
    aim_.reset();
}

void CanonGameTouchInput::OnEnable() {
    down_ = eng::Touch::OnFingerDown().Subscribe([this](const eng::Finger& f) { HandleFingerDown(f); });
    update_ = eng::Touch::OnFingerUpdate().Subscribe([this](const eng::Finger& f) { HandleFingerUpdate(f); });
    up_ = eng::Touch::OnFingerUp().Subscribe([this](const eng::Finger& f) { HandleFingerUp(f); });
}

void CanonGameTouchInput::OnDisable() {
    down_ = {};
    update_ = {};
    up_ = {};
    aim_.reset();
}

void CanonGameTouchInput::HandleFingerDown(const eng::Finger& finger) {
    pressOnScreen_ = true;
    // A second finger can't restart an aim already held, but it has still marked the screen as
    // pressed above.
    if (pressCharacter_) return;
    if (CanonGameManager* game = CanonGameManager::Instance()) {
        const auto s = game->state();
        if (s != CanonGameManager::State::Ready && s != CanonGameManager::State::Aim) return;
        if (!UserData::OnBoardingDone() && game->tutorialPlayState == CanonGameManager::TutorialPlayState::None) return;
    }
    eng::RaycastHit hit;
    // The mask limits the ray to the creature's layer, so ground in front of the spot can't
    // swallow the press.
    if (!RayHit(finger.ScreenPosition(), eng::LayerMask::GetMask("CurrentCreature"), hit)) return;
    eng::Collider* c = hit.collider.Get();
    if (c && c->Owner()->Name() == "LanuchSpot") {
        pressCharacter_ = true;
        UpdateAimPosition(finger.ScreenPosition());
    }
}

void CanonGameTouchInput::UpdateAimPosition(const eng::Vector2& screen) {
    eng::RaycastHit hit;
    if (RayHit(screen, eng::LayerMask::GetMask("CharcterCollision", "Ground"), hit)) aim_ = hit.point;
}

float CanonGameTouchInput::SteeringOf(float dx, float frameTime) {
    // At 1/60 s the threshold is 1.5 px and a drag of 2 px returns 2; at 1/30 s it is 3 px and the
    // same drag returns 0. Outside the zone dx comes back whole, without the threshold subtracted.
    return std::fabs(dx) < kDeadZone * (frameTime / kDeadZoneFrameTime) ? 0.0f : dx;
}

void CanonGameTouchInput::HandleFingerUpdate(const eng::Finger& finger) {
    if (pressCharacter_) UpdateAimPosition(finger.ScreenPosition());
    CanonGameManager* game = CanonGameManager::Instance();
    PlayerPivot* body = game ? game->playerPivot.Get() : nullptr;
    if (body && body->IsFlying()) {
        zRotation_ = SteeringOf(finger.ScreenDelta().x, eng::Time::UnscaledDeltaTime());
        eng::Log::Debug(eng::Format("ZRotation: {0}", zRotation_));
    } else {
        zRotation_ = 0;
    }
}

void CanonGameTouchInput::HandleFingerUp(const eng::Finger&) {
    pressOnScreen_ = false;
    // The callback runs before the press and the aim point are cleared, so a listener can still
    // read where the player aimed.
    if (pressCharacter_ && onLaunch_) onLaunch_();
    pressCharacter_ = false;
    zRotation_ = 0;
    aim_.reset();
}

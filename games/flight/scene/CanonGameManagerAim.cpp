// The flight game's aim easing, the visuals that follow the body's height, the steering hint and
// the flight onboarding.
#include "games/flight/scene/CanonGameManager.h"

#include <algorithm>
#include <cmath>

#include "games/flight/scene/ICanonGameInput.h"
#include "games/flight/body/PlayerPivot.h"
#include "games/flight/screens/UIUpgrades.h"
#include "games/flight/scene/VirtualCamsController.h"
#include "platform/anim/Animator.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/spatial/RigidBody.h"
#include "progress/player/UserData.h"
#include "shell/startup/AppManager.h"
#include "shell/ui/FingerPanel.h"

using eng::Vector3;

namespace {

// An empty marker under the body, made once and kept.
eng::SceneObject* Marker(eng::Transform* body, const char* name, const Vector3& local) {
    // Looks for a child of this name first, so a later call reuses the same marker instead of
    // adding another. The local position is written again on each call, which puts a reused marker
    // back in place.
    eng::Transform* t = body->Find(name);
    eng::SceneObject* object = t ? t->Owner() : eng::SceneObject::Create(name, body);
    object->GetTransform()->SetLocalPosition(local);
    return object;
}

}  // namespace

// Moves the body one eased step towards the aim and tells whether it still has way to go. False
// means either that it has arrived or that there is no body or no aim to follow, so a caller can't
// tell these apart.
bool CanonGameManager::RefreshCharPosition() {
    eng::RigidBody* rb = playerCharacterPivot.Get();
    const std::optional<Vector3> aim = input ? input->AimCurrentPosition() : std::nullopt;
    if (!rb || !aim) return false;
    const Vector3 current = rb->Position();
    // The reachable area is 1.5 to either side of initPos and from 5 behind it up to initPos
    // itself. Height is taken from the body, so the remaining distance below is measured on the
    // level only.
    const Vector3 target(std::clamp(aim->x, initPos.x - 1.5f, initPos.x + 1.5f), current.y,
                         std::clamp(aim->z, initPos.z - 5, initPos.z));
    // 12.5 % of the gap in a frame of 1/60 s; a frame of another length closes what that many
    // such frames would, so the creature stands at the same place at any frame rate.
    const float share = 1 - std::pow(0.875f, eng::Time::DeltaTime() / kAimFrameTime);
    // With the 1/60 s step, a frame of 1/30 s closes 1 - 0.875 * 0.875, about 23.4 % of the gap,
    // the same as two short frames. A frame of zero length gives a share of 0 and moves nothing.
    const Vector3 next = current + (target - current) * share;
    rb->SetPosition(next);
    // The easing never lands exactly on a still target, so a gap under 0.05 counts as arrived.
    return Vector3::Distance(next, target) >= 0.05f;
}

// Up to height 20 the result stays at 390, and from 420 upwards at 2000. Between them it grows
// evenly: height 220 gives t = 0.5 and 390 + 805 = 1195.
int CanonGameManager::FarClipForHeight(float height) {
    const float t = std::clamp((height - 20) / 400, 0.0f, 1.0f);
    return static_cast<int>(std::nearbyint(static_cast<double>(390 + 1610 * t)));
}

// Samples the height about once a second and spends the time until the next sample easing the
// background to the scale that fits it. The loop has no exit of its own, so whoever starts it must
// also stop it, as Load does through StopVisuals.
eng::Task CanonGameManager::CoUpdateGameVisuals() {
    constexpr float kStartScale = 8000;
    if (eng::SceneObject* bg = worldBackgroundInstance()) bg->GetTransform()->SetLocalScale(Vector3::One() * kStartScale);
    // Starting elapsed at 1 makes the first frame in a shown state take a sample at once rather
    // than after a second.
    float startScale = kStartScale, targetScale = kStartScale, elapsed = 1;
    while (true) {
        const bool shown = state_ == State::BuyUpgraders || state_ == State::Ready || state_ == State::Aim ||
                           state_ == State::Launch;
        // Fetched again each frame, because Load can destroy the background and put another in its
        // place while this task is suspended.
        eng::SceneObject* bg = worldBackgroundInstance();
        if (shown) {
            if (elapsed >= 1) {
                PlayerPivot* body = playerPivot.Get();
                const float h = body ? body->SampleHeight() : 0.0f;
                const float t = std::clamp((h - 20) / 400, 0.0f, 1.0f);
                // The far clip jumps to its new value at the sample, while the background scale
                // below takes a second to follow.
                if (VirtualCamsController* cams = camsController.Get()) cams->SetLaunchCamFarClip(FarClipForHeight(h));
                // Each ease begins at the scale the background has now, so a new target causes no
                // visible jump.
                startScale = bg ? bg->GetTransform()->LocalScale().x : kStartScale;
                // Twenty times the unrounded far clip value for the same height: 7800 at height 20
                // or lower, 23900 at 220, 40000 from 420 up. The formula repeats the one in
                // FarClipForHeight, so change both together.
                targetScale = (390 + 1610 * t) * 20;
                elapsed = 0;
            }
            // Advances only in the shown states. In the others the ease stands still and later
            // goes on from where it stopped.
            elapsed += eng::Time::DeltaTime();
            if (bg) {
                const float s = startScale + (targetScale - startScale) * std::clamp(elapsed, 0.0f, 1.0f);
                bg->GetTransform()->SetLocalScale(Vector3::One() * s);
            }
        }
        co_await eng::NextFrame();
    }
}

// Opening and closing are not symmetric: opening activates the object, while closing fires the
// Close trigger and leaves the object active here. The guard compares with the active flag, so a
// request to open has no effect while the object is still active.
void CanonGameManager::SetRotationHint(bool isOn) {
    eng::Animator* hint = hintsUI_.Get();
    if (!hint) return;
    eng::SceneObject* object = hint->Owner();
    if (isOn == object->ActiveSelf()) return;
    if (isOn)
        object->SetActive(true);
    else
        hint->SetTrigger("Close");
}

// The time stamp is what the one-second waits in ShowTutorial count from. Setting the state it
// already has is therefore meaningful: it restarts the wait.
void CanonGameManager::SetTutorialState(TutorialPlayState newState) {
    tutorialPlayState = newState;
    timeTutorial = static_cast<float>(eng::Time::GetTime());
}

// Written to be called again and again: each call checks whether the current step's condition
// holds and does at most one step. Steps run None, Launch, PressFinger, SwipeRotate, Finish, and
// nothing moves on while the finger is playing or the player's saved tutorial state is not
// TUTORIAL_PLAYGAME.
void CanonGameManager::ShowTutorial() {
    FingerPanel* finger = FingerPanel::Instance();
    if (finger && finger->isPlaying()) return;
    if (UserData::tutorialState() != UserData::TutorialState::TUTORIAL_PLAYGAME) return;
    PlayerPivot* body = playerPivot.Get();
    if (!body) return;
    const float now = static_cast<float>(eng::Time::GetTime());
    eng::Transform* bodyT = body->GetTransform();
    auto event = [](const char* name) { AppManager::AnalyticsEvent(name); };
    // The finger points at the body through the flight's camera, at the play button through
    // its canvas.
    auto pointAtBody = [finger, this](bool atBody) {
        if (finger) finger->SetConvertCam(atBody ? MainCamera() : nullptr);
    };
    const bool flying = body->CurState() == PlayerPivot::State::Flight || body->CurState() == PlayerPivot::State::Decending;
    switch (tutorialPlayState) {
        case TutorialPlayState::None:
            // Pointing at the play button leaves the step at None, so later calls can point again
            // until the game reaches Ready.
            if (state_ == State::BuyUpgraders && time_ > 1) {
                UIUpgrades* screen = UpgradesUI();
                pointAtBody(false);
                if (finger && screen && screen->ButtonPlay())
                    finger->Point(screen->ButtonPlay(), 0.1f, FingerPanel::PointType::ClickShort, false);
            } else if (state_ == State::Ready && time_ > 1) {
                // The path runs from the body to one unit behind it along its own z axis, showing
                // the pull back.
                eng::SceneObject* back = Marker(bodyT, "TutorialFingerPosBack", {0, 0, -1});
                pointAtBody(true);
                if (finger) finger->ShowPath({body->Owner(), back}, 0, 1);
                event("OnboardingFlightLaunchStart");
                SetTutorialState(TutorialPlayState::Launch);
            }
            break;
        case TutorialPlayState::Launch:
            if (state_ != State::Launch) break;
            if (finger) finger->Hide();
            // This step can be entered on many calls before the body is flying, so the flag keeps
            // the end event to a single sending.
            if (!sentLaunchEnd) {
                event("OnboardingFlightLaunchEnd");
                sentLaunchEnd = true;
            }
            // The finger was told to hide just above; the next prompt waits as long as it still
            // reports that it is playing.
            if (flying && !(finger && finger->isPlaying())) {
                pointAtBody(true);
                if (finger) finger->Point(body->Owner(), 0.1f, FingerPanel::PointType::ClickShort, false);
                // Freezing holds the body in mid-flight until the player presses, so reading the
                // caption costs no flight.
                body->SetFrozen(true);
                if (eng::Transform* caption = ftueHoldToFlyText.Get()) caption->Owner()->SetActive(true);
                event("OnboardingFlightHoldToFlyStart");
                SetTutorialState(TutorialPlayState::PressFinger);
            }
            break;
        case TutorialPlayState::PressFinger:
            if (now <= timeTutorial + 1) break;
            // This step is used twice, and the frozen flag tells the passes apart. A press on the
            // frozen body releases it and restarts the wait; once that has passed, the unfrozen
            // body is frozen again for the swipe lesson. Released at 11.2 s, it flies freely until
            // just after 12.2 s.
            if (input && input->IsPressOnScreen() && body->IsFrozen()) {
                body->SetFrozen(false);
                if (finger) finger->Hide();
                if (eng::Transform* caption = ftueHoldToFlyText.Get()) caption->Owner()->SetActive(false);
                event("OnboardingFlightHoldToFlyEnd");
                SetTutorialState(TutorialPlayState::PressFinger);
            } else if (!body->IsFrozen()) {
                body->SetFrozen(true);
                SetRotationHint(true);
                eng::SceneObject* left = Marker(bodyT, "TutorialFingerPosLeft", {-1, 0, 0});
                eng::SceneObject* right = Marker(bodyT, "TutorialFingerPosRight", {1, 0, 0});
                pointAtBody(true);
                if (finger) finger->ShowPath({left, right, left}, 0.1f, 1);
                event("OnboardingFlightSwipeStart");
                SetTutorialState(TutorialPlayState::SwipeRotate);
            }
            break;
        case TutorialPlayState::SwipeRotate:
            // Any non-zero rotation input counts as the swipe, but not in the first second, so
            // input left over from the previous step doesn't end the lesson at once.
            if (now > timeTutorial + 1 && input && input->ZRotation() != 0) {
                body->SetFrozen(false);
                if (finger) finger->Hide();
                SetRotationHint(false);
                event("OnboardingFlightSwipeEnd");
                pointAtBody(false);
                SetTutorialState(TutorialPlayState::Finish);
            }
            break;
        case TutorialPlayState::Finish:
            break;
    }
}

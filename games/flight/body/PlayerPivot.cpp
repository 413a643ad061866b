// The flying body's state machine, frame and physics steps, contacts and crash.
#include "games/flight/body/PlayerPivot.h"

#include <algorithm>
#include <cmath>

#include "games/flight/boosts/Boost.h"
#include "games/flight/scene/CanonGameManager.h"
#include "games/flight/scene/ICanonGameInput.h"
#include "games/flight/body/ICrashable.h"
#include "games/flight/boosts/IForceBoost.h"
#include "games/flight/boosts/JumpBoost.h"
#include "games/flight/body/ObjectRotationBySpeed.h"
#include "games/flight/body/SpinObjectAroundCenter.h"
#include "games/common/MergeAssemble.h"
#include "games/common/PlayGameElement.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/text/NumberFormat.h"
#include "platform/math/Easing.h"
#include "platform/physics/spatial/Collider.h"
#include "platform/physics/spatial/Collision.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/physics/spatial/Physics.h"
#include "platform/physics/spatial/RigidBody.h"
#include "platform/physics/spatial/SphereCollider.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/audio/AudioManager.h"
#include "shell/audio/VFXElement.h"
#include "shell/startup/AppManager.h"
#include "platform/engine/core/RunState.h"

using eng::Vector3;

namespace {

const char* StateName(PlayerPivot::State s) {
    switch (s) {
        case PlayerPivot::State::None: return "None";
        case PlayerPivot::State::Load: return "Load";
        case PlayerPivot::State::Ready: return "Ready";
        case PlayerPivot::State::Reset: return "Reset";
        case PlayerPivot::State::Accelerating: return "Accelerating";
        case PlayerPivot::State::GainHeight: return "GainHeight";
        case PlayerPivot::State::Flight: return "Flight";
        case PlayerPivot::State::Decending: return "Decending";
        case PlayerPivot::State::Crash: return "Crash";
    }
    // Reached only by a value outside the enumeration.
    return "None";
}

// A position as "(x, y, z)" with two decimals.
std::string VectorText(const Vector3& v) {
    auto f = [](float x) { return eng::NumberFormat::Format(x, "F2"); };
    return "(" + f(v.x) + ", " + f(v.y) + ", " + f(v.z) + ")";
}

eng::Transform* Child(eng::SceneObject* root, const char* name) {
    return Quorvin::SDK::Utilities::GameUtils::DeepChild(root->GetTransform(), name);
}

// Every crashable under a view, its own included.
std::vector<ICrashable*> CrashablesOf(eng::SceneObject* root) {
    if (!root) return {};
    return root->GetComponentsInChildren<ICrashable>(true);
}

}  // namespace
PlayerPivot::Statics& PlayerPivot::S() { return eng::RunState<Statics>(); }


void PlayerPivot::OnCreate() { Init(); }

void PlayerPivot::Init() {
    // Load, Reset and ReleaseAssemble call Init as well, so they work even before OnCreate has
    // run; the flag makes repeated calls free.
    if (isInitialized) return;
    eng::SceneObject* object = Owner();
    rb_ = object->GetComponent<eng::RigidBody>();
    assemble_ = object->GetComponentInChildren<MergeAssemble>(true);
    if (eng::Transform* t = Child(object, "LaunchEffect")) launchEffect_ = t->Owner()->GetComponent<VFXElement>();
    if (eng::Transform* t = Child(object, "CrashEffect")) crashEffect_ = t->Owner()->GetComponent<VFXElement>();
    lineFollow_ = Child(object, "LaunchingLineFollow");
    camLookat_ = Child(object, "CamAim");
    camFollow_ = Child(object, "CamFollow");
    spin_ = object->GetComponent<SpinObjectAroundCenter>();
    rotationFollow_ = object->GetComponent<ObjectRotationBySpeed>();
    isFrozen_ = false;
    // Obstacles count as ground too, both for the landing test and for the height measurement.
    groundMask_ = eng::LayerMask::GetMask("CharcterCollision", "Ground");
    isInitialized = true;
}

// ---- commands ----

void PlayerPivot::Load(int zibbyLevel, int vehicleLevel, int wingsLevel, int worldLevel, const Vector3& initPos) {
    Init();
    // Entering Load first sets time_ to zero, which LoadWait measures its timeout against, and
    // brings the camera points back under the assemble.
    SetState(State::Load);
    // A provisional start: LoadWait replaces it with the place where the body comes to rest.
    initPos_ = initPos;
    if (MergeAssemble* a = assemble_.Get()) {
        a->Load(zibbyLevel, vehicleLevel, wingsLevel);
        a->SetTrigger("MiniGameStart");
    }
    if (launchEffect_) launchEffect_->Owner()->SetActive(false);
    if (crashEffect_) crashEffect_->Owner()->SetActive(false);
    if (!CanonGameManager::S().IsDebugParamsOn) CalcFlightParams(zibbyLevel, vehicleLevel, wingsLevel, worldLevel);
    // Runs after the assemble has loaded, because it also checks the local position of the
    // assemble's inner node.
    SetInitConstraints(initPos);
    // A wait left from an earlier Load is stopped, or it could switch the body to Ready while the
    // new load is still settling.
    if (loadWait_.id) StopTask(loadWait_);
    loadWait_ = StartTask(LoadWait());
}

eng::Task PlayerPivot::LoadWait() {
    // At least one frame passes before the ground is tested. The wait then ends on contact or on
    // timeout; since time_ stands still while the body is frozen, a freeze also holds back the
    // timeout.
    co_await eng::NextFrame();
    while (!IsGrounded() && time_ <= maxTimeToLoad) co_await eng::NextFrame();
    // A timeout is only logged. The body still becomes Ready from wherever it is, so the game does
    // not hang on a creature that never landed.
    if (time_ > maxTimeToLoad) {
        const Vector3 p = BodyPosition();
        AppManager::CrashlyticsLog("waited too long to load an assemble for flight. pos = " + VectorText(p) +
                                   ". initpos = " + VectorText(initPos_));
    }
    if (eng::RigidBody* rb = rb_.Get()) {
        rb->SetVelocity(Vector3::Zero());
        rb->SetAngularVelocity(Vector3::Zero());
    }
    // The settled position becomes the start that ResetPosition later slides back to.
    initPos_ = BodyPosition();
    if (spin_) spin_->RecalculateCenter();
    SetState(State::Ready);
}

void PlayerPivot::SetInitConstraints(const Vector3& initPos) {
    if (eng::RigidBody* rb = rb_.Get()) {
        // Replaces the full freeze a crash leaves behind; without this the body could not move in
        // the next flight.
        rb->SetConstraints(eng::BodyConstraints::FreezeRotation);
        rb->SetRotation(eng::Quaternion::Identity());
        rb->SetPosition(initPos);
        rb->SetVelocity(Vector3::Zero());
        rb->SetAngularVelocity(Vector3::Zero());
    }
    if (ObjectRotationBySpeed* r = rotationFollow_.Get()) {
        // The model keeps its rest pose until Launch turns the following on again.
        r->MakeRotation = false;
        r->ResetRotation(this);
    }
    if (MergeAssemble* a = assemble_.Get())
        if (eng::Transform* inner = Child(a->Owner(), "Assemble"); inner && inner->LocalPosition() != Vector3::Zero()) {
            AppManager::CrashlyticsLog("Bug. assemble should be zero. had to reset. value before: " +
                                       VectorText(inner->LocalPosition()));
            inner->SetLocalPosition(Vector3::Zero());
        }
}

void PlayerPivot::Reset(const Vector3& initPos) {
    Init();
    // Reuses the mounted views instead of loading new ones, so there is no landing to wait for and
    // the body goes straight to Ready.
    SetInitConstraints(initPos);
    if (MergeAssemble* a = assemble_.Get()) {
        // The crashables drop their lists of debris bodies before ResetAssemble puts the assemble
        // back in order.
        if (PlayGameElement* vehicle = a->GetChannel(MergeAssemble::Channel::Vehicle))
            for (ICrashable* c : CrashablesOf(vehicle->Owner())) c->FinishCrash();
        if (PlayGameElement* wings = a->GetChannel(MergeAssemble::Channel::Wings))
            for (ICrashable* c : CrashablesOf(wings->Owner())) c->FinishCrash();
        a->ResetAssemble();
        a->SetTrigger("MiniGameStart");
    }
    SetState(State::Ready);
}

void PlayerPivot::ResetPosition() {
    // Only the starting point is noted here; Update does the slide to initPos_ while the state is
    // Reset.
    startResetFrom_ = BodyPosition();
    SetState(State::Reset);
}

void PlayerPivot::Launch(const Vector3& distanceVector) {
    accelerationForce_ = distanceVector;
    // Scaling by the mass makes light and heavy creatures respond alike. The same vector is kept
    // in accelerationForce_, and StepForce goes on applying it on each step until the body passes
    // the ramp.
    if (eng::RigidBody* rb = rb_.Get()) rb->AddForce(distanceVector * (LaunchForce * rb->Mass()));
    SetState(State::Accelerating);
    if (ObjectRotationBySpeed* r = rotationFollow_.Get()) r->MakeRotation = true;
    if (launchEffect_) launchEffect_->Show();
    if (MergeAssemble* a = assemble_.Get()) a->SetTrigger("MiniGameFlight");
}

void PlayerPivot::SetFrozen(bool isFrozen) {
    eng::RigidBody* rb = rb_.Get();
    // Repeating the current setting must do nothing: a second freeze would overwrite the saved
    // velocities with those of a body already at a standstill.
    if (!rb || isFrozen == isFrozen_) {
        isFrozen_ = isFrozen;
        return;
    }
    isFrozen_ = isFrozen;
    if (isFrozen) {
        // The velocities are saved before the body turns kinematic and are restored only after it
        // is dynamic again, so the flight resumes with the motion it had.
        savedVelocity_ = rb->Velocity();
        savedAngularVelocity_ = rb->AngularVelocity();
        rb->SetIsKinematic(true);
    } else {
        rb->SetIsKinematic(false);
        rb->SetVelocity(savedVelocity_);
        rb->SetAngularVelocity(savedAngularVelocity_);
    }
}

void PlayerPivot::ReleaseAssemble() {
    Init();
    if (launchEffect_) launchEffect_->Owner()->SetActive(false);
    if (crashEffect_) crashEffect_->Owner()->SetActive(false);
    StopSound(flySound_);
    StopSound(engineSound_);
    if (MergeAssemble* a = assemble_.Get()) a->ReleaseInstances();
    // In None the body has no state force and no transition to make, so it stays idle until the
    // next Load or Reset.
    SetState(State::None);
}

void PlayerPivot::StopSound(eng::Ref<eng::AudioSource>& source) {
    if (eng::AudioSource* s = source.Get()) s->Stop();
    // Emptying the reference makes a second stop harmless and tells RefreshEngineSound that no
    // loop is running.
    source.Reset();
}

void PlayerPivot::SetState(State newState) {
    eng::RigidBody* rb = rb_.Get();
    if (newState == State::Crash) {
        // Must be read before curState changes, because GetCrashState reports the phase in which
        // the crash happened.
        stateBeforeCrash_ = curState;
        curState = State::Crash;
        time_ = 0;
        StopSound(flySound_);
        StopSound(engineSound_);
        MakeCrash();
        boostSpeedDirection_ = Vector3::Zero();
        // The flight body is pinned only after MakeCrash has detached the creature, which tumbles
        // on with a body of its own.
        if (rb) rb->SetConstraints(eng::BodyConstraints::FreezeAll);
        return;
    }
    curState = newState;
    // Every state change restarts this clock, so time_ is the time spent in the current state;
    // Flight, Decending, Reset and the load timeout rely on it.
    time_ = 0;
    AudioManager* audio = AudioManager::Instance();
    switch (newState) {
        case State::Load:
            if (rb) rb->WakeUp();
            zRotation_ = 0;
            // MakeCrash adds a body to the creature only while this reference is empty, so a new
            // load has to clear it.
            zibbyCrashRB_.Reset();
            boostSpeedDirection_ = Vector3::Zero();
            if (MergeAssemble* a = assemble_.Get())
                for (eng::Transform* t : {camLookat_.Get(), camFollow_.Get()})
                    if (t) {
                        // A crash leaves both camera points without a parent; here they return to
                        // the assemble at its origin.
                        t->SetParent(a->GetTransform());
                        t->SetLocalPosition(Vector3::Zero());
                        t->SetLocalRotation(eng::Quaternion::Identity());
                    }
            idleTimeDuringFlight_ = 0;
            break;
        case State::Ready:
            // This drag lasts through Accelerating and GainHeight, and is taken away on entering
            // Flight.
            if (rb) rb->SetDrag(1);
            RefreshAimCamPos();
            break;
        case State::GainHeight:
            // Two loops start together: flySound_ runs on until the crash or release, while
            // engineSound_ is switched with the finger once Flight begins.
            if (audio) {
                flySound_ = audio->PlayLoop("PlaneIdle");
                engineSound_ = audio->PlayLoop("PlaneOn");
            }
            if (MergeAssemble* a = assemble_.Get()) {
                a->SetLayerWeight("Fuel", 1);
                a->SetLayerWeight("Glide", 0);
            }
            break;
        case State::Flight:
            if (rb) rb->SetDrag(0);
            break;
        case State::Decending:
            // RefreshEngineSound may start another loop afterwards, with the no-fuel sound, if the
            // player still presses.
            StopSound(engineSound_);
            if (MergeAssemble* a = assemble_.Get()) {
                a->SetLayerWeight("Fuel", 0);
                a->SetLayerWeight("Glide", 1);
            }
            if (rb) rb->SetDrag(0);
            break;
        default:
            break;
    }
}

// ---- queries ----

bool PlayerPivot::IsFlying() const {
    return curState == State::GainHeight || curState == State::Flight || curState == State::Decending;
}

bool PlayerPivot::IsDetectCrash() const {
    // Unlike IsFlying this includes Accelerating: an obstacle hit on the ramp is a crash, but a
    // boost touched there is ignored.
    return curState == State::Accelerating || curState == State::GainHeight || curState == State::Flight ||
           curState == State::Decending;
}

std::string PlayerPivot::GetCrashState() const { return StateName(stateBeforeCrash_); }

eng::RigidBody* PlayerPivot::Body() const { return rb_.Get(); }

MergeAssemble* PlayerPivot::Assemble() const { return assemble_.Get(); }

eng::Transform* PlayerPivot::lineFollow() const { return lineFollow_.Get(); }

eng::Transform* PlayerPivot::CamLookat() const { return camLookat_.Get(); }

eng::Transform* PlayerPivot::CamFollow() const { return camFollow_.Get(); }

Vector3 PlayerPivot::GetSpeed() const { return rb_ ? rb_->Velocity() : Vector3::Zero(); }

Vector3 PlayerPivot::BodyPosition() const { return rb_ ? rb_->Position() : GetTransform()->Position(); }

bool PlayerPivot::IsRotationEnabled() const {
    // During this tutorial step steering stays locked until the player has reached the swipe
    // stage.
    if (UserData::tutorialState() == UserData::TutorialState::TUTORIAL_PLAYGAME) {
        CanonGameManager* game = CanonGameManager::Instance();
        return IsUsingSpeed() && game && game->IsTutorialAfterSwipe();
    }
    return IsFlying();
}

bool PlayerPivot::IsGrounded() const {
    const Vector3 down = -GetTransform()->Up();
    // The ray starts at the body's position and is only 0.2 long, so that point itself has to be
    // close to the surface.
    return eng::Physics::Raycast(BodyPosition(), down, 0.2f, groundMask_);
}

float PlayerPivot::SampleHeight() const {
    if (S().rayHits_.empty()) S().rayHits_.resize(32);
    const eng::Ray ray(BodyPosition(), Vector3::Down());
    int n = eng::Physics::RaycastNonAlloc(ray, S().rayHits_, 5000, groundMask_);
    // A full buffer may have cut off some hits, so it doubles, from 32 to 64 the first time, and
    // the ray is cast once more. The larger buffer is kept for later calls.
    if (n == static_cast<int>(S().rayHits_.size())) {
        S().rayHits_.resize(S().rayHits_.size() * 2);
        n = eng::Physics::RaycastNonAlloc(ray, S().rayHits_, 5000, groundMask_);
    }
    // The farthest hit wins, so the height is taken from the lowest surface and not from an
    // obstacle on the way: hits at 12 and 40 give 40. Colliders without a parent or directly under
    // "SafeColliders" are left out, and no usable hit gives 0.
    float best = 0;
    for (int i = 0; i < n; ++i) {
        eng::Collider* c = S().rayHits_[static_cast<size_t>(i)].collider.Get();
        if (!c) continue;
        eng::Transform* parent = c->GetTransform()->Parent();
        if (parent && parent->Owner()->Name() != "SafeColliders")
            best = std::max(best, S().rayHits_[static_cast<size_t>(i)].distance);
    }
    return best;
}

std::vector<eng::Collider*> PlayerPivot::GetNearbyCrashables() const {
    return eng::Physics::OverlapSphere(BodyPosition(), 3, eng::LayerMask::GetMask("CharcterCollision"));
}

bool PlayerPivot::PressOnScreen() const {
    CanonGameManager* game = CanonGameManager::Instance();
    return game && game->input && game->input->IsPressOnScreen();
}

float PlayerPivot::InputZRotation() const {
    CanonGameManager* game = CanonGameManager::Instance();
    return game && game->input ? game->input->ZRotation() : 0.0f;
}

// ---- frame ----

void PlayerPivot::Update() {
    const float dt = eng::Time::DeltaTime();
    // The state's own work comes first. When it leads to a new flight phase the method returns, so
    // steering and the idle check resume on the next frame.
    switch (curState) {
        case State::Reset: {
            // Clamped at the end of the ease: several physics steps in one frame cannot
            // overshoot the start and leave the body sliding away.
            const float t = std::min(time_ / 0.2f, 1.0f);
            const Vector3 p = Vector3::LerpUnclamped(startResetFrom_, initPos_, eng::Easing::Evaluate(eng::Ease::Linear, t));
            if (eng::RigidBody* rb = rb_.Get()) rb->SetPosition(p);
            // At the end of the ease p equals initPos_, so the slide reaches Ready after 0.2
            // seconds at the latest; halfway through, at 0.1, the body is midway.
            if (Vector3::Distance(p, initPos_) <= 0.05f) SetState(State::Ready);
            break;
        }
        case State::Accelerating:
        case State::GainHeight:
            if (CheckFlightTransition()) return;
            break;
        case State::Flight:
            RefreshEngineSound();
            if (CheckFlightTransition()) return;
            break;
        case State::Decending:
            RefreshEngineSound();
            break;
        default:
            break;
    }
    if (IsRotationEnabled()) {
        const float z = InputZRotation();
        if (z != 0) {
            const float r = zRotation_ + z * kSteeringFrameTime * zRotSpeed;
            // A step that would pass the limit is dropped, not shortened: with a limit of 45, an
            // angle of 44 and a step of 2, the angle stays at 44.
            if (std::fabs(r) <= clampRotation) zRotation_ = r;
        }
    }
    if (IsUsingSpeed()) {
        // The squared limit 0.01 stands for a speed of 0.1. A body stuck below it for more than 5
        // seconds in a row counts as crashed, which ends a flight that no collision would end; one
        // faster frame restarts the count.
        if (GetSpeed().SqrMagnitude() < 0.01f) {
            idleTimeDuringFlight_ += dt;
            if (idleTimeDuringFlight_ > 5) {
                // The state changes before the callback, so a listener already sees the crash.
                SetState(State::Crash);
                if (OnCollision) OnCollision(false);
                idleTimeDuringFlight_ = 0;
            }
        } else {
            idleTimeDuringFlight_ = 0;
        }
    }
}

bool PlayerPivot::CheckFlightTransition() {
    // Both Update and PhysicsUpdate call this, so a crossing is noticed by whichever runs first.
    // One call moves at most one phase on and returns true if it did.
    switch (curState) {
        case State::Accelerating: {
            CanonGameManager* game = CanonGameManager::Instance();
            eng::Transform* ramp = game ? game->Ramp.Get() : nullptr;
            // Without a ramp the body stays in Accelerating, since there is no line to cross.
            if (!ramp || BodyPosition().z <= ramp->Position().z) return false;
            // The velocity at the ramp's top is kept as the direction of the climb.
            gainHeightForce_ = GetSpeed();
            if (launchEffect_) launchEffect_->Stop();
            SetState(State::GainHeight);
            return true;
        }
        case State::GainHeight:
            if (BodyPosition().y <= heightWithBonus) return false;
            SetState(State::Flight);
            return true;
        case State::Flight:
            // time_ was set to zero on entering Flight, so this measures the gliding time alone.
            if (time_ <= flightTimeInGame) return false;
            SetState(State::Decending);
            return true;
        default:
            return false;
    }
}

// ---- physics step ----

Vector3 PlayerPivot::StepForce(const StepInput& in) const {
    const Vector3 up = Vector3::Up(), right = Vector3::Right(), forward = Vector3::Forward();
    const Vector3& v = in.velocity;
    const float m = in.mass;
    // Offsets the gravity the body receives anyway: with gravity -9.81 and mass 2 it pushes up by
    // 19.62. The flight phases then add their own vertical force on top.
    const Vector3 cancelGravity = -in.gravity * m;
    // While a boost longer than 0.1 is pushing, the finger has no effect on height.
    const bool boostActive = boostSpeedDirection_.SqrMagnitude() > 0.01f;
    Vector3 f;
    switch (curState) {
        case State::Accelerating:
            f += accelerationForce_ * m * AccelerationStrength;
            break;
        case State::GainHeight: {
            f += cancelGravity;
            // The climb flattens as the target height nears: with a target of 100, height 50 gives
            // 0.5, and height 90 gives 0.1, which the next line raises to 0.2 so that some climb
            // remains. A zero target avoids the division.
            float c = heightWithBonus == 0 ? 0.0f : std::clamp(1 - in.height / heightWithBonus, 0.0f, 1.0f);
            c = std::clamp(c, 0.2f, 1.0f);
            const Vector3 n = gainHeightForce_.Normalized();
            // Only y is scaled, then the vector is brought back to length 1, so the push keeps its
            // strength and merely tilts: (0, 0.6, 0.8) with c 0.5 becomes about (0, 0.35, 0.94).
            f += Vector3(n.x, n.y * c, n.z).Normalized() * speedFlightInGame;
            break;
        }
        case State::Flight:
            f += cancelGravity;
            if (!boostActive) {
                // Without a press a share of gravity returns and the creature sinks. With a press
                // the force opposes the vertical speed in proportion to it, so the flight levels
                // out; between -0.05 and 0.05 nothing is added, which avoids jitter around zero.
                if (!in.press)
                    f += in.gravity * m * S().FlightForceFactorNoPress;
                else if (v.y < -0.05f)
                    f += up * (m * GainHeightForce * std::fabs(v.y));
                else if (v.y > 0.05f)
                    f -= up * (m * GainHeightForce * std::fabs(v.y));
            }
            break;
        case State::Decending:
            f += cancelGravity;
            if (!boostActive) {
                const float d = descendingGravityInGame;
                if (in.press) {
                    // A steady pull of d would give a fall speed of d times time_, and 5 percent
                    // more is tolerated. With d 2 after 3 seconds, falling faster than 6.3 is
                    // braked hard, rising is pushed down hard, and anything between gets the plain
                    // pull.
                    if (v.y < -1.05f * d * time_)
                        f += up * (20 * d * m);
                    else if (v.y > 0.05f)
                        f -= up * (20 * d * m);
                    else
                        f -= up * (d * m);
                } else {
                    const float e = extraDescendingGravityInGame;
                    // Without a press the pull is the extra gravity, ten times as strong while the
                    // body is still rising so that the climb ends quickly.
                    f -= up * ((v.y > 0.05f ? 10 * e : e) * m);
                }
            }
            break;
        default:
            break;
    }
    if (in.rotationEnabled) {
        // The steering angle becomes a wanted sideways speed of at most half the flight speed:
        // with a speed of 20 the limit is 10.001. The small addition keeps the range from closing
        // at speed 0.
        const float limit = 0.5f * speedFlightInGame + 0.001f;
        const float t = std::clamp(zRotation_ * rotationSpeedMultiplierInGame, -limit, limit);
        // A body already drifting faster in the wanted direction is left alone instead of being
        // slowed to the wanted speed.
        const bool alreadyFaster = t * v.x > 0 && std::fabs(v.x) > std::fabs(t);
        if (!alreadyFaster) {
            const float s = t - v.x >= 0 ? 1.0f : -1.0f;
            // The push equals the missing speed, but is at least 0.15: wanted 10 at 4 pushes 6 to
            // the right. With the angle at 0 the same formula brakes the drift.
            f += right * (s * std::max(std::fabs(t - v.x), 0.15f));
        }
    }
    if (curState == State::Flight || curState == State::Decending) {
        // Sideways speed is taken out of the forward target. With speed 20, v.x 5 and v.z 10, k is
        // 15 and the push is 10 times the mass. The second term acts as drag, so the forces
        // balance at k / 1.3, here about 11.5.
        const float k = speedFlightInGame - std::fabs(v.x);
        if (k > 0) f += forward * (m * (5 * (k - v.z) - 1.5f * v.z));
    }
    if (boostSpeedDirection_ != Vector3::Zero()) f += boostSpeedDirection_;
    return f;
}

void PlayerPivot::PhysicsUpdate() {
    eng::RigidBody* rb = rb_.Get();
    // A frame of several steps sees the previous step's crossing here, before its forces.
    CheckFlightTransition();
    // The clock counts physics steps and stops while frozen, so a pause does not use up flight
    // time.
    if (!isFrozen_) time_ += eng::Time::FixedDeltaTime();
    if (!rb) return;
    StepInput in;
    in.velocity = rb->Velocity();
    in.mass = rb->Mass();
    in.gravity = eng::Physics::Gravity();
    in.height = rb->Position().y;
    in.press = PressOnScreen();
    in.rotationEnabled = IsRotationEnabled();
    const Vector3 f = StepForce(in);
    if (curState == State::Crash || in.rotationEnabled) RefreshAimCamPos();
    // The boost's clock is checked after the force was computed, so the step on which it runs out
    // still gets the push.
    if (boostSpeedDirection_ != Vector3::Zero()) {
        boostTime_ += eng::Time::FixedDeltaTime();
        if (boostTime_ > boostAdditionTime) {
            boostSpeedDirection_ = Vector3::Zero();
            boostTime_ = 0;
        }
    }
    rb->AddForce(f);
    RefreshFuelVfx();
}

void PlayerPivot::RefreshAimCamPos() {
    if (curState == State::Crash) {
        MergeAssemble* a = assemble_.Get();
        PlayGameElement* creature = a ? a->GetChannel(MergeAssemble::Channel::Zibby) : nullptr;
        // The camera points follow the creature by position only; as they are not its children,
        // they do not tumble with it.
        if (creature)
            for (eng::Transform* t : {camLookat_.Get(), camFollow_.Get()})
                if (t) t->SetPosition(creature->GetTransform()->Position());
        return;
    }
    if (eng::Transform* look = camLookat_.Get()) {
        // Maps the angle from -clampRotation..clampRotation to 0..1: with a limit of 45, an angle
        // of 22.5 gives 0.75, which moves the aim half of AimCamDiff to the right. The test for
        // zero avoids a division by zero.
        const float t = clampRotation == 0
                            ? 0.0f
                            : std::clamp((zRotation_ + clampRotation) / (2 * clampRotation), 0.0f, 1.0f);
        look->SetLocalPosition(Vector3::Right() * (-AimCamDiff + 2 * AimCamDiff * t));
    }
}

void PlayerPivot::RefreshEngineSound() {
    const bool p = PressOnScreen();
    eng::AudioSource* s = engineSound_.Get();
    // Nothing happens while the sound already matches the finger, so a held press does not start a
    // new loop on each frame.
    if (s && s->IsPlaying() == p) return;
    if (p) {
        if (AudioManager* audio = AudioManager::Instance())
            engineSound_ = audio->PlayLoop(curState == State::Decending ? "PlaneOn_NoFuel" : "PlaneOn");
    } else {
        StopSound(engineSound_);
    }
}

void PlayerPivot::RefreshFuelVfx() {
    // The animator gets 2 for the climb or a press, 1 for using speed without a press and 0
    // otherwise. It is told only when the value changes.
    int value = 0;
    if (curState == State::GainHeight)
        value = 2;
    else if (IsUsingSpeed())
        value = PressOnScreen() ? 2 : 1;
    if (value == prevUsingFuelVfx_) return;
    if (MergeAssemble* a = assemble_.Get()) a->SetInt("UseFuel", value);
    prevUsingFuelVfx_ = value;
}

// ---- contacts ----

void PlayerPivot::OnContact(const eng::Collision& collision) {
    eng::SceneObject* other = collision.object.Get();
    if (!other) return;
    if (other->Layer() == eng::LayerMask::NameToLayer("CharcterCollision")) {
        // The crash comes before the boost check below, so an obstacle that also belongs to a
        // boost gives no boost: HandleBoost accepts only the flying states.
        if (IsDetectCrash()) SetState(State::Crash);
        eng::Transform* parent = other->GetTransform()->Parent();
        const bool safe = parent && parent->Owner()->Name() == "SafeColliders";
        // Reported for each obstacle contact, also after the crash; the argument tells whether the
        // obstacle sits directly under "SafeColliders", which does not prevent the crash itself.
        if (OnCollision) OnCollision(safe);
    }
    if (Boost* b = other->GetComponentInParent<Boost>(true)) HandleBoost(*b);
}

void PlayerPivot::OnTriggerEnter(eng::Collider& other) {
    if (Boost* b = other.Owner()->GetComponentInParent<Boost>(true)) HandleBoost(*b);
}

void PlayerPivot::HandleBoost(Boost& boost) {
    if (!IsFlying()) return;
    boost.Collect();
    // The new force replaces the one still running; forces do not add up.
    if (auto* force = dynamic_cast<IForceBoost*>(&boost)) boostSpeedDirection_ = force->GetForce();
    if (dynamic_cast<JumpBoost*>(&boost)) {
        // A jump straightens the steering. This test comes first, so a boost of both kinds would
        // level the creature and not spin it.
        zRotation_ = 0;
    } else if (dynamic_cast<IBoostMakeSpin*>(&boost)) {
        ObjectRotationBySpeed* follow = rotationFollow_.Get();
        // The spin and the facing of the velocity would both turn the creature, so following stops
        // until the spin's callback turns it on again.
        if (follow) follow->MakeRotation = false;
        if (SpinObjectAroundCenter* spin = spin_.Get()) {
            // The callback runs later, when the component may be gone; the reference is therefore
            // checked again inside it.
            eng::Ref<ObjectRotationBySpeed> keep = follow;
            spin->MakeSpinAroundCenter([keep] {
                if (ObjectRotationBySpeed* f = keep.Get()) f->MakeRotation = true;
            });
        }
    }
}

// ---- crash ----

void PlayerPivot::MakeCrash() {
    MergeAssemble* a = assemble_.Get();
    if (a) a->SetTrigger("MiniGameStart");
    PlayGameElement* creature = a ? a->GetChannel(MergeAssemble::Channel::Zibby) : nullptr;
    // The creature leaves the assemble before the vehicle and wings break, so neither the pinned
    // flight body nor the pieces hold it.
    if (creature) creature->GetTransform()->SetParent(nullptr);
    for (eng::Transform* t : {camLookat_.Get(), camFollow_.Get()})
        if (t) {
            // Without a parent and turned upright, the points no longer inherit the pose of the
            // crashed body; RefreshAimCamPos moves them from here on.
            t->SetParent(nullptr);
            t->SetRotation(eng::Quaternion::Identity());
        }
    if (creature) {
        creature->ActivateAnimOnCrash();
        if (!zibbyCrashRB_) {
            // The creature tumbles as debris: it needs a shape to land on the ground with.
            eng::SceneObject* object = creature->Owner();
            if (const int debris = eng::LayerMask::NameToLayer("FlightDebris"); debris >= 0) object->SetLayer(debris);
            if (!object->GetComponentInChildren<eng::Collider>()) {
                auto* shape = object->AddComponent<eng::SphereCollider>();
                shape->SetRadius(0.35f);
                // Raised by its own radius, the sphere touches the ground at the creature's
                // origin.
                shape->SetCenter({0, 0.35f, 0});
            }
            auto* body = object->AddComponent<eng::RigidBody>();
            body->SetUseGravity(true);
            // Continuous detection keeps a fast fall from passing through the ground between two
            // steps.
            body->SetCollisionDetectionMode(eng::CollisionDetectionMode::ContinuousDynamic);
            body->SetDrag(0.7f);
            body->SetMaxAngularVelocity(10);
            zibbyCrashRB_ = body;
            // The flight body has handed its part over to the creature's body; entering Load wakes
            // it again.
            if (eng::RigidBody* rb = rb_.Get()) rb->Sleep();
        }
    }
    if (a) {
        // The vehicle breaks through the one crashable on its own object, whereas the wings are
        // searched in depth because each half carries its own.
        if (PlayGameElement* vehicle = a->GetChannel(MergeAssemble::Channel::Vehicle))
            if (auto* c = vehicle->Owner()->GetComponent<ICrashable>()) c->Crash();
        if (PlayGameElement* wings = a->GetChannel(MergeAssemble::Channel::Wings))
            for (ICrashable* c : CrashablesOf(wings->Owner())) c->Crash();
    }
    if (crashEffect_) crashEffect_->Show();
}

void PlayerPivot::ResetStatics() {
    S().ZibbyStatsByLevel.clear();
    S().VehicleStatsByLevel.clear();
    S().WingsStatsByLevel.clear();
    S().DefaultStatsByWorld.clear();
    S().SlingshotUpgradeSpeedBonus.clear();
    S().SlingshotUpgradeHeightBonus.clear();
    S().readRCParams = false;
    // SampleHeight finds the buffer empty next time and sizes it to 32 again.
    S().rayHits_.clear();
}

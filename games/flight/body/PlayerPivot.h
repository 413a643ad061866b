#pragma once
// The flying body of the flight game: the behaviour on the physics body that carries the
// assembled creature. Its numeric half turns the creature's, vehicle's and wings' levels into
// five stats (fuel, speed, steering, gliding, height) and those into the forces of a flight;
// its state machine loads the creature onto the slingshot, launches it, climbs, flies, glides,
// steers, takes boosts and crashes. Main thread.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "games/flight/body/IZRotation.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/spatial/RaycastHit.h"

namespace eng {
class AudioSource;
class RigidBody;
class Transform;
}  // namespace eng
class Boost;
class MergeAssemble;
class ObjectRotationBySpeed;
class SpinObjectAroundCenter;
class VFXElement;

class PlayerPivot : public eng::GameBehaviour, public IZRotation {
public:
    enum class State { None = 0, Load, Ready, Reset, Accelerating, GainHeight, Flight, Decending, Crash };
    /// Fuel, speed, steering, gliding, height.
    using Stats = std::array<int, 5>;

    static constexpr int levelsInWorld = 10;
    static constexpr int numOfParams = 5;
    static constexpr int highestStatValue = 60;
    static constexpr float boostAdditionTime = 1.5f;
    static constexpr float zRotSpeed = 10;
    /// The frame time the steering rate was tuned at: each pixel of a drag turns the body by
    /// zRotSpeed times this many degrees, whatever the frame rate.
    static constexpr float kSteeringFrameTime = 1.0f / 60.0f;
    static constexpr float AimCamDiff = 0.6f;
    static constexpr float maxTimeToLoad = 6;
    /// Shortest gliding time the descent formulas use, so a gliding stat of 0 stays finite.
    static constexpr float kMinDescendingTime = 0.5f;

    // Class-wide tables, read from remote configuration once per process.
    // State of the run (see eng::RunState).
    struct Statics {
        std::vector<std::vector<int>> ZibbyStatsByLevel;
        std::vector<std::vector<int>> VehicleStatsByLevel;
        std::vector<std::vector<int>> WingsStatsByLevel;
        std::vector<std::vector<int>> DefaultStatsByWorld;
        std::vector<float> SlingshotUpgradeSpeedBonus;
        std::vector<int> SlingshotUpgradeHeightBonus;
        float GlidingTimeFactorNoPress = 4;
        float FlightForceFactorNoPress = 4;
        float rotationMultiplierMin = 0.3f;
        float rotationMultiplierMax = 0.95f;
        float launchForceMin = 400;
        float launchForceMax = 500;
        float accelerationStrengthMin = 20;
        float accelerationStrengthMax = 30;
        bool readRCParams = false;
        std::vector<eng::RaycastHit> rayHits_;
    };
    static Statics& S();
    inline static const Stats zeroes{};

    /// Reads the class-wide tables unless they were read; a malformed table falls back to its
    /// default with a breadcrumb.
    static void InitRCParams();
    /// The five summed stats of the three levels in a world (rows by absolute level, clamped;
    /// a part below the world's level gate adds nothing).
    static Stats CalcStatsByLevels(int zibbyLevel, int vehicleLevel, int wingsLevel, int world);

    static float CalcParam(float statsPoints, float minStatsPoints, float maxStatsPoints, float minWorldVal,
                           float maxWorldVal);
    static float InverseLerpUnclamped(float a, float b, float value) { return (value - a) / (b - a); }
    static bool IsLevelInWorld(int level, int world) { return level >= world * levelsInWorld; }
    /// The element at the index limited to the array, or T{} for an empty array.
    template <class T> static T GetClamped(const std::vector<T>& values, int index) {
        if (values.empty()) return T{};
        if (index < 0) index = 0;
        if (index >= static_cast<int>(values.size())) index = static_cast<int>(values.size()) - 1;
        return values[static_cast<size_t>(index)];
    }

    // Per-body values (the constructor defaults stand until the first load).
    float flightTime = 1;
    float speedFlight = 3;
    float rotationForce = 2;
    float descendingTime = 1;
    float FlightHeight = 1.4f;
    int worldMinHeight = 0;
    float speedBonus = 0.1f;
    float heightBonus = 0;
    float LaunchForce = 100;
    float AccelerationStrength = 300;
    /// Steering angle limit in degrees at full steering (an editor value).
    float ClampFlightAngleMax = 30;
    float flightTimeInGame = 0;
    float speedFlightInGame = 0;
    float rotationSpeedMultiplierInGame = 0;
    float clampRotation = 1000;
    float heightWithBonus = 0;
    float GainHeightForce = 300;
    float descendingGravityInGame = 0;
    float extraDescendingGravityInGame = 0;
    /// The base flight height of each world ("HeightMin"), read on first use.
    std::vector<int> Heights;

    /// Base values from the levels and the world, then RefreshForces.
    void CalcFlightParams(int zibbyLevel, int vehicleLevel, int wingsLevel, int worldIndex);
    void RefreshForces();
    void RefreshBonuses();
    void RefreshLaunchForce();
    void RefreshInGameForces();
    /// The stats as the player sees them (smallest integers not below the in-game values).
    Stats GetCurrentStatsWithBonuses() const;
    /// Height of the lowest ground under the end of the expected flight (-50 without ground).
    float GetFlightMinYPos() const;
    /// The larger of the ramp top's height and the flight height.
    float GetFlightExpectedMaxHeight() const;

    // The body.
    /// Raised on contact with an obstacle and at the idle crash: whether it counts as ground.
    std::function<void(bool)> OnCollision;

    void OnCreate() override;
    void Update() override;
    void PhysicsUpdate() override;
    void OnContact(const eng::Collision& collision) override;
    void OnTriggerEnter(eng::Collider& other) override;

    /// Finds the references once.
    void Init();
    void Load(int zibbyLevel, int vehicleLevel, int wingsLevel, int worldLevel, const eng::Vector3& initPos);
    void SetInitConstraints(const eng::Vector3& initPos);
    void Reset(const eng::Vector3& initPos);
    void ResetPosition();
    void Launch(const eng::Vector3& distanceVector);
    void SetFrozen(bool isFrozen);
    void ReleaseAssemble();
    void SetState(State newState);

    State CurState() const { return curState; }
    bool IsReady() const { return curState == State::Ready && isInitialized; }
    bool IsFlying() const;
    bool IsUsingSpeed() const { return curState == State::Flight || curState == State::Decending; }
    bool IsDetectCrash() const;
    bool IsCrashing() const { return curState == State::Crash; }
    /// The name of the state the crash ended, as the state list spells it.
    std::string GetCrashState() const;
    eng::Vector3 GetSpeed() const;
    bool IsRotationEnabled() const;
    bool IsGrounded() const;
    float SampleHeight() const;
    std::vector<eng::Collider*> GetNearbyCrashables() const;
    bool IsFrozen() const { return isFrozen_; }
    float ZRotation() const override { return zRotation_; }
    void SetZRotation(float value) { zRotation_ = value; }
    eng::Transform* lineFollow() const;
    eng::Transform* CamLookat() const;
    eng::Transform* CamFollow() const;
    eng::RigidBody* Body() const;
    MergeAssemble* Assemble() const;
    float StateTime() const { return time_; }
    /// The launch vector of the last launch.
    const eng::Vector3& AccelerationForce() const { return accelerationForce_; }

    /// What one physics step's force rule reads besides the body's own values.
    struct StepInput {
        eng::Vector3 velocity;
        float mass = 1;
        eng::Vector3 gravity;
        float height = 0;
        bool press = false;
        bool rotationEnabled = false;
    };
    /// The force of one physics step in the current state (boost force included; no side
    /// effects).
    eng::Vector3 StepForce(const StepInput& in) const;

    /// Takes a boost: only in the flying states.
    void HandleBoost(Boost& boost);
    /// The active boost force (zero when none) and how long it has acted.
    eng::Vector3 BoostForce() const { return boostSpeedDirection_; }
    float BoostTime() const { return boostTime_; }

    /// Forgets the class-wide tables and the hit buffer.
    static void ResetStatics();

private:
    eng::Task LoadWait();
    /// The ramp-top, height and fuel transitions; checked after every frame's steps and before
    /// every physics step, so a change lands at the same step at any frame rate. True when the
    /// state changed.
    bool CheckFlightTransition();
    void MakeCrash();
    void RefreshAimCamPos();
    void RefreshEngineSound();
    void RefreshFuelVfx();
    bool PressOnScreen() const;
    float InputZRotation() const;
    void StopSound(eng::Ref<eng::AudioSource>& source);
    eng::Vector3 BodyPosition() const;

    eng::Ref<eng::RigidBody> rb_;
    eng::Ref<MergeAssemble> assemble_;
    eng::Ref<VFXElement> launchEffect_, crashEffect_;
    eng::Ref<eng::Transform> lineFollow_, camLookat_, camFollow_;
    eng::Ref<SpinObjectAroundCenter> spin_;
    eng::Ref<ObjectRotationBySpeed> rotationFollow_;
    eng::Ref<eng::AudioSource> flySound_, engineSound_;
    eng::Ref<eng::RigidBody> zibbyCrashRB_;

    State curState = State::None;
    State stateBeforeCrash_ = State::None;
    bool isFrozen_ = false;
    bool isInitialized = false;
    float time_ = 0;
    eng::Vector3 initPos_;
    float zRotation_ = 0;
    eng::Vector3 boostSpeedDirection_;
    float boostTime_ = 0;
    eng::Vector3 accelerationForce_;
    eng::Vector3 gainHeightForce_;
    float idleTimeDuringFlight_ = 0;
    int prevUsingFuelVfx_ = -1;
    eng::Vector3 startResetFrom_;
    eng::Vector3 savedVelocity_, savedAngularVelocity_;
    int groundMask_ = 0;
    bool heightsRead_ = false;
    eng::TaskHandle loadWait_;

};

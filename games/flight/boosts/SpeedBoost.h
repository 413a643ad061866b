#pragma once
// Pushes the flying body forward and rolls its model once.
#include <optional>

#include "games/flight/boosts/Boost.h"
#include "games/flight/boosts/IForceBoost.h"

class SpeedBoost : public Boost, public IForceBoost, public IBoostMakeSpin {
public:
    /// Remote "SpeedBoostStrength" (30), read by the first speed boost of the process.
    // State of the run (see eng::RunState).
    struct Statics {
        std::optional<float> strength;
    };
    static Statics& S();

    void OnCreate() override;
    void Collect() override;
    eng::Vector3 GetForce() const override;
};

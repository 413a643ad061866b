#pragma once
// Pushes the flying body along the facing of its child "Object".
#include <optional>

#include "games/flight/boosts/Boost.h"
#include "games/flight/boosts/IForceBoost.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class Transform;
}

class JumpBoost : public Boost, public IForceBoost {
public:
    /// Remote "JumpBoostStrength" (5), read by the first jump boost of the process.
    // State of the run (see eng::RunState).
    struct Statics {
        std::optional<float> JumpStrength;
    };
    static Statics& S();

    void OnCreate() override;
    eng::Vector3 GetForce() const override;

private:
    eng::Ref<eng::Transform> visualObject_;
};

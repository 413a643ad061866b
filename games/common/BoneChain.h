#pragma once
// Stand-in for the bone-physics package that gives creatures their secondary motion: a chain
// that can be switched on and off and pushed. It only keeps what it was given; nothing in the
// game reads its motion.
#include "platform/engine/scene/Component.h"
#include "platform/math/Vector3.h"

class BoneChain : public eng::Behaviour {
public:
    /// Adds a force to the chain (kept as the sum of forces received).
    void AddForce(const eng::Vector3& force) { totalForce_ = totalForce_ + force; }
    /// The sum of the forces received so far.
    const eng::Vector3& TotalForce() const { return totalForce_; }

private:
    eng::Vector3 totalForce_{0, 0, 0};
};

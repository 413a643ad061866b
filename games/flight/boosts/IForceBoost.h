#pragma once
// A boost that pushes the flying body for a while; IBoostMakeSpin marks one that also rolls it.
#include "platform/math/Vector3.h"

class IForceBoost {
public:
    virtual ~IForceBoost() = default;
    virtual eng::Vector3 GetForce() const = 0;
};

class IBoostMakeSpin {
public:
    virtual ~IBoostMakeSpin() = default;
};

#pragma once
// What the flight game reads of the player's fingers.
#include <functional>
#include <optional>

#include "platform/math/Vector3.h"

class ICanonGameInput {
public:
    virtual ~ICanonGameInput() = default;
    /// The aim point, empty while there is none.
    virtual std::optional<eng::Vector3> AimCurrentPosition() const = 0;
    /// Raised at the release that launches.
    virtual std::function<void()>& OnLaunch() = 0;
    /// A finger holds the launch spot.
    virtual bool PressCharacter() const = 0;
    /// The steering value.
    virtual float ZRotation() const = 0;
    /// A finger is down.
    virtual bool IsPressOnScreen() const = 0;
};

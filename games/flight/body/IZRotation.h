#pragma once
// Something that reports a steering angle in degrees.

class IZRotation {
public:
    virtual ~IZRotation() = default;
    virtual float ZRotation() const = 0;
};

#pragma once
// An object whose timers the countdown-skipping advert can move forward.
class ITimePromotable {
public:
    virtual ~ITimePromotable() = default;
    /// Moves the object's start time back by the minutes.
    virtual void PromoteTime(float minutes) = 0;
};

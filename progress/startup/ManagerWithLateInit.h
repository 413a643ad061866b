#pragma once
// A manager with a second start-up step, run once after every manager is ready.

class ManagerWithLateInit {
public:
    virtual ~ManagerWithLateInit() = default;
    /// Runs after all managers are ready.
    virtual void LateInit() = 0;
};

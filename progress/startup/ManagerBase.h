#pragma once
// A manager of the start-up sequence: Init is called once in list order, then IsReady is asked
// at once and once a frame until it answers true.

class ManagerBase {
public:
    virtual ~ManagerBase() = default;
    /// Starts the manager.
    virtual void Init() = 0;
    /// True once the manager is ready.
    virtual bool IsReady() = 0;
};

#pragma once
// What the balance simulation drives: the flight game, or a stand-in flight in tests.

class ISimulatedFlight {
public:
    virtual ~ISimulatedFlight() = default;
    /// Starts a flight with given levels in a world.
    virtual void StartGame(int zibbyLevel, int vehicleLevel, int wingsLevel, int worldIndex) = 0;
    /// True while the start-up (load sequence) of the last flight runs.
    virtual bool IsStarting() const = 0;
    virtual bool IsUpgradesAvailable() const = 0;
    /// Releases the body from the slingshot.
    virtual void Launch() = 0;
    /// The flight is over: the body crashed, or it passed the finish line.
    virtual bool IsFlightOver() const = 0;
    virtual int GetCurrentDistance() const = 0;
};

#pragma once
// The flight's balance simulator (a developer tool, on the flight game's object). The simulated
// flights fly every combination of creature, vehicle and wings levels 0 to 3 and write each
// combination's stats and landed distance to "FullLog.txt"; the stats table writes the stats of
// 3,000 level combinations to "ZibbyStats.txt". Both files go to the persistent data folder.
// Main thread; the simulated flights are a frame-stepped task on this behaviour.
#include <string>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

class CanonGameManager;
class ISimulatedFlight;

class GameSimulations : public eng::GameBehaviour {
public:
    /// Editor data: the flight game driven.
    eng::Ref<CanonGameManager> _manager;
    /// A stand-in flight driven instead of _manager (tests).
    ISimulatedFlight* flight = nullptr;

    /// The text being collected (replaced at the start of each run).
    static const std::string& str() { return S().str_; }

    /// Starts the simulated flights (a running one starts over).
    void StartSimulations();
    /// The simulated flights; ends after writing "FullLog.txt".
    eng::Task CoStartSimulations();
    /// True while the simulated flights run.
    bool IsRunning() const;
    /// Writes "ZibbyStats.txt".
    static void StatsSimulation();
    /// Replaces the file of that name in the persistent data folder with the text, then logs
    /// "Wrote {0} chars to {1}"; a failed write is logged. True when written.
    static bool WriteToFile(const std::string& fullText, const std::string& fileName);

    /// The line of one combination in "FullLog.txt", before its distance.
    static std::string FullLogStatsLine(int zibby, int vehicle, int wings);
    /// The line of one combination in "ZibbyStats.txt".
    static std::string StatsLine(int zibby, int vehicle, int wings);


private:
    ISimulatedFlight* Flight() const;

    // State of the run (see eng::RunState).
    struct Statics {
        std::string str_;
    };
    static Statics& S();
    eng::TaskHandle task_;
};

/*
 * Plays the flight game unattended through combinations of three levels, recording stats and
 * distance, and can also tabulate stats without flying. The coroutine follows the states the
 * flight reports: start-up, upgrades available, launched, over, then upgrades available again.
 * Both runs collect into the same static string, so starting one discards what the other has
 * gathered. The text reaches the disk only at the end of a run.
 */
#include "games/flight/tools/GameSimulations.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "games/flight/scene/CanonGameManager.h"
#include "games/flight/tools/ISimulatedFlight.h"
#include "games/flight/body/PlayerPivot.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/core/RunState.h"

namespace {

// Levels 0 to 3 on three axes make 4 x 4 x 4 = 64 flights in a full run.
constexpr int kSimulatedLevels = 4;

}  // namespace
GameSimulations::Statics& GameSimulations::S() { return eng::RunState<Statics>(); }



// The line has no newline because the distance is appended to it after the flight.
std::string GameSimulations::FullLogStatsLine(int zibby, int vehicle, int wings) {
    const PlayerPivot::Stats s = PlayerPivot::CalcStatsByLevels(zibby, vehicle, wings, zibby / 10);
    return fmt::format("Zibby={0}. Vehicle={1}. Wings={2}. Fuel: {3}.Speed={4}. Handling={5}. Gliding={6}.", zibby,
                       vehicle, wings, s[0], s[1], s[2], s[3]);
}

// The last argument of the stats call uses whole-number division: 0 up to zibby 9, 1 from 10 and 2
// from 20 to 29.
std::string GameSimulations::StatsLine(int zibby, int vehicle, int wings) {
    const PlayerPivot::Stats s = PlayerPivot::CalcStatsByLevels(zibby, vehicle, wings, zibby / 10);
    return fmt::format("Zibby={0}. Vehicle={1}. Wings={2}. Fuel: {3}. Speed={4}. Handling={5}. Gliding={6}. Height={7}\n",
                       zibby, vehicle, wings, s[0], s[1], s[2], s[3], s[4]);
}

// A flight set by hand wins over the scene's manager, and the result is null when neither exists.
// The coroutine asks again after its waits, since the flight may vanish between frames.
ISimulatedFlight* GameSimulations::Flight() const {
    if (flight) return flight;
    return _manager.Get();
}

// The old task is stopped first, so that two runs do not drive one flight and mix their lines in
// the shared text.
void GameSimulations::StartSimulations() {
    if (task_.id) StopTask(task_);
    task_ = StartTask(CoStartSimulations());
}

// The stored id does not show whether the task has ended, so the engine is asked; without a
// current engine the answer is false.
bool GameSimulations::IsRunning() const {
    eng::Engine* engine = eng::Engine::TryCurrent();
    return task_.id && engine && engine->IsTaskRunning(task_.id);
}

eng::Task GameSimulations::CoStartSimulations() {
    S().str_.clear();
    co_await eng::NextFrame();
    co_await eng::WaitSeconds(2);
    int zibby = 0, vehicle = 0, wings = 0;
    while (true) {
        ISimulatedFlight* game = Flight();
        if (!game) {
            eng::Log::Error(">>>> Sim: no flight to simulate");
            co_return;
        }
        S().str_ += FullLogStatsLine(zibby, vehicle, wings);
        const std::string levels = fmt::format("Zibby={0}. Vehicle={1}. Wings={2}.", zibby, vehicle, wings);
        eng::Log::Info(">>>> Sim: about to Start Game: " + levels);
        game->StartGame(zibby, vehicle, wings, 0);
        while (Flight() && Flight()->IsStarting()) co_await eng::NextFrame();
        eng::Log::Info(">>>> Sim: Start Game: " + levels);
        co_await eng::WaitSeconds(1);

        while (Flight() && !Flight()->IsUpgradesAvailable()) co_await eng::NextFrame();
        // If the flight vanished during the wait, the loop restarts with unchanged levels, and the
        // check at its top logs the error and ends the run.
        if (!Flight()) continue;
        eng::Log::Info(">>>> Sim: Is IsUpgradesAvailable");
        Flight()->Launch();
        eng::Log::Info(">>>> Sim: Launch");

        while (Flight() && !Flight()->IsFlightOver()) co_await eng::NextFrame();
        if (!Flight()) continue;
        eng::Log::Info(">>>> Sim: IsCrashing");
        S().str_ += fmt::format("Distance={0}\n", Flight()->GetCurrentDistance());

        while (Flight() && !Flight()->IsUpgradesAvailable()) co_await eng::NextFrame();
        if (!Flight()) continue;
        eng::Log::Info(">>>> Sim: Is IsUpgradesAvailable 2");

        // The levels count like an odometer with zibby fastest: (3, 0, 0) is followed by (0, 1,
        // 0), (3, 3, 0) by (0, 0, 1), and (3, 3, 3) ends the loop.
        if (++zibby >= kSimulatedLevels) {
            zibby = 0;
            if (++vehicle >= kSimulatedLevels) {
                vehicle = 0;
                if (++wings >= kSimulatedLevels) break;
            }
        }
    }
    WriteToFile(S().str_, "FullLog.txt");
    // The last flight left the fast clock of the simulated launches running.
    eng::Time::SetTimeScale(1);
}

void GameSimulations::StatsSimulation() {
    S().str_.clear();
    for (int wings = 0; wings < 10; ++wings)
        for (int vehicle = 0; vehicle < 10; ++vehicle)
            for (int zibby = 0; zibby < 30; ++zibby) S().str_ += StatsLine(zibby, vehicle, wings);
    WriteToFile(S().str_, "ZibbyStats.txt");
}

bool GameSimulations::WriteToFile(const std::string& fullText, const std::string& fileName) {
    const std::string path = (std::filesystem::path(eng::Application::DataFolder()) / fileName).string();
    // Binary mode writes each newline as the single byte it is in the string, on every platform.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(fullText.data(), static_cast<std::streamsize>(fullText.size()));
    // Closing flushes the buffer, so an error that appears only then, such as a full disk, is
    // still caught by the next check.
    if (out) out.close();
    if (!out) {
        eng::Log::Error("Failed to write " + std::to_string(fullText.size()) + " chars to " + path);
        return false;
    }
    eng::Log::Info(fmt::format("Wrote {0} chars to {1}", fullText.size(), path));
    return true;
}

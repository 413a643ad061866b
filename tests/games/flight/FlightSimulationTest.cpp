// The balance simulator: the stats table, the simulated flights against a stand-in flight, and
// the 64 real flights of the flight scene written to "FullLog.txt".
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/flight/tools/GameSimulations.h"
#include "games/flight/tools/ISimulatedFlight.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"
#include "tests/games/flight/FlightSceneFixture.h"

namespace {

// The file is read in binary mode so that its bytes reach the test unchanged. The exact comparison
// with GameSimulations::str() and the character count in the log both depend on that. A file that
// can't be opened gives an empty string, which the later comparisons turn into a failure.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// getline drops the newline and adds no empty entry after a final one, so 3000 terminated lines
// give 3000 entries. A missing last newline would give the same count, which is why the stats test
// checks text.back() as well.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string DataFile(const char* name) {
    return (std::filesystem::path(eng::Application::DataFolder()) / name).string();
}

// Counts messages, not occurrences: a message that holds the text twice adds one. The match is a
// substring match at any log level, so a short text also counts longer messages that contain it.
int CountLogs(const std::string& text) {
    int n = 0;
    for (const auto& e : eng::Log::Captured()) n += e.message.find(text) != std::string::npos;
    return n;
}

class FlightSimulationTest : public flight_tests::FlightFixture {
protected:
    void SetUp() override {
        FlightFixture::SetUp();
        // No remote values are set, so the numbers expected below come from the default stat
        // tables.
        SetRemote({});
    }
};

TEST_F(FlightSimulationTest, TheStatsTableHasThreeThousandLinesInLevelOrder) {
    // The last check of this test looks for an Info message, so the level has to let Info through
    // before the table is written.
    eng::Log::SetLevel(eng::LogLevel::Info);
    GameSimulations::StatsSimulation();
    const std::string text = ReadFile(DataFile("ZibbyStats.txt"));
    EXPECT_EQ(text, GameSimulations::str());
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 3000u);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(lines[0], "Zibby=0. Vehicle=0. Wings=0. Fuel: 3. Speed=4. Handling=4. Gliding=5. Height=0");
    EXPECT_EQ(lines[9 * 300 + 9 * 30 + 9],
              "Zibby=9. Vehicle=9. Wings=9. Fuel: 32. Speed=39. Handling=52. Gliding=32. Height=8");
    EXPECT_EQ(lines[2 * 300 + 5 * 30 + 3],
              "Zibby=3. Vehicle=5. Wings=2. Fuel: 10. Speed=20. Handling=22. Gliding=13. Height=2");
    // Creatures 10 to 29 fly worlds 1 and 2, whose gates leave out every vehicle and wings
    // level below 10: only the last creature row counts.
    for (int w = 0; w < 10; ++w)
        for (int v = 0; v < 10; ++v)
            for (int z = 0; z < 30; ++z) {
                const std::string& line = lines[static_cast<size_t>(w * 300 + v * 30 + z)];
                const std::string prefix = "Zibby=" + std::to_string(z) + ". Vehicle=" + std::to_string(v) +
                                           ". Wings=" + std::to_string(w) + ". ";
                // rfind with position 0 can match only at the start, so this is a "starts with"
                // test. Stopping at the first wrong line avoids thousands of follow-on failures.
                ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
                if (z >= 10) {
                    // From creature 10 on, the rest of the line is the same for every vehicle and
                    // wings level, because those two add nothing there. substr skips the prefix,
                    // whose length varies with the digits of the creature number.
                    ASSERT_EQ(line.substr(prefix.size()), "Fuel: 10. Speed=7. Handling=18. Gliding=10. Height=3") << line;
                }
            }
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Info, "Wrote " + std::to_string(text.size()) + " chars to " +
                                                             DataFile("ZibbyStats.txt")));
}

// A write into a folder that doesn't exist must return false and log the size of the lost text,
// here 3 for "abc". It must not create the folder on the way.
TEST_F(FlightSimulationTest, AFailedWriteIsLoggedAndReported) {
    EXPECT_FALSE(GameSimulations::WriteToFile("abc", "no-such-folder/FullLog.txt"));
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "Failed to write 3 chars to "));
    EXPECT_FALSE(std::filesystem::exists(DataFile("no-such-folder")));
}

/// A flight that crashes at once and is back on the upgrade screen two frames later.
class StubFlight : public eng::GameBehaviour, public ISimulatedFlight {
public:
    // The arguments of each StartGame call in call order, so that the test can check the order of
    // the combinations as well as their number.
    std::vector<std::array<int, 4>> starts;
    int launches = 0;
    // Counts down from 3, one per Update. While it is above zero the flight reports that it is
    // starting and the upgrade screen is not available, so the simulation has to wait before it
    // launches.
    int startFrames = 0;

    void StartGame(int z, int v, int w, int world) override {
        starts.push_back({z, v, w, world});
        startFrames = 3;
    }
    bool IsStarting() const override { return startFrames > 0; }
    bool IsUpgradesAvailable() const override { return !crashed_ && startFrames == 0; }
    // The crash is set within the call, so IsFlightOver is true straight after a launch. It also
    // closes the upgrade screen until Update clears the crash.
    void Launch() override {
        ++launches;
        crashed_ = true;
    }
    bool IsFlightOver() const override { return crashed_; }
    // The distance grows with the launch count, so flight n reports n * 10. That ties each log
    // line to its own flight: 10 for the first and 640 for the 64th.
    int GetCurrentDistance() const override { return launches * 10; }
    void Update() override {
        if (startFrames > 0) --startFrames;
        // The counter is raised before the comparison: the first Update after a launch makes it 1
        // and keeps the crash, the second makes it 2 and clears it. Resetting the counter gives
        // the next flight the same two frames.
        if (crashed_ && ++crashedFrames_ > 1) {
            crashed_ = false;
            crashedFrames_ = 0;
        }
    }

private:
    bool crashed_ = false;
    int crashedFrames_ = 0;
};

TEST_F(FlightSimulationTest, SimulatedFlightsFlyEveryCombinationCreatureFastestAndWriteTheLogOnce) {
    eng::Log::SetLevel(eng::LogLevel::Info);
    eng::SceneObject* object = eng::SceneObject::Create("Sim");
    auto* stub = object->AddComponent<StubFlight>();
    auto* sim = object->AddComponent<GameSimulations>();
    // The simulation drives whatever flight is set here, so the stub must be assigned before
    // StartSimulations.
    sim->flight = stub;
    sim->StartSimulations();
    // The step limit turns a simulation that waits forever into a failed test instead of a hang.
    ASSERT_TRUE(StepUntil([&] { return !sim->IsRunning(); }, 10000, 0.1f));

    ASSERT_EQ(stub->starts.size(), 64u);
    EXPECT_EQ(stub->launches, 64);
    for (size_t i = 0; i < 64; ++i) {
        // Decodes the flight number as base-4 digits with the creature lowest. For i = 27, z = 27
        // % 4 = 3, v = 6 % 4 = 2 and w = 27 / 16 = 1.
        const int z = static_cast<int>(i % 4), v = static_cast<int>(i / 4 % 4), w = static_cast<int>(i / 16);
        EXPECT_EQ(stub->starts[i], (std::array<int, 4>{z, v, w, 0})) << i;
    }
    const std::string text = ReadFile(DataFile("FullLog.txt"));
    EXPECT_EQ(text, GameSimulations::str());
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 64u);
    EXPECT_EQ(lines[0], "Zibby=0. Vehicle=0. Wings=0. Fuel: 3.Speed=4. Handling=4. Gliding=5.Distance=10");
    EXPECT_EQ(lines[1], "Zibby=1. Vehicle=0. Wings=0. Fuel: 3.Speed=5. Handling=6. Gliding=6.Distance=20");
    EXPECT_EQ(lines[63], "Zibby=3. Vehicle=3. Wings=3. Fuel: 8.Speed=17. Handling=22. Gliding=12.Distance=640");
    // One "Wrote " message for 64 flights shows that the log is saved once for the run, not after
    // each flight.
    EXPECT_EQ(CountLogs("Wrote "), 1);
    for (const char* step : {">>>> Sim: about to Start Game: Zibby=", ">>>> Sim: Start Game: Zibby=",
                             ">>>> Sim: Is IsUpgradesAvailable", ">>>> Sim: Launch", ">>>> Sim: IsCrashing",
                             ">>>> Sim: Is IsUpgradesAvailable 2"})
        EXPECT_GE(CountLogs(step), 64) << step;
    EXPECT_TRUE(eng::Log::Contains(">>>> Sim: about to Start Game: Zibby=2. Vehicle=1. Wings=3."));
}

class FlightSimulationSceneTest : public flight_tests::FlightSceneFixture {
protected:
    /// Opens the flight in simulation mode (the test world) and waits for the log.
    std::string Simulate() {
        // Both flags are set before ShowScreen, so the flight opens in simulation mode.
        CanonGameManager::S().IsSimulationMode = true;
        CanonGameManager::S().IsTestWorld = true;
        GameSimulations* sim = CanonGameManager::SimulationsInstance();
        EXPECT_NE(sim, nullptr);
        // The function returns a string, so it can't use the ASSERT macros, which need a void
        // function. The empty result makes the caller's check for 64 lines fail instead.
        if (!sim) return {};
        // Removes the log of an earlier run, so that an old file can't be taken for the result of
        // this one.
        std::filesystem::remove(DataFile("FullLog.txt"));
        game->ShowScreen({});
        Step();
        // The run must have begun by now. Otherwise the wait below would end at once, since a
        // simulation that never started is not running either.
        EXPECT_TRUE(sim->IsRunning());
        EXPECT_TRUE(StepUntil([&] { return !sim->IsRunning(); }, 20000));
        return ReadFile(DataFile("FullLog.txt"));
    }
};

TEST_F(FlightSimulationSceneTest, SixtyFourRealFlightsLandInCombinationOrderAndASecondRunMatches) {
    const std::string first = Simulate();
    const std::vector<std::string> lines = Lines(first);
    ASSERT_EQ(lines.size(), 64u) << first;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int z = static_cast<int>(i % 4), v = static_cast<int>(i / 4 % 4), w = static_cast<int>(i / 16);
        const std::string stats = GameSimulations::FullLogStatsLine(z, v, w);
        ASSERT_EQ(lines[i].rfind(stats + "Distance=", 0), 0u) << lines[i];
        // The 9 is the length of "Distance=", so stoi starts at the first digit. Real flights have
        // no fixed distance to compare with, so the test asks for a positive one here and for
        // repeatability below.
        EXPECT_GT(std::stoi(lines[i].substr(stats.size() + 9)), 0) << lines[i];
    }
    EXPECT_EQ(game->state(), CanonGameManager::State::BuyUpgraders);
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1);
    EXPECT_EQ(game->currentWorld, 0);

    // A second run from a fresh start.
    TearDown();
    // The fixture is rebuilt by hand within one test so that the second run shares no scene with
    // the first. SetUp must follow TearDown, because the framework calls TearDown once more at the
    // end. The text in first is a local copy and survives the rebuild.
    SetUp();
    EXPECT_EQ(Simulate(), first);
}

}  // namespace

// The flight's developer tools played by script through the executable, on a seeded board whose
// device is listed for the developer overlay: "Debug Flight" from the cheat menu, a value typed
// into the debug screen, a flight, and the claim that pays nothing and opens the next flight.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameRun.h"

namespace {

namespace fs = std::filesystem;
using testing_support::JsonLinesWhere;

constexpr const char* kDevice = "0123456789abcdef0123456789abcdef";

class FlightToolsRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quorvin-flight-tools-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    /// A debug flight; `edit` are script lines run on the upgrade screen. Returns its "FlyEnd".
    nlohmann::json DebugFlight(const std::string& name, const std::string& edit) {
        const fs::path data = dir / name;
        const std::string seed = std::string(QUORVIN_BIN_DIR) + "/seed-save " + data.string() +
                                 " --onboarded --coins 100 > " + (dir / "seed.txt").string() + " 2>&1";
        EXPECT_EQ(std::system(seed.c_str()), 0);
        std::ofstream(data / "device-id") << kDevice;
        std::ofstream(dir / "remote.json") << "{\"DebugDevices\": \"" << kDevice << "\"}";
        const std::string script = "at 6 click OpenButton\n"
                                   "at 6.5 click MenuButton\n"
                                   "at 7.2 click btnDebugCanonGame\n"
                                   "at 7.4 click btnClose\n"
                                   "at 7.6 click OpenButton\n"
                                   "at 8 click FlyButton\n" +
                                   edit +
                                   "at 23.5 click ButtonPlay\n"
                                   "at 25 down 270 317\n"
                                   "at 25.2 move 270 195\n"
                                   "at 25.4 move 270 74\n"
                                   "at 26 up 270 74\n"
                                   "at 36 click ButtonClaim\n"
                                   "at 44 dump " +
                                   (dir / (name + ".json")).string() + "\n";
        EXPECT_EQ(testing_support::RunMergeGame(
                      dir, "--seconds 45 --data-dir " + data.string() + " --remote-config " + (dir / "remote.json").string(),
                      script),
                  0)
            << testing_support::ReadFile(dir / "out.txt");
        const auto state = nlohmann::json::parse(testing_support::ReadFile(dir / (name + ".json")), nullptr, false);
        EXPECT_TRUE(state.is_object());
        if (state.is_object()) {
            EXPECT_EQ(state["prefs"]["user.coins"], "100") << "a debug flight pays nothing";
            EXPECT_EQ(state["prefs"]["PendingGameCoins"], "0");
            bool upgrades = false;
            for (const auto& scene : state["scenes"])
                for (const auto& object : scene["objects"])
                    upgrades |= object["path"].get<std::string>().ends_with("/UpgradesUI");
            EXPECT_TRUE(upgrades) << "the claim opened the next flight";
        }
        const auto ends = JsonLinesWhere(data / "analytics.jsonl", "name", "FlyEnd");
        EXPECT_EQ(ends.size(), 1u);
        return ends.empty() ? nlohmann::json::object() : ends[0]["params"];
    }

    fs::path dir;
};

TEST_F(FlightToolsRunTest, AFlightHeightTypedIntoTheDebugScreenCarriesTheFlightFarther) {
    const nlohmann::json plain = DebugFlight("plain", "");
    // The "Flight Height" field (row 4 of the box), then 30 and Return.
    const nlohmann::json high = DebugFlight("high", "at 22 tap 242.5 662.5\nat 22.3 type 30\nat 22.5 key return\n");
    ASSERT_TRUE(plain.contains("distance") && high.contains("distance"));
    EXPECT_GT(high["distance"].get<int>(), plain["distance"].get<int>() + 5) << plain << "\n" << high;
}

}  // namespace

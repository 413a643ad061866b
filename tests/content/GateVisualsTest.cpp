// The first screen as a player sees it: offscreen runs of the merge-game executable render the
// age gate to a PNG, which is read back by pixels.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Picture.h"

namespace {

namespace fs = std::filesystem;

using testing_support::Picture;
using testing_support::Pixel;

class GateVisualsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quorvin-gatevisuals-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    /// Renders frame `frames` of a first launch (with the script) to shot.png.
    bool Shoot(int frames, const std::string& script, const std::string& window = "540x960") {
        const fs::path file = dir / "script.txt";
        std::ofstream(file) << script;
        fs::remove_all(dir / "data");
        const std::string cmd = std::string(QUORVIN_BIN_DIR) + "/merge-game --frames " + std::to_string(frames) +
                                " --window " + window + " --data-dir " + (dir / "data").string() + " --script " +
                                file.string() + " --screenshot " + (dir / "shot.png").string() + " > " +
                                (dir / "out.txt").string() + " 2>&1";
        const int raw = std::system(cmd.c_str());
        return WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
    }

    fs::path dir;
};

// The gate's card is the lightest thing on the screen: rows and columns where it shows.
bool IsCard(const Pixel& p) { return p.Sum() > 600; }

TEST_F(GateVisualsTest, ALandscapeWindowLetterboxesThePortraitGate) {
    ASSERT_TRUE(Shoot(200, "", "960x540"));
    Picture shot(dir / "shot.png");
    ASSERT_TRUE(shot.Ok());
    ASSERT_EQ(shot.Width(), 960);
    ASSERT_EQ(shot.Height(), 540);
    // Bars left and right of a portrait picture.
    for (int y : {5, 270, 535}) {
        EXPECT_EQ(shot.At(5, y).Sum(), 0) << y;
        EXPECT_EQ(shot.At(954, y).Sum(), 0) << y;
    }
    // The card's top and bottom edges are on screen, with the backdrop beyond them.
    int top = -1, bottom = -1;
    for (int y = 0; y < shot.Height(); ++y)
        if (IsCard(shot.At(480, y))) {
            if (top < 0) top = y;
            bottom = y;
        }
    ASSERT_GE(top, 0) << "no card";
    EXPECT_GT(top, 10) << "the card is cut at the top";
    EXPECT_LT(bottom, shot.Height() - 10) << "the card is cut at the bottom";
}

TEST_F(GateVisualsTest, TheChosenYearStandsCentredAndClearOfItsNeighbours) {
    ASSERT_TRUE(Shoot(300, "at 2 click YearSelector/NextButton\nat 2.3 click YearSelector/NextButton\n"));
    Picture shot(dir / "shot.png");
    ASSERT_TRUE(shot.Ok());
    // The picker's rows: where the left arrow (a dark square on the card) is drawn. The years lie
    // between the two arrows' inner edges.
    const int arrowX = 60, left = 140, right = 400;
    std::vector<int> rows;
    for (int y = 0; y < shot.Height(); ++y)
        if (IsCard(shot.At(36, y)) && shot.At(arrowX, y).Sum() < 200) rows.push_back(y);
    ASSERT_GT(rows.size(), 50u) << "no picker row found";
    std::vector<bool> ink(static_cast<size_t>(shot.Width()), false);
    for (int y : rows)
        for (int x = left; x < right; ++x)
            if (shot.At(x, y).Sum() < 300) ink[static_cast<size_t>(x)] = true;
    struct Run {
        int from, to;
    };
    std::vector<Run> runs;
    for (int x = left; x < right; ++x) {
        if (!ink[static_cast<size_t>(x)]) continue;
        if (!runs.empty() && x - runs.back().to <= 10) {  // a year's digits stand closer
            runs.back().to = x;
        } else {
            runs.push_back({x, x});
        }
    }
    std::string found;
    for (const Run& r : runs) found += " " + std::to_string(r.from) + ".." + std::to_string(r.to);
    ASSERT_EQ(runs.size(), 3u) << "three years between the arrows:" << found;
    EXPECT_GE(runs[1].from - runs[0].to, 14) << "the chosen year touches the year before";
    EXPECT_GE(runs[2].from - runs[1].to, 14) << "the chosen year touches the year after";
    const int centre = (runs[1].from + runs[1].to) / 2;
    EXPECT_NEAR(centre, shot.Width() / 2, 4) << "the chosen year is off centre";
    EXPECT_GT(runs[1].to - runs[1].from, runs[0].to - runs[0].from) << "the chosen year is drawn larger";
}

}  // namespace

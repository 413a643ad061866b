// Every screen at the phone shapes of 9:16, 9:19.5, 9:20 and in a landscape window, played by
// script headless with a screenshot: each control (every active button, but the items of a
// scrolling list) lies inside the screen, and on the board each slot does too. The pictures stay in the build folder
// (screen-fit/SCREEN-WxH.png) to be looked at.
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "support/ScriptRunTest.h"

namespace {

namespace fs = std::filesystem;

struct Shape {
    const char* name;
    int width, height;
};

// One screen and the way to reach it, combined below with each window shape.
struct ScreenCase {
    // Names both the test and its picture, so it must be unique and hold only letters, digits or
    // underscores. The name "Board" also switches on the slot count.
    const char* name;
    /// seed-save arguments; empty for a first launch.
    const char* seed;
    /// Lines that open the screen; the picture is taken at `at`.
    const char* open;
    // Seconds into the run, and also the run's length, so every line in `open` needs an earlier
    // time.
    double at;
};

/// Width and height of a PNG file (0, 0 when it is not one).
std::pair<int, int> PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    // A missing file or one shorter than 24 bytes fails the read and lands here too.
    if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    // Width and height are big-endian at bytes 16 and 20: the bytes 0, 0, 2, 28 give 2 * 256 + 28
    // = 540.
    auto be = [&](int i) { return (h[i] << 24) | (h[i + 1] << 16) | (h[i + 2] << 8) | h[i + 3]; };
    return {be(16), be(20)};
}

bool HasComponent(const nlohmann::json& object, const char* type) {
    if (!object.contains("components")) return false;
    for (const auto& c : object["components"])
        if (c == type) return true;
    return false;
}

class ScreenFitRunTest : public testing_support::ScriptRunTest,
                         public ::testing::WithParamInterface<std::tuple<Shape, ScreenCase>> {};

TEST_P(ScreenFitRunTest, EveryControlIsOnTheScreen) {
    const auto& [shape, screen] = GetParam();
    const fs::path data = dir / "data";
    // Without a seed the data folder is left unprepared, which makes the run a first launch.
    if (*screen.seed) ASSERT_EQ(Seed(data, screen.seed), 0) << Out();
    const fs::path pictures = fs::path(QUORVIN_BIN_DIR).parent_path() / "screen-fit";
    fs::create_directories(pictures);
    const fs::path picture =
        pictures / (std::string(screen.name) + "-" + std::to_string(shape.width) + "x" + std::to_string(shape.height) + ".png");
    // A picture left by an earlier run would otherwise pass the size check even if this run drew
    // none.
    fs::remove(picture);
    // The dump comes 0.05 seconds before the run ends, so it describes nearly the same moment as
    // the picture: for a screen taken at 4 it is written at 3.95.
    const std::string script = std::string(screen.open) + "at " + std::to_string(screen.at - 0.05) + " dump " +
                               (dir / "shown.json").string() + "\n";
    const std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    ASSERT_EQ(Run(data, screen.at, script, "--seed 3 --window " + size + " --screenshot " + picture.string()), 0) << Out();
    // A missing picture reads as 0 by 0 and fails here as well.
    EXPECT_EQ(PngSize(picture), std::make_pair(shape.width, shape.height));

    const auto dump = Dump("shown.json");
    ASSERT_TRUE(dump.is_object() && dump.contains("screen"));
    const float w = dump["screen"][0].get<float>(), h = dump["screen"][1].get<float>();
    int controls = 0, slots = 0;
    for (const auto& scene : dump["scenes"])
        for (const auto& object : scene["objects"]) {
            if (!object.contains("rect")) continue;
            const std::string path = object["path"];
            const bool control = HasComponent(object, "Button");
            // A slot is counted through its meshes; those below CreaturePos belong to the element
            // standing on it and may reach beyond the slot.
            const bool slot = path.find("MergeArena/Slot") != std::string::npos && path.find("/CreaturePos") == std::string::npos &&
                              HasComponent(object, "MeshRenderer");
            // A scrolling list's items leave its viewport by design (clipped by its mask).
            if (!control && !slot) continue;
            if (path.find("/Viewport/Content/") != std::string::npos) continue;
            const auto& r = object["rect"];
            const float x0 = r[0], y0 = r[1], x1 = r[2], y1 = r[3];
            if (x1 - x0 < 1 || y1 - y0 < 1) continue;  // nothing drawn
            (control ? controls : slots)++;
            // One unit of slack on each edge absorbs rounding: on a screen 540 wide, a right edge
            // at 541 passes and one at 541.5 fails.
            EXPECT_TRUE(x0 >= -1 && y0 >= -1 && x1 <= w + 1 && y1 <= h + 1)
                << path << " at [" << x0 << ", " << y0 << ", " << x1 << ", " << y1 << "] on a " << w << " x " << h
                << " screen";
        }
    // Without this, a screen that never opened or showed nothing would pass, having no control to
    // check.
    EXPECT_GT(controls, 0) << "no control shown";
    // At least 14 rather than exactly, since one slot may be drawn with several meshes.
    if (std::string(screen.name) == "Board") EXPECT_GE(slots, 14);
}

// The suites below pick shapes by index, so the order matters. The sizes follow the ratios: 540 /
// 9 * 19.5 = 1170 and 720 / 9 * 20 = 1600.
const Shape kShapes[] = {{"Portrait9x16", 540, 960}, {"Portrait9x19_5", 540, 1170}, {"Portrait9x20", 720, 1600},
                         {"Landscape", 960, 540}};

// The balance of 3 coins is kept low for the NoMoneyPopup case, where the click on SpawnButton has
// to end in the popup and not in a purchase.
const char* const kBoard = "--onboarded --coins 3 --slot 0=Creature:1 --slot 6=Vehicle:1 --slot 10=Wings:1 --slot 13=Creature:2";

// Each non-empty script must end in a newline, because the dump line is appended straight to it.
// The gap between the last action and the picture leaves time for the screen to open.
const ScreenCase kScreens[] = {
    {"Gate", "", "", 10},
    {"Board", kBoard, "", 4},
    {"Album", kBoard, "at 3 click AlbumButton\n", 6},
    {"Flight", kBoard, "at 3 click FlyButton\n", 12},
    {"Petjump", kBoard, "at 3 click PetJumpButton\n", 7},
    {"NoMoneyPopup", kBoard, "at 3 click SpawnButton\n", 5},
    {"SettingsPopup", kBoard, "at 3 click SettingsButton\n", 5},
    {"InfoCard", kBoard, "at 3 click InfoButton\n", 5},
    {"PetjumpQuitPopup", kBoard, "at 3 click PetJumpButton\nat 7 key escape\n", 8},
};

// The shape is left out because the suite prefix already gives it, as in
// Portrait9x16/ScreenFitRunTest.EveryControlIsOnTheScreen/Gate.
std::string Name(const ::testing::TestParamInfo<std::tuple<Shape, ScreenCase>>& info) {
    return std::string(std::get<1>(info.param).name);
}

// One suite per shape, each running all nine screens, lets a single shape be chosen with a test
// filter.
INSTANTIATE_TEST_SUITE_P(Portrait9x16, ScreenFitRunTest,
                         ::testing::Combine(::testing::Values(kShapes[0]), ::testing::ValuesIn(kScreens)), Name);
INSTANTIATE_TEST_SUITE_P(Portrait9x19_5, ScreenFitRunTest,
                         ::testing::Combine(::testing::Values(kShapes[1]), ::testing::ValuesIn(kScreens)), Name);
INSTANTIATE_TEST_SUITE_P(Portrait9x20, ScreenFitRunTest,
                         ::testing::Combine(::testing::Values(kShapes[2]), ::testing::ValuesIn(kScreens)), Name);
INSTANTIATE_TEST_SUITE_P(Landscape, ScreenFitRunTest,
                         ::testing::Combine(::testing::Values(kShapes[3]), ::testing::ValuesIn(kScreens)), Name);

}  // namespace

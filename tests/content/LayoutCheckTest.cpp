// Every screen as a player sees it, rendered offscreen by the merge-game executable: the layout
// of the drawn frame (the `layout` script command) is checked so that each drawn text lies inside
// its label's box and crosses no other drawn element. An element drawn before the text that
// holds it whole is its background; one drawn after that holds it whole covers it. Elements drawn
// before an image that fills much of the screen (a popup's shade, a panel) or before a window of
// the immediate-mode GUI are not compared with what lies over it.
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/prefs/Preferences.h"
#include "support/GameRun.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kDevice = "0123456789abcdef0123456789abcdef";
/// The window sizes every screen is checked at: 9:16 and 9:20.
const std::vector<std::string> kWindows = {"540x960", "540x1170"};

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    float Area() const { return Empty() ? 0 : (x1 - x0) * (y1 - y0); }
    Box Intersect(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    /// Holds `o` whole, give or take `slack` pixels.
    bool Holds(const Box& o, float slack) const {
        return o.x0 >= x0 - slack && o.y0 >= y0 - slack && o.x1 <= x1 + slack && o.y1 <= y1 + slack;
    }
    std::string Text() const {
        std::ostringstream s;
        s << "[" << x0 << "," << y0 << " .. " << x1 << "," << y1 << "]";
        return s.str();
    }
};

Box ReadBox(const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 4) return {};
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

struct Item {
    std::string kind, path, text;
    Box rect, ink, clip;
    float alpha = 1;
    bool IsText() const { return !ink.Empty(); }
    /// What shows on screen: the text's glyphs or the image, cut by the clip.
    Box Shown() const { return (IsText() ? ink : rect).Intersect(clip); }
    std::string Name() const {
        return (path.empty() ? kind : path) + (text.empty() ? "" : " \"" + text + "\"");
    }
};

/// `a` lies above `b` in the tree (its background by construction).
bool IsAncestor(const Item& a, const Item& b) {
    return !a.path.empty() && b.path.size() > a.path.size() && b.path.compare(0, a.path.size(), a.path) == 0 &&
           b.path[a.path.size()] == '/';
}

/// The tutorial finger points at a control: it lies over it by design.
bool IsFinger(const Item& item) { return item.path.find("/FingerPanel/") != std::string::npos; }

/// The layout faults of a frame, one line each.
std::vector<std::string> Faults(const nlohmann::json& layout) {
    const float slack = 1.5f;
    std::vector<Item> items;
    for (const auto& j : layout.at("items")) {
        Item item;
        item.kind = j.value("kind", "");
        item.path = j.value("path", "");
        item.text = j.value("text", "");
        item.rect = ReadBox(j["rect"]);
        item.ink = ReadBox(j.value("ink", nlohmann::json()));
        item.clip = ReadBox(j["clip"]);
        item.alpha = j.value("alpha", 1.0f);
        items.push_back(item);
    }
    const Box full{0, 0, layout.at("width").get<float>(), layout.at("height").get<float>()};
    const float screen = full.Area();
    // Each element's layer: it starts again at an image covering most of the screen.
    std::vector<int> layer(items.size(), 0);
    for (size_t i = 0, n = 0; i < items.size(); ++i) {
        if (items[i].kind == "gui-window" ||
            (items[i].kind == "image" && items[i].Shown().Area() >= 0.3f * screen))
            ++n;
        layer[i] = int(n);
    }
    std::vector<std::string> faults;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& text = items[i];
        if (!text.IsText()) continue;
        const Box shown = text.Shown();
        if (shown.Empty()) continue;
        if (!text.rect.Holds(text.ink, slack))
            faults.push_back(text.Name() + ": the text " + text.ink.Text() + " leaves its box " + text.rect.Text());
        // Outside a mask (a clip smaller than the screen) text is cut only by the screen's edge.
        if (text.clip.Holds(full, slack) && !full.Holds(text.ink, slack))
            faults.push_back(text.Name() + ": the text " + text.ink.Text() + " leaves the screen");
        // What was drawn before the text's own opaque background lies hidden behind it.
        size_t hiddenBefore = 0;
        for (size_t k = 0; k < i; ++k)
            if (IsAncestor(items[k], text) && !items[k].IsText() && items[k].alpha >= 0.6f &&
                items[k].Shown().Holds(shown, slack))
                hiddenBefore = k;
        for (size_t k = hiddenBefore; k < items.size(); ++k) {
            const Item& other = items[k];
            if (k == i || layer[k] != layer[i] || IsAncestor(other, text) || IsAncestor(text, other)) continue;
            if (IsFinger(other)) continue;
            // Two texts are compared once.
            if (other.IsText() && k < i) continue;
            const Box box = other.Shown();
            const Box both = shown.Intersect(box);
            if (both.Empty() || both.x1 - both.x0 <= slack || both.y1 - both.y0 <= slack) continue;
            if (!other.IsText() && box.Holds(shown, slack)) {
                if (k < i || other.alpha < 0.6f) continue;  // its background, or a dimmer over it
                faults.push_back(text.Name() + " is covered by " + other.Name());
                continue;
            }
            faults.push_back(text.Name() + " " + shown.Text() + " crosses " + other.Name() + " " + box.Text());
        }
    }
    return faults;
}

/// One screen: how to reach it from a seeded save (or a first launch), and when to look.
struct Screen {
    const char* name;
    /// seed-save options; empty for a first launch.
    std::string seed;
    /// Script lines; the layout is taken at `at`.
    std::string script;
    double at;
    /// More merge-game options ("--offline").
    std::string options = "";
    /// The device is listed for the developer overlay.
    bool developer = false;
    /// Saved integers set after the seed (say a counter an earlier session left).
    std::vector<std::pair<std::string, int>> saved = {};
    /// A drawn element whose path or text holds this shows that the screen was reached.
    std::string shows = "";
};

/// The script with its screen points (tap, down, move, up) moved up by `dy` pixels: on a taller
/// screen the scene's middle, where the board and the slingshot stand, is that much higher.
std::string ShiftPoints(const std::string& script, int dy) {
    std::istringstream in(script);
    std::string line, out;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        const size_t verb = w.size() >= 2 && w[0] == "at" ? 2 : 0;
        if (dy != 0 && w.size() == verb + 3 &&
            (w[verb] == "tap" || w[verb] == "down" || w[verb] == "move" || w[verb] == "up")) {
            w[verb + 2] = std::to_string(std::stoi(w[verb + 2]) + dy);
            line.clear();
            for (const std::string& word : w) line += (line.empty() ? "" : " ") + word;
        }
        out += line + "\n";
    }
    return out;
}

class LayoutCheck : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quorvin-layout-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    /// Renders the screen at each window size and checks its layout.
    void Check(const std::vector<Screen>& screens) {
        for (const Screen& screen : screens)
            for (const std::string& window : kWindows) {
                SCOPED_TRACE(std::string(screen.name) + " at " + window);
                std::string folder = std::string(screen.name) + "-" + window;
                for (char& ch : folder)
                    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '-';
                const fs::path work = dir / folder;
                const fs::path data = work / "data";
                fs::create_directories(work);
                if (!screen.seed.empty()) {
                    const std::string seed = std::string(QUORVIN_BIN_DIR) + "/seed-save " + data.string() + " " +
                                             screen.seed + " > " + (work / "seed.txt").string() + " 2>&1";
                    ASSERT_EQ(std::system(seed.c_str()), 0) << testing_support::ReadFile(work / "seed.txt");
                }
                fs::create_directories(data);
                if (!screen.saved.empty()) {
                    ASSERT_TRUE(eng::Preferences::Open(data.string()));
                    for (const auto& [key, value] : screen.saved) eng::Preferences::SetInt(key, value);
                    ASSERT_TRUE(eng::Preferences::Close());
                    eng::Preferences::ResetForTests();
                }
                std::string options = screen.options;
                if (screen.developer) {
                    std::ofstream(data / "device-id") << kDevice;
                    std::ofstream(work / "remote.json") << "{\"DebugDevices\": \"" << kDevice << "\"}";
                    options += " --remote-config " + (work / "remote.json").string();
                }
                const fs::path file = work / "layout.json";
                const int height = std::stoi(window.substr(window.find('x') + 1));
                const std::string script = ShiftPoints(screen.script, (height - 960) / 2) + "at " +
                                           std::to_string(screen.at) + " layout " + file.string() + "\n";
                std::ofstream(work / "script.txt") << script;
                const std::string cmd = std::string(QUORVIN_BIN_DIR) + "/merge-game --seconds " +
                                        std::to_string(screen.at + 0.1) + " --window " + window + " --data-dir " +
                                        data.string() + " --script " + (work / "script.txt").string() +
                                        " --screenshot " + (work / "shot.png").string() + " " + options + " > " +
                                        (work / "out.txt").string() + " 2>&1";
                const int raw = std::system(cmd.c_str());
                ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << testing_support::ReadFile(work / "out.txt");
                const auto layout = nlohmann::json::parse(testing_support::ReadFile(file), nullptr, false);
                ASSERT_TRUE(layout.is_object()) << "no layout written";
                ASSERT_FALSE(layout["items"].empty());
                if (!screen.shows.empty()) {
                    bool found = false;
                    for (const auto& item : layout["items"])
                        found |= item.value("path", "").find(screen.shows) != std::string::npos ||
                                 item.value("text", "").find(screen.shows) != std::string::npos;
                    EXPECT_TRUE(found) << "the screen shows no \"" << screen.shows << "\"";
                }
                std::string all;
                for (const std::string& fault : Faults(layout)) all += "\n  " + fault;
                EXPECT_TRUE(all.empty()) << "layout faults:" << all;
            }
    }

    fs::path dir;
};

const std::string kBoard = "--onboarded --coins 100";

// The checker on frames made by hand: each row one fault or none.
TEST(LayoutFaults, FindsTextOutOfItsBoxAndCrossingOthers) {
    auto frame = [](nlohmann::json items) {
        return nlohmann::json{{"width", 540}, {"height", 960}, {"items", items}};
    };
    auto label = [](const char* path, std::vector<float> rect, std::vector<float> ink) {
        return nlohmann::json{{"kind", "label"}, {"path", path}, {"text", "T"}, {"rect", rect}, {"ink", ink},
                              {"clip", {0, 0, 540, 960}}, {"alpha", 1}};
    };
    auto image = [](const char* path, std::vector<float> rect, float alpha = 1) {
        return nlohmann::json{{"kind", "image"}, {"path", path}, {"rect", rect}, {"clip", {0, 0, 540, 960}},
                              {"alpha", alpha}};
    };
    struct Row {
        const char* name;
        nlohmann::json items;
        size_t faults;
    };
    const Row rows[] = {
        {"text inside its box", {label("A/L", {0, 0, 100, 50}, {10, 10, 90, 40})}, 0},
        {"text past its box", {label("A/L", {0, 0, 100, 50}, {10, 10, 120, 40})}, 1},
        {"on its own button", {image("B", {0, 0, 200, 100}), label("B/L", {0, 0, 100, 50}, {10, 10, 90, 40})}, 0},
        {"on a sibling background", {image("A/Bg", {0, 0, 200, 100}), label("A/L", {0, 0, 100, 50}, {10, 10, 90, 40})}, 0},
        {"under a close button", {label("A/L", {0, 0, 100, 50}, {10, 10, 90, 40}), image("A/X", {80, 20, 120, 60})}, 1},
        {"covered by a later card", {label("A/L", {0, 0, 100, 50}, {10, 10, 90, 40}), image("C", {0, 0, 200, 100}, 0.8f)}, 1},
        {"under a dimmer", {label("A/L", {0, 0, 100, 50}, {10, 10, 90, 40}), image("A/Locked", {0, 0, 200, 100}, 0.45f)}, 0},
        {"under a popup's shade", {label("A/L", {0, 0, 100, 50}, {10, 10, 90, 40}), image("Shade", {0, 0, 540, 960}, 0.6f),
                                   image("Card", {50, 20, 400, 500})}, 0},
        {"two texts on each other", {label("A/L", {0, 0, 100, 50}, {10, 10, 90, 40}), label("B/L", {0, 30, 100, 80}, {10, 35, 90, 60})}, 1},
        {"off the screen", {label("A/L", {500, 0, 600, 50}, {510, 10, 590, 40})}, 1},
        {"cut by a scroll view's mask", {{{"kind", "label"}, {"path", "S/L"}, {"text", "T"}, {"rect", {0, 0, 100, 50}},
                                          {"ink", {10, 10, 90, 40}}, {"clip", {0, 30, 540, 500}}, {"alpha", 1}}}, 0},
        {"on its opaque banner over a picture", {image("Bg/Hill", {0, 0, 200, 25}), image("Banner", {0, 0, 200, 100}),
                                                  label("Banner/L", {0, 0, 100, 50}, {10, 10, 90, 40})}, 0},
        {"on a clear panel over a picture", {image("Bg/Hill", {0, 0, 200, 25}), image("Panel", {0, 0, 200, 100}, 0.3f),
                                              label("Panel/L", {0, 0, 100, 50}, {10, 10, 90, 40})}, 1},
        {"touching by a pixel", {label("A/L", {0, 0, 100, 50}, {10, 10, 90, 40}), image("A/X", {89, 10, 120, 40})}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto faults = Faults(frame(row.items));
        std::string all;
        for (const auto& f : faults) all += "\n  " + f;
        EXPECT_EQ(faults.size(), row.faults) << all;
    }
}

class GateLayout : public LayoutCheck {};
TEST_F(GateLayout, TextFitsAndClearsTheOtherElements) {
    Check({
        {"age gate", "", "", 4},
        {"age gate sliding", "", "at 3 click YearSelector/NextButton\n", 3.08},
    });
}

/// Three drags up the album's list, from its foot to near the top of the screen.
std::string AlbumToItsEnd() {
    std::string lines;
    for (double t : {8.0, 9.0, 10.0}) {
        auto at = [t](double dt) { return "at " + std::to_string(t + dt) + " "; };
        lines += at(0) + "down 270 150\n" + at(0.1) + "move 270 160\n" + at(0.2) + "move 270 400\n" + at(0.3) +
                 "move 270 700\n" + at(0.4) + "move 270 900\n" + at(0.6) + "up 270 900\n";
    }
    return lines;
}

class BoardLayout : public LayoutCheck {};
TEST_F(BoardLayout, TextFitsAndClearsTheOtherElements) {
    Check({
        {"board", kBoard + " --slot 0=Creature:1 --slot 1=Creature:1", "", 5},
        {"no-money popup", "--onboarded --coins 0", "at 3 click SpawnButton\n", 5},
        {"first-start picture", kBoard, "at 3 click InfoButton\n", 5},
        // The merge of two creatures of the player's highest level: the level-up banner after its
        // new level shows.
        {"level-up banner", kBoard + " --slot 0=Creature:1 --slot 1=Creature:1",
         "at 3 down 135 275\nat 3.05 move 143 275\nat 3.1 move 200 275\nat 3.2 move 262 275\nat 3.5 up 270 275\n", 5.3,
         "", false, {}, "LEVEL UP!"},
        {"album", kBoard + " --slot 0=Creature:3", "at 4 click AlbumButton\n", 8},
        {"album at its end", kBoard, "at 4 click AlbumButton\n" + AlbumToItsEnd(), 12},
        {"album creature window", kBoard + " --slot 0=Creature:3", "at 4 click AlbumButton\nat 8 click btnOpenCreature\n",
         11, "", false, {}, "ShowCreaturePanelRoot/Card"},
    });
}

class FlightLayout : public LayoutCheck {};
TEST_F(FlightLayout, TextFitsAndClearsTheOtherElements) {
    Check({
        {"upgrade screen", kBoard, "at 6 click FlyButton\n", 20},
        {"end of flight", kBoard,
         "at 6 click FlyButton\nat 23.5 click ButtonPlay\nat 25 down 270 317\nat 25.2 move 270 195\n"
         "at 25.4 move 270 74\nat 26 up 270 74\n",
         36},
    });
}

class GamesLayout : public LayoutCheck {};
TEST_F(GamesLayout, TextFitsAndClearsTheOtherElements) {
    // Offline the album's advert falls back to the cross-promotion carousel.
    const std::string offline =
        "--offline --seed 5 --remote-config " + (fs::path(QUORVIN_SOURCE_DIR) / "tests/content/carousel-remote.json").string();
    Check({
        {"pet-jump quit popup", kBoard, "at 5 click PetJumpButton\nat 8 click PauseButton\n", 9, "", false, {},
         "Haptics"},
        {"cross-promotion carousel", kBoard, "at 8 click AlbumButton\n", 11, offline, false,
         {{"AdCrossPromoAltInterstitialCounter", 1}}, "MoveRightButton"},
    });
}

class DeveloperLayout : public LayoutCheck {};
TEST_F(DeveloperLayout, TextFitsAndClearsTheOtherElements) {
    Check({
        {"developer overlay", kBoard, "", 5, "", true},
        {"developer panel", kBoard, "at 4 click OpenButton\n", 6, "", true},
        {"cheat menu", kBoard, "at 4 click OpenButton\nat 4.5 click MenuButton\n", 6, "", true},
        {"cheat menu cameras", kBoard, "at 4 click OpenButton\nat 4.5 click MenuButton\nat 5 click btnCameras\n", 6, "",
         true, {}, "Turned"},
        {"flight debug settings", kBoard,
         "at 4 click OpenButton\nat 4.5 click MenuButton\nat 5 click btnDebugCanonGame\nat 5.2 click btnClose\n"
         "at 5.4 click OpenButton\nat 6 click FlyButton\n",
         20, "", true, {}, "Ramp Acceleration"},
    });
}

}  // namespace

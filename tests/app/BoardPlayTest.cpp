// The board played by script through the merge-game executable on a folder from
// `seed-save --onboarded --coins 5000`: buying, dragging two equal creatures together, the
// merge with its level-up flow, the album with the new creature's window turned and closed
// with the back key, and a later launch that restores the board exactly.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameRun.h"
#include "support/Picture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::JsonLinesWhere;
using testing_support::ReadFile;

/// Screen points (origin bottom-left) of the slots at the default 540x960 window.
constexpr int kSlotPoints[14][2] = {{135, 275}, {270, 275}, {405, 275}, {78, 406},  {206, 406},
                                    {334, 406}, {462, 406}, {148, 525}, {270, 525}, {392, 525},
                                    {95, 632},  {212, 632}, {328, 632}, {445, 632}};
/// The album's first series row: item i (level i of the first series) is centred at
/// (kAlbumItemX0 + i * kAlbumItemStep, kAlbumRowY) on a list scrolled to the top.
constexpr int kAlbumItemX0 = 40;
constexpr int kAlbumItemStep = 51;
constexpr int kAlbumRowY = 635;
constexpr const char* kBoardUi = "MergeManager/UIMerge/BoardUI/SpawnButton";
constexpr const char* kLevelUpBanner = "MergeManager/UIMerge/CurrentCreatuePanel/CurrentCreatureDisplay/UI/Banner";

std::string SlotName(int i) { return std::string("Slot") + (i < 10 ? "0" : "") + std::to_string(i); }

/// A dump's saved slot record, parsed.
nlohmann::json Record(const nlohmann::json& dump, int slot) {
    const auto& prefs = dump["prefs"];
    const std::string key = "Slot." + std::to_string(slot);
    if (!prefs.contains(key) || !prefs[key].is_string()) return {};
    return nlohmann::json::parse(prefs[key].get<std::string>(), nullptr, false);
}

/// An element view on a slot: its name without the per-view number and its parts' paths.
struct ElementView {
    std::string kind;
    std::set<std::string> parts;
    bool operator==(const ElementView&) const = default;
};

/// The element views under each slot's "CreaturePos" in a dump's board scene.
std::map<int, std::vector<ElementView>> ElementsBySlot(const nlohmann::json& dump) {
    std::map<int, std::vector<ElementView>> out;
    for (const auto& scene : dump["scenes"]) {
        if (scene["name"] != "QS_Merge") continue;
        for (int i = 0; i < 14; ++i) {
            const std::string pos = "MergeManager/MergeArena/" + SlotName(i) + "/CreaturePos/";
            std::map<std::string, ElementView> views;
            for (const auto& o : scene["objects"]) {
                const std::string path = o["path"];
                if (path.rfind(pos, 0) != 0) continue;
                const std::string rest = path.substr(pos.size());
                const size_t slash = rest.find('/');
                const std::string name = rest.substr(0, slash);
                ElementView& view = views[name];
                view.kind = name.substr(0, name.find_first_of("0123456789"));
                if (slash != std::string::npos) view.parts.insert(rest.substr(slash + 1));
            }
            for (auto& [name, view] : views) out[i].push_back(view);
        }
    }
    return out;
}

bool Shows(const nlohmann::json& dump, const std::string& path) {
    for (const auto& scene : dump["scenes"])
        for (const auto& o : scene["objects"])
            if (o["path"] == path) return true;
    return false;
}

/// Each slot record naming an element has exactly one view of that kind under its slot; the
/// others have none.
void ExpectElementsUnderTheirSlots(const nlohmann::json& dump) {
    const auto elements = ElementsBySlot(dump);
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(SlotName(i));
        const nlohmann::json record = Record(dump, i);
        ASSERT_TRUE(record.is_object()) << "no record Slot." << i;
        const std::string type = record.value("elementTypeName", "");
        const auto it = elements.find(i);
        const size_t count = it == elements.end() ? 0 : it->second.size();
        if (type.empty()) {
            EXPECT_EQ(count, 0u);
        } else {
            ASSERT_EQ(count, 1u);
            EXPECT_EQ(it->second.front().kind, type);
        }
    }
}

using testing_support::Picture;
using testing_support::Pixel;

/// The pixel at a screen point (origin bottom-left).
Pixel ScreenPixel(const Picture& picture, int x, int y) { return picture.At(x, picture.Height() - 1 - y); }
/// The share of the pixels within `radius` of the screen point (x, y) that the test accepts.
template <class F> double Share(const Picture& picture, int x, int y, int radius, F&& test) {
    int hit = 0, all = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= picture.Width() || py >= picture.Height()) continue;
            ++all;
            hit += test(ScreenPixel(picture, px, py)) ? 1 : 0;
        }
    return all ? double(hit) / all : 0;
}
int Difference(const Pixel& a, const Pixel& b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
/// The share of the pixels within `radius` of the screen point (x, y) that differ between two pictures.
double Changed(const Picture& a, const Picture& b, int x, int y, int radius) {
    int hit = 0, all = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            ++all;
            hit += Difference(ScreenPixel(a, x + dx, y + dy), ScreenPixel(b, x + dx, y + dy)) > 60 ? 1 : 0;
        }
    return double(hit) / all;
}
bool Coloured(const Pixel& p) { return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 60; }
bool Dark(const Pixel& p) { return std::max({p.r, p.g, p.b}) < 70; }

class BoardPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quorvin-boardplay-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        out = fs::path(QUORVIN_BIN_DIR) / ".." / "test-output";
        fs::create_directories(out);
    }
    void TearDown() override { fs::remove_all(dir); }

    int Run(double seconds, const std::string& script, const std::string& extra = "") {
        return testing_support::RunMergeGame(dir,
                                             "--seed 5 --log-level info --seconds " + std::to_string(seconds) +
                                                 " --data-dir " + (dir / "data").string() + " " + extra,
                                             script);
    }
    nlohmann::json Dump(const std::string& name) const {
        return nlohmann::json::parse(ReadFile(dir / name), nullptr, false);
    }
    std::vector<nlohmann::json> Events(const std::string& name) const {
        return JsonLinesWhere(dir / "data" / "analytics.jsonl", "name", name);
    }
    std::string Output() const { return ReadFile(dir / "out.txt"); }

    fs::path dir;
    fs::path out;
};

/// A drag of the element on slot `from` onto slot `to`, starting at `at`, as the README shows.
std::string Drag(double at, int from, int to) {
    const int fx = kSlotPoints[from][0], fy = kSlotPoints[from][1];
    const int tx = kSlotPoints[to][0], ty = kSlotPoints[to][1];
    std::string s = "at " + std::to_string(at) + " down " + std::to_string(fx) + " " + std::to_string(fy) + "\n";
    s += "at " + std::to_string(at + 0.1) + " move " + std::to_string(fx + 8) + " " + std::to_string(fy) + "\n";
    for (int k = 1; k <= 3; ++k)
        s += "at " + std::to_string(at + 0.1 + 0.1 * k) + " move " + std::to_string(fx + (tx - fx) * k / 3) + " " +
             std::to_string(fy + (ty - fy) * k / 3) + "\n";
    s += "at " + std::to_string(at + 0.7) + " up " + std::to_string(tx) + " " + std::to_string(ty) + "\n";
    return s;
}

TEST_F(BoardPlayTest, BuyMergeLevelUpAlbumAndTheBoardRestoredOnTheNextLaunch) {
    const std::string seed = std::string(QUORVIN_BIN_DIR) + "/seed-save " + (dir / "data").string() +
                             " --onboarded --coins 5000 > " + (dir / "seed.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(seed.c_str()), 0) << ReadFile(dir / "seed.txt");

    // Four purchases: three kinds of element, so two are equal.
    std::string buy;
    for (int k = 0; k < 4; ++k) buy += "at " + std::to_string(3 + 0.5 * k) + " click SpawnButton\n";
    ASSERT_EQ(Run(6.5, buy + "at 6 dump " + (dir / "bought.json").string() + "\n"), 0) << Output();
    const auto bought = Dump("bought.json");
    ASSERT_TRUE(bought.is_object());
    const auto buys = Events("ItemBuy");
    ASSERT_EQ(buys.size(), 4u);
    for (const auto& e : buys) EXPECT_EQ(e["params"].value("outcome", ""), "success") << e;
    ExpectElementsUnderTheirSlots(bought);
    std::vector<int> creatures;
    for (int i = 0; i < 14; ++i)
        if (Record(bought, i).value("elementTypeName", "") == "Creature") creatures.push_back(i);
    ASSERT_GE(creatures.size(), 2u) << "the seeded purchases gave fewer than two creatures";
    const int from = creatures[0], to = creatures[1];
    ASSERT_EQ(Record(bought, from)["elementLevel"], 0);
    ASSERT_EQ(Record(bought, to)["elementLevel"], 0);
    int floorSlot = -1;  // a slot never occupied, for the colour of an empty slot
    for (int i = 0; i < 14 && floorSlot < 0; ++i)
        if (Record(bought, i).value("elementTypeName", "") == "" && Record(bought, i).value("locked", 1) == 0) floorSlot = i;
    ASSERT_GE(floorSlot, 0);

    // The second launch: the drag and merge (a new creature level: the level-up flow plays),
    // then the album, the new creature's window turned, closed, and back home.
    const fs::path mergedShot = out / "board-play-merged.png";
    const fs::path albumShot = out / "board-play-album.png";
    auto at = [&](double t, const std::string& line) { return "at " + std::to_string(t) + " " + line + "\n"; };
    std::string play = Drag(3, from, to);
    play += at(5, "dump " + (dir / "levelup.json").string());
    play += at(7.5, "dump " + (dir / "merged.json").string());
    play += at(7.5, "screenshot " + mergedShot.string());
    play += at(8, "click AlbumButton");
    play += at(11, "dump " + (dir / "album.json").string());
    play += at(11, "screenshot " + albumShot.string());
    const int itemX = kAlbumItemX0 + kAlbumItemStep;  // level 1
    play += at(11.5, "tap " + std::to_string(itemX) + " " + std::to_string(kAlbumRowY));
    play += at(13.5, "dump " + (dir / "window.json").string());
    play += at(13.5, "screenshot " + (dir / "window.png").string());
    play += at(14, "down 270 480") + at(14.1, "move 300 480") + at(14.2, "move 350 480") + at(14.3, "move 400 480") +
            at(14.5, "up 400 480");
    play += at(15, "screenshot " + (dir / "turned.png").string());
    play += at(15.5, "key escape");
    play += at(17.5, "dump " + (dir / "closed.json").string());
    play += at(18, "key escape");
    play += at(21, "dump " + (dir / "home.json").string());
    play += at(21.5, "quit");
    ASSERT_EQ(Run(23, play, "--screenshot " + (dir / "last.png").string()), 0) << Output();

    const auto merges = Events("Merge");
    ASSERT_EQ(merges.size(), 1u) << Output();
    EXPECT_EQ(merges[0]["params"].value("outcome", ""), "success");
    EXPECT_EQ(merges[0]["params"].value("type", ""), "Zibby");
    const auto unlocks = Events("UnlockItem");
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0]["params"].value("item_level", -1), 1);
    EXPECT_EQ(Events("AlbumOpen").size(), 1u);
    const auto opened = Events("AlbumCreatureOpen");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["params"].value("CreatureLevel", -1), 1);
    EXPECT_EQ(Events("AlbumCreatureClose").size(), 1u);

    // The level-up flow covers the board's buttons while it plays and gives them back.
    const auto levelUp = Dump("levelup.json");
    EXPECT_TRUE(Shows(levelUp, kLevelUpBanner));
    EXPECT_FALSE(Shows(levelUp, kBoardUi));
    const auto merged = Dump("merged.json");
    ASSERT_TRUE(merged.is_object());
    EXPECT_FALSE(Shows(merged, kLevelUpBanner));
    EXPECT_TRUE(Shows(merged, kBoardUi));
    EXPECT_EQ(merged["prefs"]["current.level.Creature"].dump(), "1");
    EXPECT_EQ(Record(merged, from).value("elementTypeName", "?"), "");
    EXPECT_EQ(Record(merged, to).value("elementTypeName", ""), "Creature");
    EXPECT_EQ(Record(merged, to)["elementLevel"], 1);
    ExpectElementsUnderTheirSlots(merged);

    // The album, its new creature's window, the back key closing the window, then home.
    EXPECT_TRUE(Shows(Dump("album.json"), "MergeAlbumManager/AlbumCanvas/ScrollAlbum"));
    const std::string placeholder = "CreaturePlaceholder";
    auto windowOpen = [&](const nlohmann::json& dump) {
        for (const auto& scene : dump["scenes"])
            for (const auto& o : scene["objects"]) {
                const std::string path = o["path"];
                if (path.find("ShowCreaturePanelRoot") != std::string::npos &&
                    path.size() > placeholder.size() && path.ends_with(placeholder))
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(windowOpen(Dump("window.json")));
    const auto closed = Dump("closed.json");
    EXPECT_FALSE(windowOpen(closed));
    EXPECT_TRUE(Shows(closed, "MergeAlbumManager/AlbumCanvas/ScrollAlbum"));
    const auto home = Dump("home.json");
    ASSERT_TRUE(home.is_object());
    EXPECT_TRUE(Shows(home, kBoardUi));
    EXPECT_FALSE(Shows(home, "MergeAlbumManager/AlbumCanvas/ScrollAlbum"));

    // The pictures: the merged creature stands on its slot and the emptied slot shows its floor;
    // the album shows levels 0 and 1 in colour and level 2 as a silhouette; the turn moved the
    // model in the window.
    {
        Picture board(mergedShot);
        ASSERT_TRUE(board.Ok()) << IMG_GetError();
        const Pixel floor = ScreenPixel(board, kSlotPoints[floorSlot][0], kSlotPoints[floorSlot][1]);
        auto notFloor = [&](const Pixel& p) { return Difference(p, floor) > 60; };
        EXPECT_GT(Share(board, kSlotPoints[to][0], kSlotPoints[to][1], 20, notFloor), 0.4) << "no creature on the slot";
        EXPECT_LT(Share(board, kSlotPoints[from][0], kSlotPoints[from][1], 20, notFloor), 0.1) << "the emptied slot";
    }
    {
        Picture album(albumShot);
        ASSERT_TRUE(album.Ok()) << IMG_GetError();
        for (int level = 0; level < 3; ++level) {
            SCOPED_TRACE(level);
            const int x = kAlbumItemX0 + kAlbumItemStep * level;
            const double colour = Share(album, x, kAlbumRowY, 14, Coloured);
            const double dark = Share(album, x, kAlbumRowY, 14, Dark);
            if (level < 2) {
                EXPECT_GT(colour, 0.15) << "an unlocked creature without its colours";
            } else {
                EXPECT_LT(colour, 0.02) << "a locked creature in colour";
                EXPECT_GT(dark, 0.15) << "no silhouette";
            }
        }
    }
    {
        Picture before(dir / "window.png"), after(dir / "turned.png");
        ASSERT_TRUE(before.Ok() && after.Ok()) << IMG_GetError();
        EXPECT_GT(Changed(before, after, 270, 400, 40), 0.05) << "the model did not turn";
    }

    // A third launch restores the board: the same records and the same element on each slot.
    ASSERT_EQ(Run(6, at(5, "dump " + (dir / "restored.json").string())), 0) << Output();
    const auto restored = Dump("restored.json");
    ASSERT_TRUE(restored.is_object());
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(SlotName(i));
        EXPECT_EQ(Record(restored, i), Record(home, i));
    }
    EXPECT_EQ(ElementsBySlot(restored), ElementsBySlot(home));
    ExpectElementsUnderTheirSlots(restored);
}

}  // namespace

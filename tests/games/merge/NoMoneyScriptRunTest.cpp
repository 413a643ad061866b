// The no-money popup played by script through the executables: on a seeded board without coins
// the buy button opens it with the missing amount; a claim before the first rewarded advert has
// loaded is refused and leaves it open, a later claim plays the advert, the coins fly and the
// balance rises by the claim; a screenshot shows the popup's card over the board.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/prefs/Preferences.h"
#include "support/GameRun.h"
#include "support/Picture.h"

namespace {

namespace fs = std::filesystem;

class NoMoneyScriptRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quorvin-nomoney-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int Seed(const std::string& args) {
        const std::string cmd = std::string(QUORVIN_BIN_DIR) + "/seed-save " + (dir / "data").string() + " " + args +
                                " > " + (dir / "seed.txt").string() + " 2>&1";
        return std::system(cmd.c_str());
    }
    int Run(double seconds, const std::string& script, const std::string& extra) {
        return testing_support::RunMergeGame(dir,
                                             "--seed 5 --log-level info --seconds " + std::to_string(seconds) +
                                                 " --data-dir " + (dir / "data").string() + " " + extra,
                                             script);
    }
    std::string Read(const fs::path& path) const { return testing_support::ReadFile(path); }
    nlohmann::json Dump(const std::string& name) const {
        return nlohmann::json::parse(Read(dir / name), nullptr, false);
    }
    std::vector<nlohmann::json> Events(const std::string& name) const {
        return testing_support::JsonLinesWhere(dir / "data" / "analytics.jsonl", "name", name);
    }
    /// The dumped objects (active ones) whose path ends with `path`.
    static std::vector<nlohmann::json> Objects(const nlohmann::json& dump, const std::string& path) {
        std::vector<nlohmann::json> out;
        if (!dump.is_object() || !dump.contains("scenes")) return out;
        for (const auto& scene : dump["scenes"])
            for (const auto& o : scene["objects"]) {
                const std::string p = o["path"].get<std::string>();
                if (p.size() >= path.size() && p.compare(p.size() - path.size(), path.size(), path) == 0)
                    out.push_back(o);
            }
        return out;
    }
    static std::string Text(const nlohmann::json& dump, const std::string& path) {
        for (const auto& o : Objects(dump, path))
            if (o.contains("text")) return o["text"].get<std::string>();
        return "";
    }
    static double Coins(const nlohmann::json& dump) {
        if (!dump.is_object() || !dump["prefs"].contains("user.coins")) return 0;
        const auto& v = dump["prefs"]["user.coins"];
        return v.is_string() ? std::stod(v.get<std::string>()) : v.get<double>();
    }

    fs::path dir;
};

using testing_support::Picture;
using testing_support::Pixel;

bool Near(Pixel a, Pixel b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

int Luma(Pixel c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

TEST_F(NoMoneyScriptRunTest, BuyWithoutCoinsOpensThePopupWhoseClaimPaysAfterTheAdvert) {
    ASSERT_EQ(Seed("--onboarded --coins 0"), 0) << Read(dir / "seed.txt");
    // Without the first-run time the seeded folder's run is a first launch, which loads its first
    // rewarded advert 20 s after start-up: the claim at 7 s finds none, the one at 26 s plays it
    // (three seconds), then the coins fly to the popup's counter.
    eng::Preferences::Open((dir / "data").string());
    eng::Preferences::DeleteKey("FirstRunTime");
    ASSERT_TRUE(eng::Preferences::Save());
    eng::Preferences::ResetForTests();
    const std::string script = "at 6 click SpawnButton\n"
                               "at 7 click NoMoneyMessage/PopupInner/ClaimButton\n"
                               "at 8 dump " + (dir / "open.json").string() + "\n" +
                               "at 8 screenshot " + (dir / "open.png").string() + "\n" +
                               "at 26 click NoMoneyMessage/PopupInner/ClaimButton\n"
                               "at 36 dump " + (dir / "after.json").string() + "\n";
    const fs::path last = dir / "last.png";
    ASSERT_EQ(Run(37, script, "--screenshot " + last.string()), 0) << Read(dir / "out.txt");
    const std::string log = Read(dir / "data" / "game.log");

    const auto buy = Events("ItemBuy");
    ASSERT_EQ(buy.size(), 1u) << log;
    EXPECT_EQ(buy[0]["params"]["outcome"], "notenoughcoins");
    const int price = buy[0]["params"]["cost"].get<int>();
    EXPECT_GT(price, 0);

    // Open after the refused claim, naming what the purchase misses.
    const auto open = Dump("open.json");
    EXPECT_FALSE(Objects(open, "NoMoneyMessage/PopupInner/ClaimButton").empty()) << log;
    EXPECT_EQ(Text(open, "NoMoneyMessage/PopupInner/Middle/Needed_Coins"),
              "You are missing " + std::to_string(price) + " coins");
    EXPECT_EQ(Coins(open), 0);
    bool toast = false;
    for (const auto& scene : open["scenes"])
        for (const auto& o : scene["objects"])
            toast = toast || o.value("text", "") == "Ad Not Available. Check your internet connection.";
    EXPECT_TRUE(toast) << "the refused claim shows no message";
    const auto notReady = Events("AdNotReady");
    EXPECT_TRUE(std::any_of(notReady.begin(), notReady.end(), [](const nlohmann::json& e) {
        return e["params"]["flow"] == "BuyCoinsWhenMissing";
    })) << log;

    // The second claim: one advert watched, the popup closed, the claim (at least the price) paid.
    const auto shown = Events("AdShowRewarded");
    ASSERT_EQ(shown.size(), 1u) << log;
    EXPECT_EQ(shown[0]["params"]["flow"], "BuyCoinsWhenMissing");
    const auto done = Events("AdDone");
    EXPECT_TRUE(std::any_of(done.begin(), done.end(), [](const nlohmann::json& e) {
        return e["params"]["flow"] == "BuyCoinsWhenMissing" && e["params"]["result"] == "Finished";
    })) << log;
    const auto after = Dump("after.json");
    EXPECT_TRUE(Objects(after, "NoMoneyMessage/PopupInner").empty());
    const int claim = std::stoi(Text(open, "NoMoneyMessage/PopupInner/ClaimButton/Price"));
    EXPECT_EQ(Coins(after), std::max(claim, price));

    // The card (cream, 460 x 600 in the middle of the 540 x 960 screen) over the board, which
    // shows dimmed around it; the last frame, after the close, is the board alone.
    Picture popup(dir / "open.png"), board(last);
    ASSERT_TRUE(popup.Ok()) << IMG_GetError();
    ASSERT_TRUE(board.Ok()) << IMG_GetError();
    ASSERT_EQ(popup.Width(), 540);
    ASSERT_EQ(popup.Height(), 960);
    const Pixel cream{252, 247, 232};
    int cardPixels = 0, cardSamples = 0;
    for (int y = 200; y <= 720; y += 20)  // above the refusal's toast
        for (int x : {50, 490}) {
            if (x == 490 && y < 260) continue;  // the close button
            ++cardSamples;
            cardPixels += Near(popup.At(x, y), cream, 12) && !Near(board.At(x, y), cream, 12);
        }
    EXPECT_EQ(cardPixels, cardSamples) << "the card's margin is not cream over the board";
    // Around the card, the board's buttons and ground: dimmed, not covered.
    int darkest = 255, brightest = 0;
    std::vector<std::pair<int, int>> around;
    for (int y : {300, 500, 700}) around.insert(around.end(), {{20, y}, {520, y}});
    // (FLY at 448: the idle hint's hand covers the rest of it in the last frame.)
    for (int x : {55, 150, 270, 385, 448}) around.insert(around.end(), {{x, 880}, {x, 930}});
    for (const auto& [x, y] : around) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        const int before = Luma(board.At(x, y)), over = Luma(popup.At(x, y));
        EXPECT_LE(over, before + 4);
        EXPECT_GE(over, before / 4);
        darkest = std::min(darkest, over);
        brightest = std::max(brightest, over);
    }
    EXPECT_GT(brightest - darkest, 20) << "the board does not show around the popup";
}

}  // namespace

// The board played by script through the executables: a first launch's overlay and its close,
// a board seeded by seed-save reaching IDLE with its elements, dumped and photographed, a seeded
// egg hatching on the runner's clock, and a seeded folder's first run as a returning launch.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/ScriptRunTest.h"

namespace {

namespace fs = std::filesystem;

// Seeding and running share the folder dir / "data", so a run continues from what the seeding or
// an earlier run saved there. Dumps and pictures go beside that folder, so removing it leaves them
// in place. Both calls return the program's exit code.
class BoardScriptRunTest : public testing_support::ScriptRunTest {
protected:
    int Seed(const std::string& args) { return ScriptRunTest::Seed(dir / "data", args); }
    // Each run gets the same seed value. The literal ends in a space so that extra arguments can
    // be appended directly.
    int Run(double seconds, const std::string& script, const std::string& extra = "") {
        return ScriptRunTest::Run(dir / "data", seconds, script, "--seed 5 " + extra);
    }
    // Reads the file the scripts write as dump.json. A later run overwrites it, so this gives the
    // state of the latest dump.
    nlohmann::json Dump() const { return ScriptRunTest::Dump("dump.json"); }
    /// Paths of the active objects of a scene in the dump, with their component type names.
    std::vector<std::pair<std::string, std::vector<std::string>>> Objects(const nlohmann::json& dump,
                                                                            const std::string& scene) const {
        std::vector<std::pair<std::string, std::vector<std::string>>> out;
        for (const auto& o : ScriptRunTest::Objects(dump, scene))
            out.emplace_back(o["path"].get<std::string>(), o["components"].get<std::vector<std::string>>());
        return out;
    }
};

TEST_F(BoardScriptRunTest, FirstLaunchShowsTheOverlayAndItsCloseStartsTheTutorial) {
    // The gate after the longest start-up, the board behind it; the overlay's close after its
    // introduction.
    std::string script = "at 11 click YearSelector/NextButton\nat 11.2 click YearSelector/NextButton\n"
                         "at 11.6 click YearSelector/ContinueButton\n";
    // The state before the close goes to a file of its own, because the dump after the close takes
    // the name dump.json.
    script += "at 17 dump " + (dir / "before.json").string() + "\n";
    // The click comes half a second after the first dump and a second before the next one. The run
    // lasts until 19, past the last script line.
    script += "at 17.5 click FTUECloseButton\n";
    script += "at 18.5 dump " + (dir / "dump.json").string() + "\n";
    ASSERT_EQ(Run(19, script), 0) << Out();
    const std::string log = Read(dir / "data" / "game.log");
    EXPECT_NE(log.find("Sent an Analytics Event: OnboardingStart"), std::string::npos) << log;

    bool overlayShown = false;
    // The path must end in "/FTUE", which means the overlay object itself and not a child of it.
    // The length check comes first because path.size() - 5 would wrap round for a shorter path.
    for (const auto& [path, components] : Objects(nlohmann::json::parse(Read(dir / "before.json")), "QS_Merge"))
        if (path.size() >= 5 && path.compare(path.size() - 5, 5, "/FTUE") == 0) overlayShown = true;
    EXPECT_TRUE(overlayShown) << "the first-start overlay shows";

    const nlohmann::json dump = Dump();
    // The comparison is on JSON text, so a bare 1 means a stored number. A stored string would
    // carry quotes, as the coin balance does in the next test.
    EXPECT_EQ(dump["prefs"]["onboarding.state"].dump(), "1") << dump["prefs"].dump();
    // Stricter than the check before the close: "/FTUE" anywhere in an active path fails, so no
    // child of the overlay may remain either.
    for (const auto& [path, components] : Objects(dump, "QS_Merge"))
        EXPECT_EQ(path.find("/FTUE"), std::string::npos) << "closed: " << path;
}

TEST_F(BoardScriptRunTest, SeededBoardReachesIdleWithEveryElementUnderItsSlot) {
    // The literals are joined into one argument line, so the space at the end of the first one
    // separates two options.
    ASSERT_EQ(Seed("--onboarded --coins 5000 --slot 0=Creature:1 --slot 3=Vehicle:2 --slot 5=Wings:0 "
                   "--slot 7=Egg:12 --slot 8=MoneyBox:3 --slot 11=Creature:5"),
              0)
        << Out();
    const std::string script = "at 11 dump " + (dir / "dump.json").string() + "\n";
    // The picture comes from a second run on the same folder, so it starts from what the first run
    // left.
    const fs::path png = dir / "board.png";
    ASSERT_EQ(Run(11.5, script), 0) << Out();
    const std::string log = Read(dir / "data" / "game.log");
    ASSERT_NE(log.find("Merge Manager: IDLE"), std::string::npos) << log;
    EXPECT_EQ(log.find("GatePanelShow"), std::string::npos) << "the seeded gate is passed";

    const nlohmann::json dump = Dump();
    EXPECT_EQ(dump["prefs"]["user.coins"].dump(), "\"5000\"");
    for (const char* slot : {"Slot00", "Slot03", "Slot05", "Slot07", "Slot08", "Slot11"}) {
        SCOPED_TRACE(slot);
        bool element = false;
        // The trailing slash makes the match start below CreaturePos, so the anchor object itself
        // does not count.
        const std::string anchor = std::string("MergeArena/") + slot + "/CreaturePos/";
        for (const auto& [path, components] : Objects(dump, "QS_Merge")) {
            const size_t at = path.find(anchor);
            // Only direct children pass: for Slot00, "CreaturePos/X" is looked at, while
            // "CreaturePos/X/Y" is skipped because another slash follows the anchor.
            if (at == std::string::npos || path.find('/', at + anchor.size()) != std::string::npos) continue;
            for (const std::string& c : components)
                if (c == "MergableElement") element = true;
        }
        EXPECT_TRUE(element) << "an element under " << anchor;
    }

    // The same board photographed.
    ASSERT_EQ(Run(11.5, "", "--screenshot " + png.string()), 0) << Out();
    // file_size throws when the file is missing, so its presence is asserted first.
    ASSERT_TRUE(fs::exists(png));
    EXPECT_GT(fs::file_size(png), 10000u);
    // copy_file does not create the target folder, and without overwrite_existing it would fail on
    // the picture of an earlier test run.
    fs::create_directories(QUORVIN_BIN_DIR "/../test-output");
    fs::copy_file(png, QUORVIN_BIN_DIR "/../test-output/seeded-board.png", fs::copy_options::overwrite_existing);
}

TEST_F(BoardScriptRunTest, ASeededEggHatchesAtItsCountdownsEndOnTheRunnersClock) {
    // Egg 12 counts down 15 s from its seeding; headless, the wall clock runs with the runner's
    // clock from the start, and a "clock" line moves it on.
    struct Row {
        const char* name;
        const char* move;  // a script line at 2 s, or none
        double eggAt;      // still an egg here (0: no check)
        double hatchedAt;
    };
    // The first row looks on both sides of the 15 s: still an egg at 12, hatched at 18. In the
    // second, 2 s of running plus the jump of 14 make 16, so the egg is due at once and the dump
    // at 5 finds the creature.
    const Row rows[] = {{"the runner's clock alone", nullptr, 12, 18}, {"moved on by 14 s", "clock +14", 0, 5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Without a fresh folder the second row would start from what the first one saved.
        fs::remove_all(dir / "data");
        ASSERT_EQ(Seed("--onboarded --slot 7=Egg:12"), 0) << Out();
        // A row without a move holds a null pointer, which must not reach the string
        // concatenation.
        std::string script = row.move ? std::string("at 2 ") + row.move + "\n" : "";
        if (row.eggAt > 0) script += "at " + std::to_string(row.eggAt) + " dump " + (dir / "egg.json").string() + "\n";
        script += "at " + std::to_string(row.hatchedAt) + " dump " + (dir / "dump.json").string() + "\n";
        // Half a second more than the last dump needs, so that the run does not end before it is
        // written.
        ASSERT_EQ(Run(row.hatchedAt + 0.5, script), 0) << Out();
        // A slot is stored as JSON text inside a string preference, so it needs a second parse.
        auto slot = [](const nlohmann::json& dump) { return nlohmann::json::parse(dump["prefs"]["Slot.7"].get<std::string>()); };
        const nlohmann::json hatched = slot(Dump());
        EXPECT_EQ(hatched["elementTypeName"], "Creature") << hatched.dump();
        // Only dir / "data" is removed between rows, so egg.json from the first row is still there
        // in the second and must not be read again.
        if (row.eggAt > 0) {
            const nlohmann::json egg = slot(ScriptRunTest::Dump("egg.json"));
            ASSERT_EQ(egg["elementTypeName"], "Egg") << egg.dump();
            // The creature is made at the frame the countdown ends: 15 s after the egg's seeding.
            const double seconds = (hatched["creationTime"]["value"].get<double>() - egg["creationTime"]["value"].get<double>()) / 1e7;
            // Creation times are in ticks, 10 million to the second: a difference of 151,000,000
            // is 15.1 s and passes. The narrow upper limit shows that the hatching follows the
            // countdown and not the time of the dump.
            EXPECT_GE(seconds, 15);
            EXPECT_LT(seconds, 15.2);
        }
    }
}

TEST_F(BoardScriptRunTest, ASeededFoldersFirstRunIsAReturningLaunch) {
    ASSERT_EQ(Seed("--onboarded"), 0) << Out();
    ASSERT_EQ(Run(6, "at 5 dump " + (dir / "dump.json").string() + "\n"), 0) << Out();
    EXPECT_TRUE(Events(dir / "data", "FirstInit").empty()) << "no first launch";
    EXPECT_EQ(Events(dir / "data", "AppInit").size(), 1u);
    const nlohmann::json dump = Dump();
    // Both keys are filled although no first-launch event was sent.
    EXPECT_NE(Pref(dump, "FirstRunTime"), "");
    EXPECT_NE(Pref(dump, "FirstAppVersion"), "");
    // A key the folder already holds stays.
    const std::string first = Pref(dump, "FirstRunTime");
    // Seeding the same folder again, with coins alone, must leave FirstRunTime as it was, also
    // after one more launch.
    ASSERT_EQ(Seed("--coins 10"), 0) << Out();
    ASSERT_EQ(Run(1, "at 0.5 dump " + (dir / "dump.json").string() + "\n"), 0) << Out();
    EXPECT_EQ(Pref(Dump(), "FirstRunTime"), first);
}

TEST_F(BoardScriptRunTest, SeedSaveRefusesBadSlotsAndWritesNothing) {
    struct Case {
        const char* args;
        const char* says;
    };
    // Covers a slot just past the range, an unknown kind, levels below and above the range, a
    // missing separator and a repeated slot. The repeat is refused even with another slot between
    // and a different kind. "nan" and "inf" are there because common number parsers accept them.
    const Case cases[] = {
        {"--slot 14=Creature:1", "slot id must be 0 to 13"},
        {"--slot 3=Dragon:1", "unknown kind 'Dragon'"},
        {"--slot 3=Creature:-1", "Creature level must be 0 to 49, got '-1'"},
        {"--slot 3Creature1", "expected ID=KIND:LEVEL"},
        {"--slot 3=Creature:99", "Creature level must be 0 to 49, got '99'"},
        {"--slot 3=Vehicle:99", "Vehicle level must be 0 to 19, got '99'"},
        {"--slot 3=Creature:1 --slot 4=Wings:0 --slot 3=Vehicle:0", "slot 3 is given more than once"},
        {"--coins -5", "--coins: expected a coin balance from 0 to 1e300, got '-5'"},
        {"--coins nan", "--coins: expected a coin balance from 0 to 1e300, got 'nan'"},
        {"--coins inf", "--coins: expected a coin balance from 0 to 1e300, got 'inf'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // A refusal exits with 2, which sets it apart from the 0 of a successful seeding.
        EXPECT_EQ(Seed(c.args), 2) << Out();
        const std::string out = Out();
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix check.
        EXPECT_EQ(out.rfind("seed-save: ", 0), 0u) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        // The first line break must also be the last character. Empty output would pass here, as
        // both sides become npos, but the prefix check has already failed it.
        EXPECT_EQ(out.find('\n'), out.size() - 1) << "one line: " << out;
        // Nothing is written even when the earlier slots of the line were valid. The cases share
        // one folder, so a file left by one would fail those after it too.
        EXPECT_FALSE(fs::exists(dir / "data" / "prefs.sqlite3"));
    }
}

// The last level of each kind is accepted; the terminal shows no info line.
TEST_F(BoardScriptRunTest, SeedSaveTakesTheLastLevelsQuietly) {
    // The counterpart of the refused cases: the highest level of each kind and the lowest coin
    // balance still count as in range.
    ASSERT_EQ(Seed("--coins 0 --slot 0=Creature:49 --slot 1=Vehicle:19 --slot 2=Wings:19 --slot 3=Egg:49 "
                   "--slot 4=MoneyBox:49"),
              0)
        << Out();
    EXPECT_EQ(Out().find("[info]"), std::string::npos) << Out();
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.sqlite3"));
}

}  // namespace

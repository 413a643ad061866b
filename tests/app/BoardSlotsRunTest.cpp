// The board's slots in the merge-game executable: a first launch through the age gate writes the
// fourteen slot records and the locked-slot list; a second launch over that folder, with an egg
// record two hours old, shows the hatched creature under its slot, and its screenshot shows the
// lock marks on slots 9 to 13.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "games/merge/board/MergeManager.h"
#include "platform/engine/time/DateTime.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/WallClock.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/display/Screen.h"
#include "progress/player/MergeSlotInfo.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "support/EngineFixture.h"
#include "support/GameRun.h"
#include "support/Picture.h"

namespace {

namespace fs = std::filesystem;
using Quorvin::SDK::Utilities::GameUtils::FindDeepChild;

// Each test works in a temporary folder of its own, and what passes from one launch of the game to
// the next is the contents of its data subfolder.
class BoardSlotsRunTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The random suffix keeps runs going on at the same time, or a folder left by a crashed
        // run, from sharing saved state.
        dir = fs::temp_directory_path() / ("quorvin-boardslots-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        fs::remove_all(dir);
    }

    // Returns the game's exit status. Each call uses the same data folder, so a later launch
    // starts from what an earlier one saved; extra is appended to the command line as it stands.
    int Run(double seconds, const std::string& script, const std::string& extra = "") {
        return testing_support::RunMergeGame(dir,
                                             "--log-level info --seconds " + std::to_string(seconds) + " --data-dir " +
                                                 (dir / "data").string() + " " + extra,
                                             script);
    }
    std::string Read(const fs::path& path) const { return testing_support::ReadFile(path); }
    // Parsing without exceptions turns a missing or malformed dump into a discarded value, so
    // callers assert is_object() before they index it.
    nlohmann::json Dump(const fs::path& path) const { return nlohmann::json::parse(Read(path), nullptr, false); }
    /// Active object paths of the board scene in a dump.
    static std::vector<nlohmann::json> BoardObjects(const nlohmann::json& dump) {
        // Returns a copy, so the objects stay valid after the dump is reassigned. A dump without
        // the board scene gives an empty list, in which Has finds nothing.
        for (const auto& scene : dump["scenes"])
            if (scene["name"] == "QS_Merge") return scene["objects"].get<std::vector<nlohmann::json>>();
        return {};
    }
    static bool Has(const std::vector<nlohmann::json>& objects, const std::string& path) {
        for (const auto& o : objects)
            if (o["path"] == path) return true;
        return false;
    }

    fs::path dir;
};

// Every line ends in a newline so that a test can append its own lines after the walk.
constexpr const char* kGateWalk =
    "at 11 click YearSelector/NextButton\n"
    "at 11.2 click YearSelector/NextButton\n"
    "at 11.6 click YearSelector/ContinueButton\n";

// The steps depend on their order: the first launch creates the records, the test ages one of them
// on disk, the second launch loads it, and the picture from that launch is compared with a board
// scene built inside the test.
TEST_F(BoardSlotsRunTest, FirstLaunchSavesTheSlotsAndAnOldEggHatchesUnderItsSlotWithTheLocksShown) {
    const fs::path first = dir / "first.json";
    ASSERT_EQ(Run(22, std::string(kGateWalk) + "at 21 dump " + first.string() + "\n"), 0) << Read(dir / "out.txt");
    nlohmann::json dump = Dump(first);
    ASSERT_TRUE(dump.is_object());
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        const std::string key = "Slot." + std::to_string(i);
        // Asserted before the read: indexing a missing key here would insert a null, and
        // converting that to a string would throw.
        ASSERT_TRUE(dump["prefs"].contains(key));
        const MergeSlotInfo info = MergeSlotInfo::FromJson(dump["prefs"][key].get<std::string>());
        EXPECT_EQ(info.slotId, std::to_string(i));
        EXPECT_EQ(static_cast<int>(info.locked), i >= 9 ? 1 : 0);
    }
    // The list is not the set of records flagged as locked: slots 7 and 8 are in it, yet their
    // records above are unlocked. Neither can be derived from the other.
    EXPECT_EQ(dump["prefs"]["locked.slots"], "7,8,9,10,11,12,13");
    const auto objects = BoardObjects(dump);
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        // Object names pad the number to two digits while the record keys do not: slot 3 is
        // "Slot03" here but "Slot.3" in the store.
        const std::string slot = std::string("MergeManager/MergeArena/Slot") + (i < 10 ? "0" : "") + std::to_string(i) +
                                 "/LockedMark";
        EXPECT_EQ(Has(objects, slot), i >= 9);
    }

    // An egg of level 12 laid two hours ago in slot 3.
    ASSERT_TRUE(eng::Preferences::Open((dir / "data").string()));
    // Starting from the record the first launch saved keeps its other fields as the game wrote
    // them.
    MergeSlotInfo egg = MergeSlotInfo::FromJson(eng::Preferences::GetString("Slot.3"));
    egg.elementTypeName = "Egg";
    egg.elementLevel = 12;
    eng::WallClock::Release();  // the game reads the real clock
    // Read after the release above, so the two hours are counted back from the same clock the game
    // will use.
    egg.creationTime = JsonDateTime(eng::DateTime::UtcNow().AddHours(-2));
    eng::Preferences::SetString("Slot.3", egg.ToJson());
    ASSERT_TRUE(eng::Preferences::Save());
    eng::Preferences::ResetForTests();

    const fs::path second = dir / "second.json";
    // Outside the temporary folder, so the picture is still there after TearDown.
    const fs::path out = fs::path(QUORVIN_BIN_DIR) / ".." / "test-output";
    fs::create_directories(out);
    const fs::path shot = out / "board-locks.png";
    // The first-start overlay covers the board until it is closed.
    ASSERT_EQ(Run(8, "at 4 click FTUECloseButton\nat 7 dump " + second.string() + "\n", "--screenshot " + shot.string()), 0)
        << Read(dir / "out.txt");
    dump = Dump(second);
    ASSERT_TRUE(dump.is_object());
    const MergeSlotInfo kept = MergeSlotInfo::FromJson(dump["prefs"]["Slot.3"].get<std::string>());
    EXPECT_EQ(kept.elementLevel, 12);
    int creatures = 0;
    const std::string pos = "MergeManager/MergeArena/Slot03/CreaturePos/";
    for (const auto& o : BoardObjects(dump)) {
        const std::string path = o["path"];
        // Keeps direct children only: ".../CreaturePos/A" passes, while ".../CreaturePos/A/B" has
        // a further slash and is skipped, so nested parts of a creature are not counted.
        if (path.rfind(pos, 0) != 0 || path.find('/', pos.size()) != std::string::npos) continue;
        for (const auto& c : o["components"]) creatures += c == "PlayGameElement";
    }
    EXPECT_EQ(creatures, 1) << "no creature under slot 3's CreaturePos";

    // The lock bodies of slots 9 to 13, seen through the board camera (either framing of the rig),
    // show in the screenshot; the same place of an open slot shows none.
    const testing_support::Picture image(shot);
    ASSERT_TRUE(image.Ok()) << IMG_GetError();
    // With the screen the size of the picture, the points the camera projects below are pixel
    // positions in that picture.
    eng::Screen::SetSize(image.Width(), image.Height());
    // The game process has ended, so the same scene is built here to learn where its camera and
    // lock bodies are.
    eng::SceneManager::BuilderOf(MergeManager::kSceneName)(*eng::SceneManager::GetActiveScene());
    // Only the component goes; its object must stay, because the lookups below start from it.
    eng::DestroyNow(eng::SceneObject::Find("MergeManager")->GetComponent<MergeManager>());
    eng::Transform* rig = FindDeepChild(eng::SceneObject::Find("MergeManager")->GetTransform(), "MergeCameraRig");
    auto* cam = FindDeepChild(eng::SceneObject::Find("MergeManager")->GetTransform(), "MergeMainCamera")
                    ->Owner()->GetComponent<eng::Camera>();
    eng::Transform* arena = FindDeepChild(eng::SceneObject::Find("MergeManager")->GetTransform(), "MergeArena");
    // Screen y counts from the bottom and picture rows from the top, hence the flip: in a picture
    // 960 high, y 0 is row 959. Points outside the picture count as no match. The range accepts an
    // orange-yellow such as (230, 170, 50) and refuses white, whose green and blue are too high.
    auto lockColour = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) return false;
        const testing_support::Pixel p = image.At(x, image.Height() - 1 - y);
        return p.r > 170 && p.g > 120 && p.g < 220 && p.b < 110 && p.r > p.g;
    };
    // Samples a 7 by 7 grid, every second pixel up to 6 away, so a small offset between the
    // projected centre and the drawn mark does not matter.
    auto lockNear = [&](const eng::Vector3& s) {
        for (int dy = -6; dy <= 6; dy += 2)
            for (int dx = -6; dx <= 6; dx += 2)
                if (lockColour(int(s.x) + dx, int(s.y) + dy)) return true;
        return false;
    };
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        eng::Transform* slot = FindDeepChild(arena, std::string("Slot") + (i < 10 ? "0" : "") + std::to_string(i));
        ASSERT_NE(slot, nullptr);
        // Open slots must have this object too, although their mark is not active; its position is
        // where the picture is searched.
        eng::Transform* body = FindDeepChild(slot, "LockBody");
        ASSERT_NE(body, nullptr);
        bool seen = false;
        for (const eng::Vector3 framing : {eng::Vector3(0, 0, 0), eng::Vector3(0, 0.5f, -0.5f)}) {
            // The rig has to move before the projection, which depends on it. A match under either
            // framing is enough for a locked slot, so an open slot must show none under both.
            rig->SetLocalPosition(framing);
            seen = seen || lockNear(cam->WorldToScreenPoint(body->Position()));
        }
        if (i >= 9) {
            EXPECT_TRUE(seen) << "no lock mark drawn";
        } else if (i != 3) {
            EXPECT_FALSE(seen) << "a lock mark on an open slot";
        }
    }
}

}  // namespace

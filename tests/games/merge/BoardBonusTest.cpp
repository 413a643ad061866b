// The board's guidance and bonus layer on the shipped board: the idle-hint priorities and
// timing, the onboarding tutorial steps, the dormant lucky-wheel button, and fever mode from its
// still button to the result.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "games/merge/board/MergeManager.h"
#include "games/merge/board/MergeSlot.h"
#include "games/merge/bonus/PressableStill.h"
#include "games/merge/bonus/UIFever.h"
#include "platform/anim/Animator.h"
#include "platform/engine/time/DateTime.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/input/Touch.h"
#include "platform/render/camera/Camera.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/audio/MusicManager.h"
#include "shell/startup/AppManager.h"
#include "shell/ui/FingerPanel.h"
#include "support/BoardHarness.h"

namespace {

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
using seed::SeedSlot;
using Kind = GameElementType;
using TS = UserData::TutorialState;

// Adds to the board harness the questions these tests ask of the finger: whether it is at work,
// which object it points at and which slots its path crosses. Tests fill the seed first, since
// StartBoard builds the board from it, then step frames and ask.
class BoardBonusTest : public testing_support::BoardHarness {
protected:
    static FingerPanel* Finger() { return FingerPanel::Instance(); }
    // Searches below the board's own object, at any depth; null when the name is not found there.
    static eng::Transform* Named(const char* name) {
        eng::SceneObject* object = GameUtils::DeepChild(Board()->Owner(), name);
        return object ? object->GetTransform() : nullptr;
    }
    /// The finger points (or is about to point) at the object of that name or its "FingerPos".
    static bool PointsAt(const char* name) {
        FingerPanel* f = Finger();
        eng::Transform* to = f ? f->pointTo() : nullptr;
        // The null check on the target comes first: without it, an idle finger and a misspelt name
        // would both be null and compare as equal.
        return to && (to == Named(name) || (to->Owner()->Name() == "FingerPos" && to->Parent() == Named(name)));
    }
    /// The finger's path runs through the slots' element anchors, in order.
    static bool PathOver(const std::vector<int>& ids) {
        FingerPanel* f = Finger();
        // A longer path is accepted, as the ids are matched against its first points. The delete
        // hint needs this: it is given one slot but its path has three points.
        if (!f || !f->InPath() || f->pathPoints().size() < ids.size()) return false;
        for (size_t i = 0; i < ids.size(); ++i) {
            const eng::Vector2 at = SlotPoint(ids[i]);
            const eng::Vector3& p = f->pathPoints()[i];
            // Two units of slack on each axis, so the match does not hang on exact positions.
            if (std::abs(p.x - at.x) > 2 || std::abs(p.y - at.y) > 2) return false;
        }
        return true;
    }
    /// Steps until the finger is at work (a pending delay included).
    bool UntilFinger(int frames) {
        return FramesUntil([] { return Finger() && Finger()->IsActive(true); }, frames);
    }
};

// A board and a coin balance, with the hint they should lead to: either a button or a path.
struct HintRow {
    const char* name;
    double coins;
    std::vector<SeedSlot> slots;
    int spawnUpgrades;  // raises the creature spawn level
    const char* button;  // the button pointed at, or none for a path
    // Slot ids in the order the finger visits them. Two ids are a merge; a single id is the slot
    // whose element should be deleted.
    std::vector<int> path;
};

class BoardHintTest : public BoardBonusTest, public ::testing::WithParamInterface<HintRow> {};

// Fills the slots with creatures of different levels so that no two can merge: slot 3 holds 23,
// slot 4 holds the given lowest level, slot 5 holds 25. With lastEmpty, slot 13 stays free.
std::vector<SeedSlot> FullBoard(int lowest, bool lastEmpty) {
    std::vector<SeedSlot> slots;
    for (int id = 0; id < (lastEmpty ? 13 : 14); ++id) slots.push_back({id, Kind::Creature, id == 4 ? lowest : 20 + id});
    return slots;
}

// Starts the seeded board, lets the idle delay run out and checks where the finger goes. The
// player is onboarded, so the tutorial does not claim the finger first.
TEST_P(BoardHintTest, TheHintGoesToTheMostUsefulAction) {
    const HintRow& row = GetParam();
    seed.onboarded = true;
    seed.coins = row.coins;
    seed.slots = row.slots;
    ASSERT_TRUE(StartBoard());
    // Loading lifts elements to the spawn level: the upgrade comes after it.
    UserData::SetCurrentLevel(UpgradeType::SpawnLevel, row.spawnUpgrades);
    if (row.spawnUpgrades > 0) {
        // Confirms the upgrades really raised the spawn level; otherwise a delete row could fail,
        // or pass, for the wrong reason.
        ASSERT_GT(MergeData::Instance()->GetSpawnLevel(Kind::Creature), 0);
    }
    Frames(60 * 4);
    EXPECT_FALSE(Finger()->IsActive(true)) << "no hint before the delay";
    ASSERT_TRUE(UntilFinger(60 * 2));
    // The finger counts as active while its own delay is still pending, so it gets a few frames
    // before its target is read.
    Frames(20);
    if (row.button) {
        EXPECT_TRUE(PointsAt(row.button)) << row.button;
    } else {
        EXPECT_TRUE(PathOver(row.path));
        if (row.path.size() == 1) {
            EXPECT_EQ(Finger()->pathPoints().size(), 3u) << "slot, element, delete button";
        }
    }
}

// Rows go from the strongest hint to the weakest. A merge wins even with a million coins, buying
// needs coins and a free slot, and playing is the fallback. Deleting needs a full board: filling
// 13 of the 14 slots turns the same setup back into playing.
INSTANTIATE_TEST_SUITE_P(
    Priorities, BoardHintTest,
    ::testing::Values(
        HintRow{"MergeBeatsBuy", 1e6, {{0, Kind::Creature, 1}, {2, Kind::Vehicle, 0}, {3, Kind::Creature, 1}}, 0,
                nullptr, {0, 3}},
        HintRow{"BuyWithCoinsAndAFreeSlot", 1e6, {{0, Kind::Creature, 1}, {1, Kind::Creature, 2}}, 0, "SpawnButton", {}},
        HintRow{"PlayWithoutCoins", 0, {{0, Kind::Creature, 1}, {1, Kind::Creature, 2}}, 0, "FlyButton", {}},
        HintRow{"DeleteOnAFullBoard", 0, FullBoard(0, false), 12, nullptr, {4}},
        HintRow{"NoDeleteWithAnEmptyLockedSlot", 0, FullBoard(0, true), 12, "FlyButton", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Brackets the delay of about five seconds from both sides: no hint at 4.5 s, one by 5.5 s. The
// same is then repeated after a tap.
TEST_F(BoardBonusTest, HintAfterTheDelayAndATapRestartsTheCount) {
    seed.onboarded = true;
    seed.coins = 0;
    seed.slots = {{0, Kind::Creature, 1}};
    ASSERT_TRUE(StartBoard());
    Frames(60 * 4 + 30);
    EXPECT_FALSE(Finger()->IsActive(true));
    ASSERT_TRUE(UntilFinger(60));
    EXPECT_NEAR(Board()->hintTimer(), 5, 0.2f);
    Frames(20);
    EXPECT_TRUE(PointsAt("FlyButton"));
    Tap(SlotPoint(5));  // an empty slot: the finger down only cancels the hint
    EXPECT_FALSE(Finger()->IsActive(true)) << "the tap cancels the hint";
    // Had the tap hidden the finger without resetting the count, the hint would be back within
    // these four seconds.
    Frames(60 * 4);
    EXPECT_FALSE(Finger()->IsActive(true)) << "and the count starts again";
    EXPECT_TRUE(UntilFinger(90));
}

// A saved tutorial state with its counters and board, and the step the board should be on after
// starting from it.
struct TutorialRow {
    const char* name;
    TS state;
    int countBuy;
    int countMerges;
    std::vector<SeedSlot> slots;
    // Equal to state where the step's condition is not met yet, so those rows check that the
    // tutorial waits.
    TS after;
    const char* button;  // the finger's target, or none
    std::vector<int> path;
};

class BoardTutorialTest : public BoardBonusTest, public ::testing::WithParamInterface<TutorialRow> {};

// State and counters are written before the start, so the board has to work out the step from
// saved progress, as after a relaunch in the middle of onboarding.
TEST_P(BoardTutorialTest, EachStepByTheTable) {
    const TutorialRow& row = GetParam();
    seed.coins = 1000;
    seed.slots = row.slots;
    UserData::SetTutorialState(row.state);
    UserData::SetCountBuy(row.countBuy);
    UserData::SetCountMerges(row.countMerges);
    ASSERT_TRUE(StartBoard());
    Frames(120);
    EXPECT_EQ(UserData::tutorialState(), row.after);
    if (row.after == TS::DONE) {
        EXPECT_GE(AppManager::GetEventCount("OnboardingDone"), 1);
    }
    // A row with neither button nor path, such as the completed onboarding, checks the state
    // alone.
    if (row.button) {
        EXPECT_TRUE(PointsAt(row.button)) << row.button;
    }
    if (!row.path.empty()) {
        EXPECT_TRUE(PathOver(row.path));
    }
}

// Rows pair a step that waits with one that advances. One buy stays on buying, three move on to
// playing; one pair of wings asks for another buy, two equal ones in slots 1 and 4 lead to the
// merge path; one counted merge ends onboarding.
INSTANTIATE_TEST_SUITE_P(
    Steps, BoardTutorialTest,
    ::testing::Values(
        TutorialRow{"BuyPointsAtSpawn", TS::TUTORIAL_BUY, 1, 0, {{0, Kind::Vehicle, 0}}, TS::TUTORIAL_BUY, "SpawnButton", {}},
        TutorialRow{"ThreeBuysMoveOnToPlay", TS::TUTORIAL_BUY, 3, 0,
                    {{0, Kind::Vehicle, 0}, {1, Kind::Wings, 0}, {2, Kind::Creature, 0}}, TS::TUTORIAL_PLAYGAME,
                    "FlyButton", {}},
        TutorialRow{"PlayPointsAtFly", TS::TUTORIAL_PLAYGAME, 3, 0, {}, TS::TUTORIAL_PLAYGAME, "FlyButton", {}},
        TutorialRow{"OneWingsBuysAgain", TS::TUTORIAL_BUY2, 4, 0, {{1, Kind::Wings, 0}}, TS::TUTORIAL_BUY2,
                    "SpawnButton", {}},
        TutorialRow{"TwoWingsGoToMerge", TS::TUTORIAL_BUY2, 5, 0, {{1, Kind::Wings, 0}, {4, Kind::Wings, 0}},
                    TS::TUTORIAL_MERGE, nullptr, {1, 4}},
        TutorialRow{"AMergeCompletesOnboarding", TS::TUTORIAL_MERGE, 5, 1, {{1, Kind::Wings, 1}}, TS::DONE, nullptr, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The show time is ten hours past and a creature is on the board, so the missing button is not a
// matter of waiting. The minimum level stays at -1.
TEST_F(BoardBonusTest, TheLuckyWheelButtonNeverShows) {
    seed.onboarded = true;
    seed.slots = {{0, Kind::Creature, 5}};
    UserData::SetLuckyWheelNextTimeShow(eng::DateTime::UtcNow().AddHours(-10));
    ASSERT_TRUE(StartBoard());
    Frames(60 * 3);
    EXPECT_EQ(Board()->LuckyWheelMinLevel(), -1);
    EXPECT_EQ(Board()->LuckyWheelPressable(), nullptr);
}

// Walks one fever from start to finish: the button lands on a free slot, a press enters the mode,
// taps pay, the timer runs out, and StopFever restores the board. The parts run in sequence, and
// later ones rely on the state left by earlier ones.
TEST_F(BoardBonusTest, FeverFromItsButtonToTheResult) {
    seed.onboarded = true;
    seed.slots = {{0, Kind::Creature, 1}, {1, Kind::Creature, 2}, {2, Kind::Vehicle, 0}};
    ASSERT_TRUE(StartBoard());
    Board()->ShowFeverModePressable();
    PressableStill* button = Board()->FeverModePressable();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return button->IsPressable(); }, 120)) << "it flies in within a second";
    EXPECT_EQ(button->Owner()->Layer(), 0);
    int slotId = -1;
    // The button chooses its own slot, so the slot is found by its tenant. Slots 0 to 2 are
    // seeded, which is why 3 is the lowest acceptable answer.
    for (int id = 0; id < 14; ++id)
        if (Slot(id)->StillTenant() == button->GetTransform()) slotId = id;
    ASSERT_GE(slotId, 3) << "on a free slot";
    EXPECT_FALSE(eng::Touch::IsPointOverGui(SlotPoint(slotId))) << "the series background takes no touches";
    Tap(SlotPoint(slotId));
    ASSERT_EQ(Board()->GetState(), MergeManager::State::FEVER_MODE);
    Frames(2);
    EXPECT_EQ(Board()->FeverModePressable(), nullptr) << "removed a frame after the press";
    // Three occupied slots and an empty one, since the fever look must not depend on a slot having
    // an element.
    for (int id : {0, 1, 2, 5}) {
        SCOPED_TRACE(id);
        MergeSlot* slot = Slot(id);
        eng::Transform* structure = GameUtils::DeepChild(slot->GetTransform(), "SlotStructureRoot");
        ASSERT_NE(structure, nullptr);
        EXPECT_FALSE(structure->Owner()->ActiveSelf());
        EXPECT_TRUE(slot->CreaturePos()->Owner()->GetComponent<eng::Animator>()->GetBool("Fever"));
    }
    EXPECT_EQ(MusicManager::Instance()->TrackId(), "BonusLevel");
    UIFever* fever = UIFever::Instance();
    ASSERT_NE(fever, nullptr);
    EXPECT_TRUE(fever->Owner()->ActiveInHierarchy());
    EXPECT_EQ(fever->state(), UIFever::State::FEVER);

    // Taps on occupied slots pay A x B x 1000 each into the fever sum.
    double total = 0;
    for (int i = 0; i < 6; ++i) {
        // Alternates between slots 0 and 1, both seeded with creatures. The gain is taken as a
        // difference because the fever panel exposes just the running sum.
        Tap(SlotPoint(i % 2));
        const double added = fever->totalCoins().Val() - total;
        total = fever->totalCoins().Val();
        EXPECT_GE(added, 500000);
        EXPECT_LE(added, 17991000);
        // An exact comparison works here: sums of whole thousands of this size are held in a
        // double without rounding.
        EXPECT_EQ(std::fmod(added, 1000.0), 0);
    }
    EXPECT_EQ(Board()->GetState(), MergeManager::State::FEVER_MODE) << "taps never press in fever";
    Tap(SlotPoint(6));
    EXPECT_EQ(fever->totalCoins().Val(), total) << "an empty slot pays nothing";

    // The rest of the 10 s: a tick a second, then one result.
    eng::Animator* timer = GameUtils::DeepChild<eng::Animator>(fever->GetTransform(), "FeverTimer");
    ASSERT_NE(timer, nullptr);
    int ticks = 0;
    bool inTick = false;
    int results = 0;
    UIFever::State last = fever->state();
    // Eleven seconds outlast the ten of the fever, so the change to the result falls inside the
    // loop, with time left to notice a second one.
    for (int frame = 0; frame < 60 * 11; ++frame) {
        Frames(1);
        const bool tick = timer->GetCurrentAnimatorStateInfo(0).IsName("FeverTick");
        // The tick clip spans several frames, so its start is counted and not the frames it is
        // seen in. The result below is counted by its transition for the same reason.
        if (tick && !inTick) ++ticks;
        inTick = tick;
        if (fever->state() == UIFever::State::RESULT && last != UIFever::State::RESULT) ++results;
        last = fever->state();
    }
    // A range, because the taps above already used up part of the ten seconds and their ticks were
    // not counted.
    EXPECT_GE(ticks, 8);
    EXPECT_LE(ticks, 10);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(Board()->GetState(), MergeManager::State::FEVER_MODE) << "until the result is claimed";

    // The result screen leaves the board in fever mode, and this call ends it. The checks below
    // mirror those at the entry: state, panel, music, slot structure and animator flag must all be
    // back.
    fever->StopFever();
    EXPECT_EQ(Board()->GetState(), MergeManager::State::IDLE);
    EXPECT_FALSE(fever->Owner()->ActiveInHierarchy());
    EXPECT_EQ(MusicManager::Instance()->TrackId(), "MainMerge");
    eng::Transform* structure = GameUtils::DeepChild(Slot(0)->GetTransform(), "SlotStructureRoot");
    EXPECT_TRUE(structure->Owner()->ActiveSelf());
    EXPECT_FALSE(Slot(0)->CreaturePos()->Owner()->GetComponent<eng::Animator>()->GetBool("Fever"));
}

}  // namespace

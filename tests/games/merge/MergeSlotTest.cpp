/*
 * Runs merge slots on a hand-built board and checks that what a slot shows and what its stored
 * record says stay in step. Most tests build the board, call LoadSlots to turn the records into
 * slots, drive one slot and read the record back through UserData or as raw preference text.
 * Records meant to be loaded must therefore be written before LoadSlots. Appearing and hatching
 * finish through animation events, so those tests have to step frames before they look at the
 * result, and the unlock tests wait in the same way for a fake advert.
 */
#include "games/merge/board/MergeSlot.h"

#include <gtest/gtest.h>

#include "games/merge/elements/CountDownEngine.h"
#include "games/merge/elements/MergableElement.h"
#include "games/merge/elements/MergeElementFactory.h"
#include "games/merge/MergeElementsFixture.h"
#include "games/merge/board/MergeManager.h"
#include "games/common/PlayGameElement.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/render/renderers/SpriteRenderer.h"
#include "progress/player/UserData.h"
#include "shell/navigation/FlowManager.h"
#include "sdk/ads/manager/AdManager.h"
#include "support/FakeAdNetwork.h"

namespace merge_tests {
namespace {

using Factory = MergeElementFactory;
using AdResult = Quorvin::SDK::Ads::Enums::AdResult;
using AdType = Quorvin::SDK::Ads::Enums::AdType;

/// A board root "MergeManager" with "MergeArena" and 14 slots with every part a slot wires.
class MergeSlotTest : public MergeElementsFixture {
protected:
    void SetUp() override {
        MergeElementsFixture::SetUp();
        uiController = TriggerController({"Unlocked", "Locked", "LockedRV"}, {"LevelBadgeShow"});
        // Both clips last 0.5 s and fire their event at the very end, which is what completes an
        // appear or a hatch in the slot. A trigger starts its clip from any state, and exit time 1
        // leads back to Idle once the clip has played through.
        nlohmann::json anims = {
            {"parameters", {{{"name", "Appear"}, {"type", "trigger"}}, {{"name", "Hatch"}, {"type", "trigger"}}}},
            {"layers",
             {{{"name", "Base Layer"},
               {"defaultState", "Idle"},
               {"states",
                {{{"name", "Idle"}, {"length", 1}, {"loop", true}},
                 {{"name", "Appear"}, {"length", 0.5},
                  {"events", {{{"time", 0.5}, {"function", "OnAfterAppearElement"}}}},
                  {"transitions", {{{"to", "Idle"}, {"exitTime", 1}}}}},
                 {{"name", "Hatch"}, {"length", 0.5},
                  {"events", {{{"time", 0.5}, {"function", "OnAfterHatchFinish"}}}},
                  {"transitions", {{{"to", "Idle"}, {"exitTime", 1}}}}}}},
               {"anyState",
                {{{"to", "Appear"}, {"conditions", {{{"parameter", "Appear"}}}}},
                 {{"to", "Hatch"}, {"conditions", {{{"parameter", "Hatch"}}}}}}}}}}};
        slotAnimsController = eng::AnimatorController::FromJson(anims, "SlotAnims");
        // A mistake in the JSON above would otherwise only show later, as slots that never leave
        // Appear or Hatch.
        ASSERT_TRUE(slotAnimsController);
    }

    // Builds from the leaves up: a slot's parts before its MergeSlot, and all the slots before the
    // MergeManager, so that each component finds what it needs below it when it is added. It does
    // not load anything; tests call LoadSlots themselves and can seed records before that.
    MergeManager* MakeBoard() {
        // A flow manager that never starts, so the board does not launch the application.
        eng::SceneObject::Create("Flow")->AddComponent<FlowManager>()->SetEnabled(false);
        eng::SceneObject* root = eng::SceneObject::Create("MergeManager");
        eng::SceneObject* arena = Child(root, "MergeArena");
        for (int i = 0; i < 14; ++i) {
            eng::SceneObject* slot = Child(arena, "Slot" + std::to_string(i));
            slot->AddComponent<eng::Animator>()->SetRuntimeAnimatorController(uiController);
            Child(slot, "CreaturePos");
            Child(slot, "StageGlow");
            Child(slot, "LockedMark");
            eng::SceneObject* anims = Child(slot, "SlotAnims");
            anims->AddComponent<eng::Animator>()->SetRuntimeAnimatorController(slotAnimsController);
            Child(anims, "Creature");
            Child(anims, "Incubator");
            Child(slot, "MergeAnim")->AddComponent<eng::Animator>();
            eng::CreateUIObject("LevelNumber", slot->GetTransform())->AddComponent<eng::Label>();
            Child(slot, "LevelBadgeInner")->AddComponent<eng::SpriteRenderer>();
            Child(slot, "LevelBadgeOuter")->AddComponent<eng::SpriteRenderer>();
            slot->AddComponent<MergeSlot>();
        }
        return root->AddComponent<MergeManager>();
    }
    // Makes a record whose age is given in seconds before now. A negative age puts the creation
    // time in the future: -3600 is an hour ahead.
    static MergeSlotInfo Record(int slot, const std::string& kind, const std::string& id, int level,
                                double secondsAgo, LockedState lock = LockedState::Unlocked) {
        MergeSlotInfo info;
        info.slotId = std::to_string(slot);
        info.elementTypeName = kind;
        info.elementId = id;
        info.elementLevel = level;
        info.creationTime = JsonDateTime(eng::DateTime::UtcNow().AddSeconds(-secondsAgo));
        info.locked = lock;
        return info;
    }
    // The raw preference text, read without UserData, so a test can check the exact form in which
    // a record is saved.
    static std::string Stored(int slot) { return eng::Preferences::GetString("Slot." + std::to_string(slot)); }

    /// An ad network whose rewarded advert is ready and ends with the result (none: unavailable).
    std::shared_ptr<testing_support::FakeAdNetwork> Ads(std::optional<AdResult> result) {
        auto net = std::make_shared<testing_support::FakeAdNetwork>("Standard");
        // The factory has to be in place before Initialize and Init run. It hands out the same
        // object that the test keeps, so changes made to net afterwards also reach the ad manager.
        host->standardNetwork = [net](bool) { return net; };
        host->Initialize();
        Quorvin::SDK::AdManager::Instance()->Init(true);
        // Without a result the network is never marked ready, which is how a test gets the "no
        // advert" case.
        if (result) {
            net->SetReady(AdType::Rewarded);
            net->autoResult = *result;
        }
        return net;
    }

    std::shared_ptr<eng::AnimatorController> uiController;
    std::shared_ptr<eng::AnimatorController> slotAnimsController;
};

// An empty slot is stored with empty names, level -1 and time 0. The saved list also names 7 and
// 8, yet these two are written as unlocked; only 9 to 13 come up Locked.
TEST_F(MergeSlotTest, FreshBoardWritesFourteenRecordsAndLocksNineToThirteen) {
    MergeManager* board = MakeBoard();
    board->LoadSlots();
    EXPECT_EQ(eng::Preferences::GetString("locked.slots"), "7,8,9,10,11,12,13");
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        const int locked = i >= 9 ? 1 : 0;
        EXPECT_EQ(Stored(i), "{\"slotId\":\"" + std::to_string(i) +
                                 "\",\"elementTypeName\":\"\",\"elementId\":\"\",\"elementLevel\":-1,"
                                 "\"creationTime\":{\"value\":0},\"locked\":" + std::to_string(locked) + "}");
        EXPECT_EQ(board->Slots()[i]->lockedState(), locked ? LockedState::Locked : LockedState::Unlocked);
    }
}

TEST_F(MergeSlotTest, LockedListComesFromRemoteOnceAndTheStoredListWins) {
    SetRemote({{"LockedSlotsIndexes", "3,5"}});
    MergeManager* board = MakeBoard();
    board->LoadSlots();
    // With "3,5" as the list no slot is locked at all: not 3 and 5, and not 9 to 13 either, which
    // are locked under the default list.
    for (MergeSlot* slot : board->Slots()) EXPECT_EQ(slot->lockedState(), LockedState::Unlocked);
    // Onboarding is finished first, so the refusal below can only come from there being no locked
    // slot left to offer.
    UserData::SetTutorialState(UserData::TutorialState::DONE);
    EXPECT_FALSE(board->TryOpenSlot()) << "every slot is open";

    // The remote value changes after the first load has stored its list; a second load must keep
    // "3,5" and ignore the new one.
    SetRemote({{"LockedSlotsIndexes", "1,2,3,4"}});
    board->ResetSlots();
    board->LoadSlots();
    EXPECT_EQ(eng::Preferences::GetString("locked.slots"), "3,5");
}

// An offered slot is LockedRV, stored as 2, and stands between Locked and Unlocked. While one is
// on offer TryOpenSlot refuses to offer another.
TEST_F(MergeSlotTest, OffersTheNextListedSlotAfterOnboardingOneAtATime) {
    MergeManager* board = MakeBoard();
    board->LoadSlots();
    EXPECT_FALSE(board->TryOpenSlot()) << "not before onboarding";
    UserData::SetTutorialState(UserData::TutorialState::DONE);
    EXPECT_TRUE(board->TryOpenSlot());
    EXPECT_EQ(board->Slots()[9]->lockedState(), LockedState::LockedRV);
    EXPECT_NE(Stored(9).find("\"locked\":2"), std::string::npos);
    EXPECT_FALSE(board->TryOpenSlot()) << "one offer at a time";
    // Unlocking does two things beyond opening slot 9: it counts the unlock and at once offers the
    // next one, 10, without a further TryOpenSlot.
    board->Slots()[9]->Unlock();
    EXPECT_EQ(UserData::SlotsUnlocked(), 1);
    EXPECT_EQ(board->Slots()[10]->lockedState(), LockedState::LockedRV);
    board->UnlockAllSlots();
    for (MergeSlot* slot : board->Slots()) EXPECT_EQ(slot->lockedState(), LockedState::Unlocked);
    // Slots that were open from the start do not count: 1 for slot 9 above and 4 for slots 10 to
    // 13 make 5.
    EXPECT_EQ(UserData::SlotsUnlocked(), 5);
}

TEST_F(MergeSlotTest, EggAndBoxTimersCountFromTheRecord) {
    const float eggTimer = data->CalcEggTimer(*data->GetEgg(12));
    const float boxTimer = data->CalcMoneyBoxTimer(*data->GetMoneyBox(12));
    // The rows need timers of some length: the box with 1 s elapsed must still have time left, or
    // its expected rest would not be above zero.
    ASSERT_GT(eggTimer, 10);
    ASSERT_GT(boxTimer, 1);
    struct Row {
        const char* name;
        const char* kind;
        double secondsAgo;
        const char* expectKind;
        float expectLeft;  // -1: not counting
    };
    // An egg that ran out while the game was closed loads as a creature, but a box that ran out
    // stays a box and is ready to open. A creation time in the future counts as no time elapsed,
    // so that egg has its full timer left and not an hour more.
    const std::vector<Row> rows = {
        {"egg half way", "Egg", eggTimer / 2, "Egg", eggTimer / 2},
        {"ripe egg hatched while away", "Egg", eggTimer + 1, "Creature", -1},
        {"egg from the future counts none elapsed", "Egg", -3600, "Egg", eggTimer},
        {"box with time left", "MoneyBox", 1, "MoneyBox", boxTimer - 1},
        {"box ran out while away is ready", "MoneyBox", boxTimer * 3, "MoneyBox", -1},
    };
    MergeManager* board = MakeBoard();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Takes the previous row's tenant off the board before the next record is written and
        // loaded.
        board->ResetSlots();
        UserData::SetSlot("0", Record(0, row.kind, "x", 12, row.secondsAgo));
        board->LoadSlots();
        MergableElement* tenant = board->Slots()[0]->tenant();
        ASSERT_NE(tenant, nullptr);
        EXPECT_EQ(ToString(tenant->Element()->TypeName()), row.expectKind);
        EXPECT_EQ(tenant->GetTransform()->Parent(), board->Slots()[0]->CreaturePos());
        auto* countdown = tenant->Owner()->GetComponent<CountDownEngine>();
        if (row.expectLeft < 0) {
            // A finished tenant may have no countdown at all, or one that has reached zero. In the
            // second case it takes a frame before it can be pressed.
            EXPECT_TRUE(!countdown || countdown->SecondsLeft() <= 0);
            if (countdown) {
                Step();
                EXPECT_TRUE(tenant->IsPressable());
            }
        } else {
            ASSERT_NE(countdown, nullptr);
            EXPECT_NEAR(countdown->SecondsLeft(), row.expectLeft, 1e-2);
        }
    }
}

// Each of the first five records is broken in its own way: no JSON, a level of 400, a negative
// time, a slot id that is no number, and a level of -7. None of them may stop the load, so slot 5
// behind them still has to get its creature.
TEST_F(MergeSlotTest, DamagedRecordsLoadAsEmptyAndTheOthersLoadOn) {
    eng::Preferences::SetString("Slot.0", "not json");
    UserData::SetSlot("1", Record(1, "Egg", "x", 400, 5, LockedState::Locked));
    MergeSlotInfo badTime = Record(2, "Creature", "x", 3, 5);
    badTime.creationTime = JsonDateTime(-5);
    UserData::SetSlot("2", badTime);
    MergeSlotInfo badId = Record(3, "Creature", "x", 3, 5);
    badId.slotId = "three";
    UserData::SetSlot("3", badId);
    UserData::SetSlot("4", Record(4, "MoneyBox", "x", -7, 5));
    UserData::SetSlot("5", Record(5, "Creature", "x", 4, 5));
    MergeManager* board = MakeBoard();
    board->LoadSlots();
    auto slots = board->Slots();
    for (int i : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slots[i]->GetState(), MergeSlot::State::IDLE);
        // The id comes from the slot's place on the board and not from the record, so slot 3 is
        // "3" although its record says "three".
        EXPECT_EQ(slots[i]->slotID(), std::to_string(i));
    }
    EXPECT_EQ(slots[1]->lockedState(), LockedState::Locked) << "the readable lock is kept";
    ASSERT_NE(slots[5]->tenant(), nullptr);
    EXPECT_EQ(slots[5]->tenant()->Element()->level, 4);
    EXPECT_TRUE(eng::Log::Contains("damaged record"));
}

// One advert outcome and what it must lead to. A skipped advert is the quiet case: no unlock and
// no toast either.
struct UnlockRow {
    const char* name;
    std::optional<AdResult> result;  // none: no advert available
    bool unlocked;
    bool toast;
};

class MergeSlotUnlockTest : public MergeSlotTest, public ::testing::WithParamInterface<UnlockRow> {};

TEST_P(MergeSlotUnlockTest, UnlockPerAdvertOutcome) {
    const UnlockRow& row = GetParam();
    // The analytics lines checked at the end are read from the log, so Info has to be let through.
    eng::Log::SetLevel(eng::LogLevel::Info);
    Ads(row.result);
    MergeManager* board = MakeBoard();
    board->LoadSlots();
    UserData::SetSlotsUnlocked(2);
    MergeSlot* slot = board->Slots()[11];
    // Puts slot 11 on offer, the state in which a press may play an advert and to which a failed
    // attempt must return.
    board->OpenNewSlot(11);
    // Drops what loading and offering have logged, so the checks below see only lines caused by
    // the press.
    eng::Log::ClearCapture();
    board->OnPressLockedSlot(slot);
    // Ends early on an unlock or a toast. The skipped row brings neither and runs to the limit,
    // which also gives a late toast or unlock time to show up.
    StepUntil([&] {
        return slot->lockedState() == LockedState::Unlocked ||
               eng::Log::Contains("Ad Not Available. Check your internet connection.");
    }, 60 * 15);
    EXPECT_EQ(slot->lockedState(), row.unlocked ? LockedState::Unlocked : LockedState::LockedRV);
    EXPECT_EQ(UserData::SlotsUnlocked(), row.unlocked ? 3 : 2);
    EXPECT_EQ(Stored(11).find("\"locked\":0") != std::string::npos, row.unlocked);
    EXPECT_EQ(eng::Log::Contains("Ad Not Available. Check your internet connection."), row.toast);
    // The event is expected in all four rows, so it marks the attempt and not the success. Its
    // total is still 2 even where the stored count ends at 3.
    EXPECT_TRUE(eng::Log::Contains("Sent an Analytics Event: UnlockSlot  - slot_id: 11,"));
    EXPECT_TRUE(eng::Log::Contains("unlocked_slots_total: 2,")) << "the count before the unlock";
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores only.
INSTANTIATE_TEST_SUITE_P(Outcomes, MergeSlotUnlockTest,
                         ::testing::Values(UnlockRow{"watched", AdResult::Finished, true, false},
                                           UnlockRow{"failed", AdResult::Failed, false, true},
                                           UnlockRow{"skipped", AdResult::Skipped, false, false},
                                           UnlockRow{"unavailable", std::nullopt, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MergeSlotTest, TryUnlockOnAnUnlockedSlotDoesNothing) {
    MergeManager* board = MakeBoard();
    board->LoadSlots();
    // Without Info the event would be missing from the log in any case, and the check below would
    // prove nothing.
    eng::Log::SetLevel(eng::LogLevel::Info);
    board->OnPressLockedSlot(board->Slots()[0]);
    EXPECT_FALSE(eng::Log::Contains("UnlockSlot "));
    EXPECT_FALSE(board->Slots()[0]->TryUnlock());
}

TEST_F(MergeSlotTest, AttachBadgeRemoveAndPromoteTimeRewriteTheRecord) {
    MergeManager* board = MakeBoard();
    board->LoadSlots();
    MergeSlot* slot = board->Slots()[2];
    // A timer of 900 s outlasts the 10 minute promotion below, so the egg still has 300 s to go
    // and is not ripe when the element is removed.
    MergableElement* egg = Factory::CreateMergeEgg(9, 15 * 60);
    slot->AttachElement(egg, true, true);
    // The badge counts from 1 while the record counts from 0: level 9 is shown as "10" and saved
    // as 9.
    EXPECT_EQ(slot->levelText()->Text(), "10");
    // A copy, so the old creation time is still at hand after the promotion has rewritten the
    // record.
    MergeSlotInfo saved = *UserData::GetSlot("2");
    EXPECT_EQ(saved.elementTypeName, "Egg");
    EXPECT_EQ(saved.elementLevel, 9);
    egg->PromoteTime(10);
    MergeSlotInfo promoted = *UserData::GetSlot("2");
    // Ten minutes are 6,000,000,000 ticks of 100 ns, taken off the saved creation time.
    EXPECT_EQ(promoted.creationTime.value, saved.creationTime.value - 10LL * 60 * 10000000);
    slot->RemoveCurrentElement(true);
    EXPECT_EQ(UserData::GetSlot("2")->elementLevel, -1);
    slot->RemoveCurrentElement(true);  // IDLE: only a breadcrumb
    EXPECT_EQ(slot->GetState(), MergeSlot::State::IDLE);
}

TEST_F(MergeSlotTest, AppearAndHatchEndOnTheirClipEvents) {
    MergeManager* board = MakeBoard();
    board->LoadSlots();
    MergeSlot* slot = board->Slots()[1];
    MergableElement* bought = Factory::MakeMergableWings(1);
    slot->OnAfterAppearElement();  // no appear running: nothing
    EXPECT_EQ(slot->GetState(), MergeSlot::State::IDLE);
    slot->AppearElement(bought);
    EXPECT_EQ(slot->GetState(), MergeSlot::State::Appear);
    // Saved at once (a buy's price is saved in the same frame), though it lands later.
    EXPECT_EQ(UserData::GetSlot("1")->elementTypeName, "Wings");
    EXPECT_EQ(UserData::GetSlot("1")->elementLevel, 1);
    // Until the clip's event arrives the slot has no tenant, although the record already names the
    // wings. Code that needs the element has to wait for Occupied.
    EXPECT_EQ(slot->tenant(), nullptr);
    // Forty frames at 60 per second are about 0.67 s, enough to pass the event at 0.5 s.
    Step(40);
    EXPECT_EQ(slot->GetState(), MergeSlot::State::Occupied);
    EXPECT_EQ(slot->tenant(), bought);
    EXPECT_EQ(UserData::GetSlot("1")->elementTypeName, "Wings");

    MergeSlot* nest = board->Slots()[3];
    MergableElement* egg = Factory::CreateMergeEgg(4, 100);
    nest->AttachElement(egg, true, true);
    // Taken before the hatch, because afterwards the nest's tenant is the creature and no longer
    // leads to the egg's view.
    PlayGameElement* eggView = egg->pge();
    ASSERT_TRUE(nest->TryHatchEgg());
    EXPECT_EQ(nest->GetState(), MergeSlot::State::Hatch);
    // A hatch that is already running must not be started a second time.
    EXPECT_FALSE(nest->TryHatchEgg());
    Step(40);
    EXPECT_EQ(nest->GetState(), MergeSlot::State::Occupied);
    EXPECT_EQ(nest->tenant()->Element()->TypeName(), GameElementType::Creature);
    EXPECT_FALSE(eggView->Owner()->ActiveSelf()) << "the egg went back to the pool";
    EXPECT_EQ(UserData::GetSlot("3")->elementTypeName, "Creature");
}

// ResetInit only wires the slot's parts again and must not touch what it holds, whereas Reset
// empties it. The element sits in a Locked slot here to show that the lock survives as well.
TEST_F(MergeSlotTest, RewiringKeepsStateLockAndTenant) {
    MergeManager* board = MakeBoard();
    board->LoadSlots();
    MergeSlot* slot = board->Slots()[10];
    MergableElement* e = Factory::MakeMergableCreature(2);
    slot->AttachElement(e, false, true);
    slot->ResetInit();
    EXPECT_EQ(slot->GetState(), MergeSlot::State::Occupied);
    EXPECT_EQ(slot->lockedState(), LockedState::Locked);
    EXPECT_EQ(slot->tenant(), e);
    // Fetched before Reset, which strips the MergableElement from the view's object; e must not be
    // used after that.
    PlayGameElement* view = e->pge();
    slot->Reset();
    EXPECT_EQ(slot->tenant(), nullptr);
    EXPECT_EQ(slot->GetState(), MergeSlot::State::IDLE);
    EXPECT_FALSE(view->Owner()->ActiveSelf());
    // The view goes back without its MergableElement, so its next user does not inherit this one.
    EXPECT_EQ(view->Owner()->GetComponent<MergableElement>(), nullptr);
}

}  // namespace
}  // namespace merge_tests

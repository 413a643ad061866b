// Buying: the kind drawn, the outcomes of a purchase, money boxes.
#include <algorithm>

#include <gtest/gtest.h>

#include "games/merge/elements/MergableElement.h"
#include "games/merge/EconomyBoardFixture.h"
#include "games/merge/elements/MergeElementFactory.h"
#include "games/merge/elements/MoneyBoxElement.h"
#include "platform/engine/prefs/Preferences.h"
#include "progress/content/GameElementInfo.h"
#include "progress/player/UserData.h"
#include "sdk/ads/manager/AdManager.h"
#include "support/FakeAdNetwork.h"

namespace merge_tests {
namespace {

using State = MergeManager::State;
using Tutorial = UserData::TutorialState;

// Exercises purchases, money boxes and rewarded coins on a board made in code, and reads the
// results from the balance, the buy count, the slots and the captured "ItemBuy" lines. A test
// makes the board, sets the tutorial state, buy count and coins, and then calls the board
// directly, with no touches. Bought elements appear over several frames and flying coins pay on
// arrival, so the checks before and after Step look at different stages of the same action.
class MergeBuyTest : public EconomyBoardFixture {
protected:
    /// The kind of the element appearing in (or bought into) each slot, in slot order.
    std::vector<std::string> BoughtKinds(MergeManager* board) {
        std::vector<std::string> kinds;
        for (MergeSlot* slot : board->Slots()) {
            // A purchase still in its appearing stage is held as appearElement and becomes the
            // tenant later, so looking at both makes the result independent of how many frames
            // have passed. A slot with neither adds nothing.
            MergableElement* e = slot->appearElement() ? slot->appearElement() : slot->tenant();
            if (e) kinds.push_back(ToString(e->Element()->TypeName()));
        }
        return kinds;
    }
    /// The "type" of each "ItemBuy" sent so far.
    static std::vector<std::string> BuyTypes() {
        std::vector<std::string> types;
        for (const std::string& line : Sent("ItemBuy")) {
            const size_t at = line.find("type: ");
            // The 6 is the length of "type: ". In "outcome: success, type: Wings, level: 0" the
            // key is at 18, the value starts at 24 and the comma is at 29, so 29 - 18 - 6 = 5
            // characters are taken.
            types.push_back(line.substr(at + 6, line.find(',', at) - at - 6));
        }
        return types;
    }
};

TEST_F(MergeBuyTest, TutorialPurchasesFollowTheBuyCount) {
    MergeManager* board = MakeBoard();
    UserData::AddCoins(GameCurrencyType(500), "other", false);
    UserData::SetTutorialState(Tutorial::TUTORIAL_BUY);
    // The kind follows from the number of purchases made before: 0 gives a vehicle, 1 wings, 2 a
    // creature.
    for (int i = 0; i < 3; ++i) board->SpawnElement();
    EXPECT_EQ(BuyTypes(), (std::vector<std::string>{"Vehicle", "Wings", "Creature"}));
    EXPECT_EQ(UserData::CountBuy(), 3);

    UserData::SetTutorialState(Tutorial::TUTORIAL_BUY2);
    // BuyTypes reads the captured log from its beginning, so without this the three purchases of
    // the first step would be listed again.
    eng::Log::ClearCapture();
    board->SpawnElement();
    board->SpawnElement();
    EXPECT_EQ(BuyTypes(), (std::vector<std::string>{"Wings", "Wings"}));
    Step(40);
    // Four slots hold elements now: the second wings step allows no more.
    board->SpawnElement();
    // A purchase that the tutorial step does not allow sends no "ItemBuy" at all, unlike one
    // refused for lack of coins or slots, which is sent with its outcome.
    EXPECT_EQ(BuyTypes().size(), 2u);
    EXPECT_EQ(UserData::CountBuy(), 5);
}

TEST_F(MergeBuyTest, NoKindIsBoughtThreeTimesInARow) {
    // Only wings weigh: every free draw gives wings, so the run limit alone makes the third
    // purchase of each run another kind (drawn by the default weights).
    data->SpawnProbabilities = {0, 1, 0};
    MergeManager* board = MakeBoard();
    UserData::SetTutorialState(Tutorial::DONE);
    UserData::SetCountBuy(4);
    UserData::AddCoins(GameCurrencyType(5000), "other", false);
    board->SetState(State::IDLE);
    // Nine purchases fill exactly the nine unlocked slots, so none is refused and BoughtKinds
    // finds one element for each line sent.
    for (int i = 0; i < 9; ++i) board->SpawnElement();
    const std::vector<std::string> types = BuyTypes();
    ASSERT_EQ(types.size(), 9u);
    for (size_t i = 0; i < types.size(); ++i) {
        SCOPED_TRACE(i);
        // Indexes 0 and 1 are wings, 2 must differ and ends the run, then 3 and 4 are wings again
        // and 5 differs.
        if (i % 3 == 2)
            EXPECT_NE(types[i], "Wings");
        else
            EXPECT_EQ(types[i], "Wings");
    }
    EXPECT_TRUE(eng::Log::Contains("Wings spawned more then 2 times"));
    // Slot order need not be purchase order, so both lists are sorted and compared by content
    // alone.
    std::vector<std::string> sorted = types;
    std::vector<std::string> kinds = BoughtKinds(board);
    std::sort(sorted.begin(), sorted.end());
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, sorted) << "each purchase appears in its own slot";
}

TEST_F(MergeBuyTest, PurchaseOutcomes) {
    struct Case {
        const char* name;
        // Kept as text so that a row can store what a number would lose or hide. "10.9" counts as
        // 10 and leaves 0, not 0.9. "5000000000" is reported as 2147483647, the largest int, yet
        // the balance itself drops exactly to 4999999990.
        std::string coins;  // stored balance text
        // With 3, slots 0 to 2 stay free and 3 to 8 are put into the merge state; with 0, all nine
        // are filled.
        int freeSlots;      // unlocked IDLE slots left
        const char* outcome;
        double coinsAfter;
        // Also the number of slots expected in the Appear state, since a paid purchase starts in
        // one slot and a refused one in none.
        int countBuyAfter;
        const char* costAndBefore;
        bool popup;
    };
    // Onboarding price: 10 coins.
    const std::vector<Case> cases = {
        {"no free slot", "100", 0, "noemptyslots", 100, 0, "cost: 10, coins_before: 100", false},
        {"short", "9", 3, "notenoughcoins", 9, 0, "cost: 10, coins_before: 9", true},
        {"exact price", "10", 3, "success", 0, 1, "cost: 10, coins_before: 10", false},
        {"10.9 coins", "10.9", 3, "success", 0, 1, "cost: 10, coins_before: 10", false},
        {"past the int range", "5000000000", 3, "success", 4999999990, 1, "cost: 10, coins_before: 2147483647",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs empty progress and an empty log, because exactly one "ItemBuy" is
        // expected below. Tearing down first keeps the calls paired with gtest's own SetUp before
        // the body and TearDown after it.
        TearDown();
        SetUp();
        MergeManager* board = MakeBoard();
        UserData::SetTutorialState(Tutorial::TUTORIAL_BUY);
        // Written straight to the preferences rather than through AddCoins, so the balance text
        // reaches the purchase exactly as the row spells it.
        eng::Preferences::SetString("user.coins", c.coins);
        // Slots 0-8 are unlocked; keep c.freeSlots of them free. TUTORIAL_BUY allows buying while
        // fewer than 3 slots are Occupied, so fill with slots in the merge state.
        for (int i = c.freeSlots; i < 9; ++i) board->Slots()[i]->SetState(MergeSlot::State::Merge);
        board->SpawnElement();
        EXPECT_DOUBLE_EQ(UserData::Coins().Val(), c.coinsAfter);
        EXPECT_EQ(UserData::CountBuy(), c.countBuyAfter);
        const auto sent = Sent("ItemBuy");
        ASSERT_EQ(sent.size(), 1u);
        // rfind with position 0 matches only at the start of the line, so this is a prefix test
        // and fields after coins_before are left open.
        EXPECT_EQ(sent[0].rfind(std::string("outcome: ") + c.outcome + ", type: Vehicle, level: 0, " + c.costAndBefore, 0),
                  0u)
            << sent[0];
        EXPECT_EQ(noMoney->Owner()->ActiveSelf(), c.popup);
        int appearing = 0;
        for (MergeSlot* slot : board->Slots()) appearing += slot->GetState() == MergeSlot::State::Appear;
        EXPECT_EQ(appearing, c.countBuyAfter);
    }
}

TEST_F(MergeBuyTest, ABoughtElementIsSavedWhenItHasAppearedAndNeverLandsOnALockedSlot) {
    MergeManager* board = MakeBoard();
    UserData::SetTutorialState(Tutorial::DONE);
    UserData::SetCountBuy(4);
    UserData::AddCoins(GameCurrencyType(1000), "other", false);
    board->SetState(State::IDLE);
    for (int i = 0; i < 12; ++i) board->SpawnElement();
    // The records are written when an element has appeared, so the slot checks below would fail
    // without these frames.
    Step(40);
    const auto sent = Sent("ItemBuy");
    ASSERT_EQ(sent.size(), 12u);
    // The first nine purchases fill slots 0 to 8. The last three are refused although slots 9 to
    // 13 are idle, because those are locked.
    for (size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i].rfind(i < 9 ? "outcome: success" : "outcome: noemptyslots", 0), 0u);
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        MergeSlot* slot = board->Slots()[i];
        // Being locked is kept apart from the slot state: an empty locked slot is IDLE too.
        EXPECT_EQ(slot->GetState(), i < 9 ? MergeSlot::State::Occupied : MergeSlot::State::IDLE);
        EXPECT_EQ(UserData::GetSlot(std::to_string(i))->elementLevel, i < 9 ? 0 : -1);
    }
    // Prices 15, 22, 30, 37, 44, 51, 58, 64, 71.
    EXPECT_DOUBLE_EQ(UserData::Coins().Val(), 1000 - 392);
    // The count started at 4 and nine purchases succeeded; the three refused ones are not counted.
    EXPECT_EQ(UserData::CountBuy(), 13);
}

TEST_F(MergeBuyTest, AMoneyBoxPaysWhenItsCoinsArrive) {
    MergeManager* board = MakeBoard();
    MakeFlyEngine();
    UserData::SetTutorialState(Tutorial::DONE);
    UserData::SetCountBuy(4);
    board->SetState(State::IDLE);
    MergableElement* box = MergeElementFactory::MakeMergableMoneyBox(0);
    board->Slots()[2]->AttachElement(box, true, true);
    const double expected = data->CalcMoneyBoxCoins(0).Val();
    ASSERT_GT(expected, 0);
    // The cast is valid because the element was made as a money box; pge() gives only the base
    // type.
    board->OpenMoneyBox(static_cast<MoneyBoxElement*>(box->pge()));
    EXPECT_DOUBLE_EQ(UserData::Coins().Val(), 0) << "paid on arrival, not before";
    // The box keeps its slot while the coins fly. Slot and record are checked as empty only after
    // the payment.
    EXPECT_EQ(board->Slots()[2]->tenant(), box);
    Step(90);
    EXPECT_DOUBLE_EQ(UserData::Coins().Val(), expected);
    EXPECT_EQ(board->Slots()[2]->GetState(), MergeSlot::State::IDLE);
    EXPECT_EQ(UserData::GetSlot("2")->elementTypeName, "");
    EXPECT_TRUE(eng::Log::Contains("Received " + data->CalcMoneyBoxCoins(0).ToString() + " coins from MoneyBox of level 0"));
}

TEST_F(MergeBuyTest, APlacedMoneyBoxTakesAnyIdleSlotLockedOrNot) {
    MergeManager* board = MakeBoard();
    // Slots 0 to 12 are filled, so the only one left is 13, which is locked. A purchase would be
    // refused here, but a money box is placed.
    for (int i = 0; i < 13; ++i) Put(board->Slots()[i], 0);
    board->SpawnMoneyBox();
    ASSERT_NE(board->Slots()[13]->tenant(), nullptr);
    EXPECT_EQ(board->Slots()[13]->lockedState(), LockedState::Locked);
    EXPECT_EQ(UserData::GetSlot("13")->elementTypeName, "MoneyBox");
    board->SpawnMoneyBox();
    EXPECT_TRUE(eng::Log::Contains("NO FREE SLOTS"));
}

TEST_F(MergeBuyTest, RewardedCoinsPayOnlyForAWatchedAdvert) {
    using AdResult = Quorvin::SDK::Ads::Enums::AdResult;
    struct Row {
        const char* name;
        std::optional<AdResult> result;  // none: no advert available
        bool paid;
    };
    for (const Row& row : {Row{"watched", AdResult::Finished, true}, Row{"failed", AdResult::Failed, false},
                           Row{"skipped", AdResult::Skipped, false}, Row{"unavailable", std::nullopt, false}}) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        auto net = std::make_shared<testing_support::FakeAdNetwork>("Standard");
        // The lambda shares ownership of the network and returns the same object, so readiness and
        // result set on net later reach the network the ads use.
        host->standardNetwork = [net](bool) { return net; };
        host->Initialize();
        Quorvin::SDK::AdManager::Instance()->Init(true);
        // Without a result the network is never marked ready, which is how the "unavailable" row
        // has no advert to show.
        if (row.result) {
            net->SetReady(Quorvin::SDK::Ads::Enums::AdType::Rewarded);
            net->autoResult = *row.result;
        }
        MergeManager* board = MakeBoard();
        MakeFlyEngine();
        UserData::SetTutorialState(Tutorial::DONE);
        UserData::SetCountBuy(4);
        board->SetState(State::IDLE);
        const double coins = data->CalcRvCoins(0, 0).Val();
        ASSERT_GT(coins, 0);
        board->GetCoinsWithRV();
        // The return value is ignored on purpose: a paid row stops as soon as coins arrive, while
        // an unpaid row runs all 480 frames, so a late payment would still be caught.
        StepUntil([] { return UserData::Coins().Val() > 0; }, 60 * 8);
        EXPECT_DOUBLE_EQ(UserData::Coins().Val(), row.paid ? coins : 0);
    }
}

}  // namespace
}  // namespace merge_tests

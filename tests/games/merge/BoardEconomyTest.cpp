// Buying and the level-up flow on the shipped board: the buy button, the saved records, the
// coins and the events; a level rise played through the level-up flow back to IDLE.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/merge/elements/MergableElement.h"
#include "games/merge/board/MergeManager.h"
#include "games/merge/board/MergeSlot.h"
#include "games/merge/board/MergeUIManager.h"
#include "games/merge/board/UILevelUpFlow.h"
#include "platform/engine/core/Log.h"
#include "progress/content/GameElementInfo.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "support/BoardHarness.h"

namespace {

using State = MergeManager::State;

class BoardEconomyTest : public testing_support::BoardHarness {
protected:
    void SetUp() override {
        BoardHarness::SetUp();
        eng::Log::SetLevel(eng::LogLevel::Info);
    }
    /// The parameters of every analytics event of that name sent so far, as the funnel logs them.
    static std::vector<std::string> Sent(const std::string& name) {
        const std::string prefix = "Sent an Analytics Event: " + name + " - ";
        std::vector<std::string> out;
        for (const auto& entry : eng::Log::Captured())
            if (entry.message.rfind(prefix, 0) == 0) out.push_back(entry.message.substr(prefix.size()));
        return out;
    }
};

TEST_F(BoardEconomyTest, ThreeClicksOnTheBuyButtonBuyThreeElements) {
    seed.onboarded = true;
    seed.coins = 1000;
    ASSERT_TRUE(StartBoard());
    MergeData* data = MergeData::Instance();
    ASSERT_NE(data, nullptr);
    // Buy.Count starts at 0 after onboarding: the price list is read from its start.
    std::vector<double> prices;
    for (int i = 0; i < 3; ++i) {
        prices.push_back(data->GetSpawnPrice().Val());
        ASSERT_TRUE(Click("SpawnButton"));
        Frames(2);
    }
    // Each record is saved at its click; the element lands in its slot when its flight ends.
    ASSERT_TRUE(FramesUntil([] {
        int landed = 0;
        for (int i = 0; i < 14; ++i)
            if (auto r = Record(i); r && r->elementLevel >= 0 && Slot(i)->tenant()) ++landed;
        return landed == 3;
    }));
    const auto sent = Sent("ItemBuy");
    ASSERT_EQ(sent.size(), 3u);
    double coins = 1000;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sent[i].rfind("outcome: success", 0), 0u) << sent[i];
        EXPECT_NE(sent[i].find("coins_before: " + std::to_string(static_cast<int>(coins))), std::string::npos)
            << sent[i];
        coins -= prices[i];
    }
    EXPECT_DOUBLE_EQ(UserData::Coins().Val(), coins);
    EXPECT_EQ(UserData::CountBuy(), 3);
    for (int i = 0; i < 14; ++i) {
        auto r = Record(i);
        if (!r || r->elementLevel < 0) continue;
        SCOPED_TRACE(i);
        GameElementType kind = GameElementType::Egg;
        ASSERT_TRUE(TryParseGameElementType(r->elementTypeName, kind));
        EXPECT_EQ(r->elementLevel, data->GetSpawnLevel(kind));
        EXPECT_EQ(r->locked, LockedState::Unlocked);
        ASSERT_NE(Slot(i)->tenant(), nullptr);
    }
}

TEST_F(BoardEconomyTest, ABoardWithEveryUnlockedSlotFullSendsNoEmptySlots) {
    seed.onboarded = true;
    seed.coins = 1000;
    for (int i = 0; i < 9; ++i) seed.slots.push_back({i, GameElementType::Creature, 0});
    ASSERT_TRUE(StartBoard());
    ASSERT_TRUE(Click("SpawnButton"));
    Frames(2);
    const auto sent = Sent("ItemBuy");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].rfind("outcome: noemptyslots", 0), 0u) << sent[0];
    EXPECT_DOUBLE_EQ(UserData::Coins().Val(), 1000);
}

TEST_F(BoardEconomyTest, ALevelRisePlaysTheLevelUpFlowAndEndsInIdle) {
    seed.onboarded = true;
    seed.slots = {{0, GameElementType::Creature, 1}};
    ASSERT_TRUE(StartBoard());
    MergeManager* board = Board();
    UserData::SetCurrentLevel(GameElementType::Creature, 0);
    UILevelUpFlow* flow = MergeUIManager::UILevelUp();
    ASSERT_NE(flow, nullptr);
    // The end of a merge whose result passed the player's level.
    board->SetState(State::LEVEL_UP);
    EXPECT_TRUE(board->TryIncreaseLevel(GameElementType::Creature, Slot(0)));
    EXPECT_TRUE(flow->IsOpen());
    EXPECT_EQ(UserData::GetCurrentLevel(GameElementType::Creature), 1);
    EXPECT_EQ(Sent("UnlockItem").size(), 1u);
    EXPECT_EQ(Sent("CreateDone").size(), 1u);
    EXPECT_EQ(board->GetState(), State::LEVEL_UP);
    ASSERT_TRUE(FramesUntil([&] { return !flow->IsOpen(); }, 60 * 10));
    EXPECT_EQ(board->GetState(), State::IDLE);
    EXPECT_TRUE(UserData::NewCreature());
}

}  // namespace

// The pet-jump manager in the shipped scene, opened from the board: round choice and the remote
// difficulty factor, the scene setting, the back key, the counters and events of a won round and
// what becomes of the money boxes caught in a visit.
#include <cmath>
#include <limits>

#include "content/templates/shell/FingerPanelTemplate.h"
#include "games/petjump/ui/EndOfRegularLevel.h"
#include "games/petjump/popups/GameQuitPopup.h"
#include "games/petjump/popups/GameTryAgainPopup.h"
#include "games/petjump/ui/JumpPointCounter.h"
#include "games/petjump/levels/PetjumpLevelSet.h"
#include "games/petjump/ui/PetjumpProgressPanel.h"
#include "games/petjump/levels/PetjumpRoundData.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Label.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/ui/FingerPanel.h"
#include "shell/ui/ModalPanel.h"
#include "tests/games/petjump/PetjumpFixture.h"

namespace petjump_tests {
namespace {

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

// Most tests start the app, open a round from the board and then call the manager, the game or a
// popup directly in place of playing the round out. What follows is read from the stored user
// data, the events kept by the fake analytics, and the state of popups and scene objects. Stored
// data and events last from one table row to the next, so rows set their own start values or
// compare differences, and clear the events before the call under test. Rows that leave the game
// must be back on the uncovered board before the next round is opened.
class PetjumpManagerTest : public PetjumpFixture {
protected:
    void SetUp() override {
        PetjumpFixture::SetUp();
        // A fixed seed makes the random parts of a round come out alike in every run.
        eng::Random::InitState(3);
    }
    // Replaces the remote values and initializes the helper again, so that a test can change them
    // between rows while the app is running.
    void Remote(std::map<std::string, std::string> values) {
        remoteConfig->SetActiveValues(std::move(values));
        Quorvin::SDK::FirebaseHelper::Instance().Initialize();
    }
    /// The events of that name sent since the last ClearEvents.
    std::vector<eng::FakeAnalytics::Event> Sent(const std::string& name) const {
        std::vector<eng::FakeAnalytics::Event> out;
        for (const auto& e : analytics->Events())
            if (e.name == name) out.push_back(e);
        return out;
    }
    // Returns null when the event has no such parameter, which some tests expect. Names must match
    // in full, blanks included. The pointer leads into the given event and is good only as long as
    // that event lives.
    static const eng::AnalyticsValue* Param(const eng::FakeAnalytics::Event& e, const std::string& name) {
        for (const auto& p : e.parameters)
            if (p.name == name) return &p.value;
        return nullptr;
    }
    /// The default economy tables (the test root has none).
    static void AddMergeData() {
        // The tables are assigned before Init, and LateInit comes last.
        auto* data = eng::SceneObject::Create("MergeData")->AddComponent<MergeData>();
        data->dataInstance = std::make_shared<MergeDataSO>();
        data->Init();
        data->LateInit();
    }
    // The screen name alone is not enough: the transition panel must also be gone before the next
    // round is opened.
    static bool OnBoard() { return AppManager::CurrentScreen() == "Merge" && Uncovered(); }
};

// The number of plays is the index until the series runs out, then the last index stays: with
// three rounds, 2 plays give 2, and 3 or 40 plays give 2 as well. This needs no running app.
TEST_F(PetjumpManagerTest, RoundIndexRepeatsTheLastRoundOfTheSeries) {
    PetjumpLevelSet set;
    auto series = std::make_shared<PetJumpSeriesLevels>();
    for (int i = 0; i < 3; ++i) series->levels.push_back(std::make_shared<PetjumpRoundData>());
    set.serieses.push_back(series);
    struct Row {
        int countPlay, index;
    };
    for (const Row row : {Row{0, 0}, Row{2, 2}, Row{3, 2}, Row{40, 2}}) {
        SCOPED_TRACE(row.countPlay);
        EXPECT_EQ(PetjumpGameManager::GetIndexOfLevel(set, 0, row.countPlay), row.index);
    }
}

TEST_F(PetjumpManagerTest, DifficultyFactorByTierSkipsWhatIsNoNumber) {
    ASSERT_TRUE(StartApp());
    struct Row {
        const char* text;
        int tier;
        float factor;
    };
    // Entries that are no finite number are dropped before the tier picks one: "0.5, x ,3" becomes
    // 0.5 and 3, so tier 1 gets 3, and "NaN,2" gives 2 for tier 0. A tier past the end takes the
    // last entry, so tier 5 of "1,1.2,1.5" gets 1.5. An empty list, or a picked entry of 0 or
    // less, gives 1.
    const Row rows[] = {
        {"1", 3, 1},           {"1,1.2,1.5", 0, 1},   {"1,1.2,1.5", 1, 1.2f}, {"1,1.2,1.5", 5, 1.5f},
        {"2", 0, 2},           {"abc", 0, 1},         {"", 2, 1},             {"0", 0, 1},
        {"-1,2", 0, 1},        {"NaN,2", 0, 2},       {"1,Infinity", 1, 1},   {"0.5, x ,3", 1, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("'") + row.text + "' tier " + std::to_string(row.tier));
        Remote({{"PetJumpDifficultyFactor", row.text}});
        EXPECT_FLOAT_EQ(PetjumpGameManager::GetDifficultyFactor(row.tier), row.factor);
    }
}

// The factor is applied to a copy of the round. Speed grows without a limit here, while the
// probability stops at 1: 0.3 becomes 0.6, but 0.7 would become 1 and not 1.4.
TEST_F(PetjumpManagerTest, FactorScalesTheRoundsCopyOnlyAndCapsTheProbability) {
    ASSERT_TRUE(StartApp());
    Remote({{"PetJumpDifficultyFactor", "2"}});
    ASSERT_TRUE(OpenRound());
    const auto& source = Manager()->levelSet->serieses[0]->levels.back();
    const float speed = source->speed;
    const float prob = source->obstacleProb;
    // The second pass is the point of the loop: had the first scaled the asset itself, the speed
    // would now be four times the authored one instead of twice.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        Manager()->SetNextRound(0, 99);  // past the end: the last round
        const auto& round = Manager()->CurrentRound();
        EXPECT_NE(round.get(), source.get());
        EXPECT_FLOAT_EQ(round->speed, speed * 2);
        EXPECT_FLOAT_EQ(round->obstacleProb, std::min(prob * 2, 1.0f));
        EXPECT_EQ(round->RoundType, "series01");
        EXPECT_EQ(source->speed, speed);  // the asset keeps its numbers: no compounding
        EXPECT_EQ(source->obstacleProb, prob);
    }
}

TEST_F(PetjumpManagerTest, BonusVisitPastTheLastBonusRoundPlaysTheLastOne) {
    ASSERT_TRUE(StartApp());
    // Stored before the round is opened, because the play count picks the round on opening. 50 is
    // far beyond the bonus rounds there are.
    UserData::SetTimesPlayed("bonus", 50);
    ASSERT_TRUE(OpenRound(true));
    const auto rounds = Manager()->bonusLevels->GetAllRounds().ToList();
    // Compares pointers: a bonus visit plays the round object of the set itself, unlike a regular
    // visit, which plays a scaled copy.
    EXPECT_EQ(Manager()->CurrentRound(), rounds.back());
    EXPECT_EQ(Manager()->CurrentRound()->RoundType, "bonus");
    EXPECT_EQ(Manager()->CurrentRound()->seriesRef.lock(), Manager()->bonusLevels->serieses.back());
}

TEST_F(PetjumpManagerTest, SceneSettingLoadsOncePerTypeAndAMissingOneIsReportedEachRound) {
    ASSERT_TRUE(StartApp());
    ASSERT_TRUE(OpenRound());
    // A level set with a seventh series, for which no setting exists.
    auto set = std::make_shared<PetjumpLevelSet>(*Manager()->levelSet);
    while (set->serieses.size() < 7) set->serieses.push_back(set->serieses.front());
    Manager()->levelSet = set;
    eng::Transform* root = Manager()->GetTransform();
    // Looks the walls up afresh on each call, since a newly loaded setting would bring another
    // object.
    auto walls = [root] { return GameUtils::DeepChild(root, "Walls"); };
    eng::Transform* first = walls();
    ASSERT_NE(first, nullptr);
    analytics->ClearEvents();
    Manager()->SetNextRound(0, 0);  // series01 again: nothing is loaded
    Step(1);
    // The same object, not merely one of the same name, shows that the setting was kept and not
    // loaded again.
    EXPECT_EQ(walls(), first);
    EXPECT_TRUE(Sent("MissingResource").empty());
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        Manager()->SetNextRound(6, 0);
        Step(1);
        const auto missing = Sent("MissingResource");
        // The count goes 1, then 2: a failed load is not remembered as done, so asking again for
        // the same type reports again.
        ASSERT_EQ(static_cast<int>(missing.size()), round);
        EXPECT_EQ(std::get<std::string>(*Param(missing.back(), "Series")), "series07");
        EXPECT_EQ(std::get<std::string>(*Param(missing.back(), "Type")), "GamePlay");
        // A missing setting must not leave the scene bare: there are still walls after the failed
        // load.
        EXPECT_NE(walls(), nullptr);
    }
}

TEST_F(PetjumpManagerTest, BackKeyPausesOnlyWhileThePauseButtonShows) {
    ASSERT_TRUE(StartApp());
    ASSERT_TRUE(OpenRound());
    GameQuitPopup* popup = CommonUIManager::Popup<GameQuitPopup>(CommonUIManager::kGameQuitPopup);
    ASSERT_NE(popup, nullptr);
    // Declared before the table because the first row's lambda fills it by reference; the loop
    // then closes that panel.
    eng::SceneObject* panel = nullptr;
    struct Row {
        const char* name;
        std::function<void()> arrange;
        bool opens;
    };
    // In the falling row the try-again popup is switched off again, so the fall itself must block
    // the key and not an open popup. The row that opens the quit popup stands last, because
    // nothing closes the popup afterwards.
    const Row rows[] = {
        {"a modal panel open", [&panel] { panel = eng::SceneObject::Create("TestPanel"); panel->AddComponent<ModalPanel>(); }, false},
        {"round won", [] { Manager()->SetState(PetjumpGameManager::State::LOAD); }, false},
        {"pet falling", [] { Game()->AfterFall(); CommonUIManager::Popup<GameTryAgainPopup>(CommonUIManager::kGameTryAgainPopup)->Owner()->SetActive(false); }, false},
        {"in play", [] {}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Undoes what the row before left behind, a won state or a fall, so that only the row's
        // own arrangement can block the key.
        Game()->StartRound(Manager()->CurrentRound());
        Manager()->SetState(PetjumpGameManager::State::PLAY_ROUND);
        row.arrange();
        Manager()->OnAndroidBackButton();
        EXPECT_EQ(popup->Owner()->ActiveSelf(), row.opens);
        // Opening the popup and halting the bars go together; a refused key must do neither.
        EXPECT_EQ(Game()->BarsPaused(), row.opens);
        if (panel) panel->SetActive(false);
        panel = nullptr;
    }
}

// The finger lies on an overlay canvas while the pet is drawn in the scene, so the finger needs a
// camera to convert the pet's position. It is created before the round opens, because the opening
// sets that camera.
TEST_F(PetjumpManagerTest, UntilTheFirstJumpTheFingerPointsAtThePetThroughTheUICamera) {
    ASSERT_TRUE(StartApp());
    eng::SceneObject* canvas = eng::CreateCanvas("FingerCanvas", eng::RenderMode::ScreenSpaceOverlay, nullptr);
    auto* finger = eng::Instantiate(content::kFingerPanelTemplate, canvas->GetTransform())->GetComponent<FingerPanel>();
    ASSERT_NE(finger, nullptr);
    ASSERT_EQ(FingerPanel::Instance(), finger);
    ASSERT_FALSE(UserData::GetTutorialDone("Petjump"));
    ASSERT_TRUE(OpenRound());
    ASSERT_NE(Manager()->UiCam(), nullptr);
    EXPECT_EQ(finger->ConvertCam(), Manager()->UiCam());
    // The hint does not have to be there in the first frame of play; it gets up to 120 frames to
    // appear.
    ASSERT_TRUE(StepUntil([finger] { return finger->IsActive(false); }, 120));
    eng::Transform* pet = Manager()->PlayerCreature()->GetTransform();
    ASSERT_NE(finger->pointTo(), nullptr);
    // The target may be the pet or a direct child of it, so a marker object on the pet is accepted
    // too.
    EXPECT_TRUE(finger->pointTo() == pet || finger->pointTo()->Parent() == pet);

    // Once the tutorial is done the hint stays away and the camera is not touched.
    finger->Hide();
    // Cleared by hand, so that a camera set by the next call would show.
    finger->SetConvertCam(nullptr);
    UserData::SetTutorialDone("Petjump");
    Manager()->SetTutorial();
    EXPECT_EQ(finger->ConvertCam(), nullptr);
    // Waits before the check, as a hint that comes with a delay would be missed at once after the
    // call.
    Step(90);
    EXPECT_FALSE(finger->IsActive(true));
}

TEST_F(PetjumpManagerTest, WinsCountByKindAndTheEndPanelShowsThePointsFromBefore) {
    ASSERT_TRUE(StartApp());
    Remote({{"JumpPointsActive", "1"}});
    struct Row {
        const char* name;
        bool bonus;
        int tierGames, jumpPoints, games, typeCount;
        const char* typeKey;
    };
    // A regular win raises all four counters by 1, its type count under "series01". A bonus win
    // leaves the tier's games and the jump points alone and adds only to the total and to "bonus".
    const Row rows[] = {{"regular", false, 1, 1, 1, 1, "series01"}, {"bonus", true, 0, 0, 1, 1, "bonus"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(StepUntil(OnBoard, 900));
        UserData::SetJumpPoints(3);
        // The counters carry over from the first row to the second, so the values before the win
        // are kept and only differences are compared.
        const int tierGames = UserData::CurrentTierGamesPlayed();
        const int games = UserData::TotalGamesWon();
        const int typeCount = UserData::GetTimesPlayed(row.typeKey);
        ASSERT_TRUE(OpenRound(row.bonus));
        // Cleared after the opening, so that only events of the win are counted.
        analytics->ClearEvents();
        Manager()->RoundEnded(true);
        EXPECT_EQ(Manager()->GetState(), PetjumpGameManager::State::SHOW_WIN);
        EXPECT_EQ(UserData::CurrentTierGamesPlayed() - tierGames, row.tierGames);
        EXPECT_EQ(UserData::JumpPoints() - 3, row.jumpPoints);
        EXPECT_EQ(UserData::TotalGamesWon() - games, row.games);
        EXPECT_EQ(UserData::GetTimesPlayed(row.typeKey) - typeCount, row.typeCount);

        const auto ended = Sent("PetjumpRoundEnded");
        ASSERT_EQ(ended.size(), 1u);
        // The name is sent with a leading blank. Both lookups together pin that exact spelling,
        // since Param does not trim.
        ASSERT_NE(Param(ended[0], " IsWin"), nullptr);
        EXPECT_EQ(Param(ended[0], "IsWin"), nullptr);
        EXPECT_EQ(Param(ended[0], "CoinsCollected") != nullptr, row.bonus);
        EXPECT_NE(Param(ended[0], "TierName"), nullptr);
        EXPECT_EQ(Sent("QuestLevelDone").size(), 1u);

        if (!row.bonus) {
            eng::Transform* counter = GameUtils::DeepChild(eng::SceneObject::Find("EndOfLevelUI")->GetTransform(), "RunCounter");
            ASSERT_NE(counter, nullptr);
            EXPECT_TRUE(counter->Owner()->ActiveInHierarchy());
            // The stored points are already 4 at this moment, but the panel starts from the 3 held
            // before the win.
            EXPECT_EQ(GameUtils::DeepChild<eng::Label>(counter, "RunCountText")->Text(), "3");
        }
        // Leaves the game, so that the wait for the board at the top of the loop can succeed for
        // the next row.
        FlowManager::BackHome(false);
    }
}

// Two tiers are in play: the manager's own, 0, by which the round is played, and the stored one,
// 1. The quit event must carry the stored one.
TEST_F(PetjumpManagerTest, TierInEventsIsTheStoredTierWhenTheRoundIsPlayedBelowIt) {
    ASSERT_TRUE(StartApp());
    AddMergeData();
    UserData::SetCurrentTier(1);  // the highest creature is still below the tier's first
    ASSERT_TRUE(OpenRound());
    EXPECT_EQ(Manager()->CurrentTier(), 0);
    analytics->ClearEvents();
    Manager()->UserQuit();
    const auto quit = Sent("PetjumpQuit");
    ASSERT_EQ(quit.size(), 1u);
    EXPECT_EQ(std::get<int64_t>(*Param(quit[0], "Tier")), 1);
}

TEST_F(PetjumpManagerTest, CaughtBoxesKeptOrDroppedByHowTheVisitEnds) {
    ASSERT_TRUE(StartApp());
    struct Row {
        const char* name;
        std::function<void()> end;
        int pending;  // the visit began with 2 from an earlier visit, and caught 1
    };
    // A win, or giving up after a fall, keeps the caught box: 2 + 1 = 3. Retrying after the fall
    // or quitting from the pause popup drops it and goes back to the 2 from before the visit.
    const Row rows[] = {
        {"won", [] { Manager()->RoundEnded(true); }, 3},
        {"quit from the try-again popup", [] {
             Game()->AfterFall();
             CommonUIManager::Popup<GameTryAgainPopup>(CommonUIManager::kGameTryAgainPopup)->Hide();
         }, 3},
        {"retried after a fall", [] {
             Game()->AfterFall();
             CommonUIManager::Popup<GameTryAgainPopup>(CommonUIManager::kGameTryAgainPopup)->OnConfirm();
         }, 2},
        {"quit from the pause popup", [] {
             PetjumpProgressPanel::Instance()->OnPressPause();
             CommonUIManager::Popup<GameQuitPopup>(CommonUIManager::kGameQuitPopup)->OnConfirm();
         }, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(StepUntil(OnBoard, 900));
        UserData::SetPendingBoxes(2);
        ASSERT_TRUE(OpenRound());
        // Opening a round must not spend or reset the boxes still waiting from earlier.
        EXPECT_EQ(UserData::PendingBoxes(), 2);
        Manager()->CatchBarBoxes(1);
        // A caught box is added to the stored number at once, so dropping it later means taking it
        // back, not just leaving it unsaved.
        EXPECT_EQ(UserData::PendingBoxes(), 3);
        row.end();
        Step(30);
        EXPECT_EQ(UserData::PendingBoxes(), row.pending);
        // Some endings lead home by themselves and others, such as a retry, stay in the game;
        // going home is asked for only when the board is not yet reached.
        if (Manager()->GetState() != PetjumpGameManager::State::OFF || !OnBoard()) FlowManager::BackHome(false);
    }
}

}  // namespace
}  // namespace petjump_tests

// The round build and the play loop of the shipped pet-jump scene, on rounds made for each case:
// the obstacle draw in float32, the money-box draws, the bars' placement, the tap's refusals,
// the bonus coins' view window and their payout.
#include <algorithm>
#include <map>
#include <memory>

#include "games/petjump/levels/PetJumpSeriesLevels.h"
#include "games/petjump/round/PetjumpBar.h"
#include "games/petjump/round/PetjumpGame.h"
#include "games/petjump/scene/PetjumpGameManager.h"
#include "games/petjump/round/PetjumpPlayer.h"
#include "games/petjump/levels/PetjumpRoundData.h"
#include "platform/anim/Animator.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/random/Random.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/physics/planar/BoxCollider2D.h"
#include "progress/content/GameElementType.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "shell/ui/ModalPanel.h"
#include "tests/games/petjump/PetjumpFixture.h"

namespace petjump_tests {
namespace {

using Kind = PetjumpObstacleType;

// Runs the opened pet-jump scene on small hand-made rounds and compares what gets built, accepted
// and paid with values worked out by hand. A case makes a round with Round(), lets the game build
// it through StartRound, then reads the bars or drives play with taps and whole frames. The pet's
// state is often set by hand, because an accepted tap puts the pet in the air and the next tap
// would be refused. Each round shares the case's series object, so series settings have to be in
// place before the round is started.
class PetjumpPlayLoopTest : public PetjumpFixture {
protected:
    // The generator is seeded before the app starts, so draws made while the scene opens are the
    // same in every run. A failed assertion here keeps the test body from running, so the cases
    // can count on an open round and a manager. The series object is new for each case, and
    // settings changed in one do not reach the next.
    void SetUp() override {
        PetjumpFixture::SetUp();
        eng::Random::InitState(5);
        ASSERT_TRUE(StartApp());
        ASSERT_TRUE(OpenRound());
        series = std::make_shared<PetJumpSeriesLevels>();
    }

    /// A regular round of the first series with the manager's obstacle templates.
    std::shared_ptr<PetjumpRoundData> Round(int bars, float prob, Kind kinds, std::string type = "series01") {
        auto round = std::make_shared<PetjumpRoundData>(bars, 0.5f, 0, 1, 0, prob, kinds, std::move(type), series);
        PetjumpGameManager* manager = Manager();
        // Read from the round, not from the parameter, which was moved from in the constructor
        // call above.
        const bool bonus = round->RoundType == "bonus";
        // The lookup outlives this helper, so the manager pointer and the bonus flag are captured
        // by value. A bonus round takes its obstacle templates from the manager's bonus set, any
        // other type from the series set.
        round->FuncGetObstacleResourceForRound = [manager, bonus](Kind kind, std::shared_ptr<eng::Template>& bar) {
            return bonus ? manager->GetObstacleForBonus(kind, bar) : manager->GetObstacleForSeries(kind, bar);
        };
        return round;
    }
    // Counts the bars of the current round by obstacle kind. The map's operator[] starts a new
    // kind at 0, so a kind with no bar has no entry at all; the comparison with the expected maps
    // relies on that.
    std::map<Kind, int> KindsBuilt() const {
        std::map<Kind, int> out;
        for (const auto& ref : Game()->GameBars()) ++out[ref->obstacleType];
        return out;
    }

    std::shared_ptr<PetJumpSeriesLevels> series;
};

// The number of obstacles is the ceiling of probability times bar count, limited to the middle
// bars, since the first and last stay plain. The product of 0.1f and 30 lies slightly above 3:
// float32 rounds it to exactly 3, while double keeps the excess and the ceiling becomes 4. With 1
// x 6 the ceiling is 6, but only 4 middle bars can take one.
TEST_F(PetjumpPlayLoopTest, ObstacleCountIsTheFloat32CeilingSpreadOverTheKindsInFlagOrder) {
    struct Row {
        const char* name;
        int bars;
        float prob;
        Kind kinds;
        std::map<Kind, int> middle;  // obstacle bars by kind
    };
    // In the two-kind row Canon is written first, yet Fence is expected twice: the order comes
    // from the flag values, not from the order in the expression. Three obstacles over two kinds
    // then go Fence, Canon, Fence.
    const Row rows[] = {
        {"0.1 x 30 is 3 in float32 (4 in double)", 30, 0.1f, Kind::Fence, {{Kind::Fence, 3}}},
        {"0.3 x 10 is 3 in float32", 10, 0.3f, Kind::Fence, {{Kind::Fence, 3}}},
        {"0.5 x 6 gives 3 of 4 middle bars", 6, 0.5f, Kind::Swing, {{Kind::Swing, 3}}},
        {"1 x 6 fills all 4 middle bars", 6, 1.0f, Kind::Swing, {{Kind::Swing, 4}}},
        {"two kinds, n 3: A, B, A", 6, 0.5f, Kind::Canon | Kind::Fence, {{Kind::Fence, 2}, {Kind::Canon, 1}}},
        {"probability 0: all plain", 8, 0.0f, Kind::Fence, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Game()->StartRound(Round(row.bars, row.prob, row.kinds));
        const auto& bars = Game()->GameBars();
        ASSERT_EQ(static_cast<int>(bars.size()), row.bars);
        EXPECT_EQ(bars.front()->obstacleType, Kind::None);
        EXPECT_EQ(bars.back()->obstacleType, Kind::None);
        std::map<Kind, int> built = KindsBuilt();
        // Plain bars are taken out of the map before the comparison, because the rows list
        // obstacles only. The lookup would add a zero entry if there were no plain bar, and the
        // erase removes that one too.
        int plain = built[Kind::None];
        built.erase(Kind::None);
        EXPECT_EQ(built, row.middle);
        int obstacles = 0;
        for (const auto& [kind, count] : row.middle) obstacles += count;
        // The plain count includes the two end bars. For 30 bars with 3 obstacles it is 27; for 6
        // bars with all 4 middle bars taken it is 2.
        EXPECT_EQ(plain, row.bars - obstacles);
    }
}

// Counts random draws as well as boxes, so it shows in which order the build decides. With a
// maximum of 0 and a chance of 1 no draw is made, so the maximum is tested before the chance. With
// a maximum of 2 and a chance of 1, two bars cost a decision and an offset each, 4 draws, and the
// other two middle bars cost none.
TEST_F(PetjumpPlayLoopTest, MoneyBoxesDrawOnlyBelowTheSeriesMaximum) {
    struct Row {
        const char* name;
        int boxMax;
        float boxProb;
        int boxes;
        int boxDraws;  // draws beyond a build without boxes
    };
    // Six bars, four of them middle bars; no obstacle, no variance.
    const Row rows[] = {
        {"boxMax 0 draws nothing", 0, 1.0f, 0, 0},
        {"chance 0 draws once per middle bar", 5, 0.0f, 0, 4},
        {"the cap of 2 stops the draws (decision and offset per box)", 2, 1.0f, 2, 4},
    };
    // Builds one round with the given box settings and returns how many draws the build took. The
    // same seed goes in before each build, so the box settings are all that differs between two
    // results. The count is read after seeding, which leaves the seeding itself out of the
    // difference.
    auto drawsOfBuild = [this](int boxMax, float boxProb) {
        series->boxMax = boxMax;
        series->boxProb = boxProb;
        eng::Random::InitState(21);
        const uint64_t before = eng::Random::DrawCount();
        Game()->StartRound(Round(6, 0, Kind::None));
        return static_cast<int>(eng::Random::DrawCount() - before);
    };
    // Draws of the same round with boxes switched off. Subtracting them leaves the draws made for
    // boxes, whatever else the build draws.
    const int baseline = drawsOfBuild(0, 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int draws = drawsOfBuild(row.boxMax, row.boxProb);
        EXPECT_EQ(static_cast<int>(Game()->BarBoxes().size()), row.boxes);
        EXPECT_EQ(draws - baseline, row.boxDraws);
        const auto& bars = Game()->GameBars();
        EXPECT_EQ(bars.front()->Box(), nullptr);
        EXPECT_EQ(bars.back()->Box(), nullptr);
    }
}

// Probability 1 turns the four middle bars into ChangingSpeed bars and leaves the two ends plain,
// so one round covers both rules: the middle bars keep the round's speed and range exactly in
// spite of the variances, and the last bar's range is held to 1 at most although the round asks
// for 1.4.
TEST_F(PetjumpPlayLoopTest, BarsStackAlternateAppearInStepsAndKeepTheirRangeRules) {
    auto round = Round(6, 1.0f, Kind::ChangingSpeed);
    round->range = 1.4f;
    round->speedVariance = 0.3f;
    round->rangeVariance = 0.2f;
    Game()->StartRound(round);
    const auto& bars = Game()->GameBars();
    ASSERT_EQ(bars.size(), 6u);
    // One bar height below the first bar, so bar i belongs at startY plus i + 1 heights. The first
    // bar meets this by construction; the check is about the spacing of the others.
    const float startY = bars[0]->GetTransform()->LocalPosition().y - Game()->BarHeight();
    for (size_t i = 0; i < bars.size(); ++i) {
        SCOPED_TRACE("bar " + std::to_string(i));
        PetjumpBar* bar = bars[i].Get();
        EXPECT_NEAR(bar->GetTransform()->LocalPosition().y, startY + Game()->BarHeight() * static_cast<float>(i + 1), 1e-4f);
        EXPECT_EQ(bar->Direction(), i % 2 == 0 ? -1.0f : 1.0f);  // the first slides left
        // The timers start below zero by 0.2 s more for each bar: -0.2 for the first and -1.2 for
        // the sixth. This is what makes the bars appear one after another.
        EXPECT_NEAR(bar->Timer(), -0.2f * static_cast<float>(i + 1), 1e-5f);
        if (bar->obstacleType == Kind::ChangingSpeed) {  // no variance
            EXPECT_EQ(bar->Speed(), round->speed);
            EXPECT_EQ(bar->Range(), round->range);
        }
        const std::string prefix = "Bar" + std::to_string(i) + "_" + ToString(bar->obstacleType) + "_";
        // rfind with start position 0 can match only at the beginning, so this tests the prefix
        // and leaves the rest of the name open.
        EXPECT_EQ(bar->Owner()->Name().rfind(prefix, 0), 0u) << bar->Owner()->Name();
    }
    EXPECT_LE(bars.back()->Range(), 1.0f);

    auto bonus = Round(6, 0, Kind::None, "bonus");
    bonus->rangeVariance = 0.3f;
    Game()->StartRound(bonus);
    EXPECT_EQ(Game()->GameBars()[4]->Range(), 1.0f);  // the second-last of a bonus round
}

// An accepted tap moves the current bar index from 0 to 1 at once, before the pet has landed, and
// a refused one leaves it at 0. Checking the index next to the return value shows that a refusal
// has no side effect on the count.
TEST_F(PetjumpPlayLoopTest, TapIsRefusedOutsidePlayAndWhileThePetIsBusy) {
    struct Row {
        const char* name;
        std::function<void()> arrange;
        bool accepted;
    };
    PetjumpGameManager* manager = Manager();
    eng::SceneObject* panel = nullptr;
    const Row rows[] = {
        {"pet at the start", [] {}, true},
        {"pet standing on a bar", [] { Player()->SetState(PetjumpPlayer::State::BAR); }, true},
        {"manager still loading", [manager] { manager->SetState(PetjumpGameManager::State::LOAD); }, false},
        {"pet in the air", [] { Player()->SetState(PetjumpPlayer::State::JUMP); }, false},
        {"pet hit", [] { Player()->SetState(PetjumpPlayer::State::HIT); }, false},
        {"pet falling", [] { Player()->SetState(PetjumpPlayer::State::FALL); }, false},
        {"bars paused under the pause popup", [] { Game()->Pause(); }, false},
        {"a modal panel open", [&panel] { panel = eng::SceneObject::Create("TestPanel"); panel->AddComponent<ModalPanel>(); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Game()->StartRound(Round(4, 0, Kind::None));
        // Set again for each row, since the loading row leaves the manager in LOAD.
        manager->SetState(PetjumpGameManager::State::PLAY_ROUND);
        row.arrange();
        EXPECT_EQ(Game()->TryJump(), row.accepted);
        EXPECT_EQ(Game()->CurrentBarIndex(), row.accepted ? 1 : 0);
        // The open panel would refuse the taps after the loop as well, so it is switched off here.
        if (panel) panel->SetActive(false);
    }
    // Past the last bar.
    Game()->StartRound(Round(2, 0, Kind::None));
    // A round of two bars takes two taps. The pet is put back to START each time, so the third
    // refusal can only come from having no bar left.
    for (int i = 0; i < 2; ++i) {
        Player()->SetState(PetjumpPlayer::State::START);
        ASSERT_TRUE(Game()->TryJump());
    }
    Player()->SetState(PetjumpPlayer::State::START);
    EXPECT_FALSE(Game()->TryJump());
}

TEST_F(PetjumpPlayLoopTest, BonusCoinsFollowTheViewWindowOfTheNextBar) {
    // Ten bars: 14 coins over every bar in view at or above the next one, 8 over the
    // second-last, none over the last; bars more than two below the next one give theirs back.
    Game()->StartRound(Round(10, 0, Kind::None, "bonus"));
    const auto& bars = Game()->GameBars();
    ASSERT_EQ(bars.size(), 10u);
    // The expected coins of bar a when the next bar has index next. With next 0, bars 0 to 3 hold
    // 14 each. With next 5 the view is bars 3 to 8, where bar 8 holds 8 and bar 2 has given its
    // coins back. A bar already passed may keep its coins but is not filled anew, hence the
    // hadCoins condition.
    auto expected = [](int next, int a, bool hadCoins) {
        const bool inView = next - 2 <= a && a <= std::min(8, next + 3);
        if (!inView) return 0;
        if (a < next && !hadCoins) return 0;
        return a == 8 ? 8 : 14;
    };
    // What each bar held after the previous tap, needed for the bars already passed.
    std::vector<bool> had(10, false);
    for (int taps = 0; taps <= 7; ++taps) {
        SCOPED_TRACE("after " + std::to_string(taps) + " taps");
        if (taps > 0) {
            Player()->SetState(PetjumpPlayer::State::START);
            ASSERT_TRUE(Game()->TryJump());
        }
        for (int a = 0; a < 10; ++a) {
            const int want = expected(taps, a, had[static_cast<size_t>(a)]);
            EXPECT_EQ(Game()->CoinsOnBar(bars[static_cast<size_t>(a)].Get()), want) << "bar " << a;
            had[static_cast<size_t>(a)] = want > 0;
        }
    }
}

// The payout is the level's bonus times 1.2 for 120 coins, so the case first has to reach exactly
// 120 by a known path: 84 from three bars, then 36 at the second-last bar.
TEST_F(PetjumpPlayLoopTest, HundredTwentyCoinsPayOnePointTwoTimesTheBonusOfTheLevel) {
    // A pet as wide as the column picks up every coin whose collider the window switches on
    // (the next bar's and the one above): 28 a tap, as a bar emptied ahead is filled again when
    // it becomes the next. Three times 28, then, at the second-last bar, what the window left
    // switched on: 14 + 14 over the two bars below it and its own 8.
    Game()->StartRound(Round(10, 0, Kind::None, "bonus"));
    auto* collider = dynamic_cast<eng::BoxCollider2D*>(Player()->PlayerCollider());
    ASSERT_NE(collider, nullptr);
    collider->SetSize({20, 40});
    // A failed assertion leaves only this lambda, not the test; the index check further down stops
    // the case if a tap was refused.
    auto tap = [] {
        Player()->SetState(PetjumpPlayer::State::START);
        ASSERT_TRUE(Game()->TryJump());
    };
    Step(1);
    for (int i = 0; i < 2; ++i) {
        tap();
        Step(1);
    }
    EXPECT_EQ(Game()->GetCollectedBonusCoins(), 84);
    // With the pet's collider off, the six taps from bar index 2 to 8 collect nothing, and no
    // frame runs between them either. Switching it on again for a single frame adds 14 + 14 + 8 =
    // 36 to the 84.
    collider->SetEnabled(false);
    for (int i = 0; i < 6; ++i) tap();
    ASSERT_EQ(Game()->CurrentBarIndex(), 8);
    collider->SetEnabled(true);
    Step(1);
    ASSERT_EQ(Game()->GetCollectedBonusCoins(), 120);
    // The test root has no economy tables: the default ones.
    auto* data = eng::SceneObject::Create("MergeData")->AddComponent<MergeData>();
    // The tables are assigned before Init and LateInit run, and all of it comes before the payout
    // is asked for.
    data->dataInstance = std::make_shared<MergeDataSO>();
    data->Init();
    data->LateInit();
    const GameCurrencyType level =
        data->CalcBonusCoinsInLevel(UserData::CurrentTier(), data->GetSpawnLevel(GameElementType::Creature));
    // With a level bonus of 0 both sides of the last comparison would be 0 and it would prove
    // nothing.
    ASSERT_GT(level.Val(), 0);
    EXPECT_DOUBLE_EQ(Game()->GetCollectedCurrency().Val(), (level * 1.2).Val());
}

// A pause ends the staggered start: on resume the bars still waiting go straight to MOVE and skip
// their appear animation for good.
TEST_F(PetjumpPlayLoopTest, BarsPausedBeforeTheyAppearedMoveAtOnceOnResumeWithoutAppearingAndPausedAnimatorsStand) {
    Game()->StartRound(Round(6, 0, Kind::None));
    Step(18);  // 0.3 s: the first bar has appeared (after 0.2 s), the others not yet
    const auto& bars = Game()->GameBars();
    ASSERT_EQ(bars.front()->GetState(), PetjumpBar::State::MOVE);
    ASSERT_EQ(bars.back()->GetState(), PetjumpBar::State::WAIT);
    Game()->Pause();
    // The search includes inactive children, so animators on parts that are not shown yet have to
    // stand still as well.
    for (const auto& bar : bars)
        for (eng::Animator* a : bar->Owner()->GetComponentsInChildren<eng::Animator>(true)) EXPECT_EQ(a->Speed(), 0);
    // One paused second. Together with the 0.3 s before, it would carry the last bar past its 1.2
    // s delay if its timer ran on.
    Step(60);
    // True while the bar's animator is in its Appear state; a bar object without an animator
    // counts as not appearing.
    auto appearing = [](PetjumpBar* bar) {
        eng::Animator* a = bar->BarObject()->Owner()->GetComponent<eng::Animator>();
        return a && a->GetCurrentAnimatorStateInfo(0).name == "Appear";
    };
    PetjumpBar* last = bars.back().Get();
    const float x = last->BarObject()->LocalPosition().x;
    Game()->Resume();
    for (const auto& bar : bars) EXPECT_EQ(bar->GetState(), PetjumpBar::State::MOVE);
    Step(2);
    EXPECT_NE(last->BarObject()->LocalPosition().x, x) << "the bar moves at once";
    EXPECT_FALSE(appearing(last)) << "without its appear step";
    Step(120);  // past the last bar's delay: it never appears
    EXPECT_FALSE(appearing(last));
    for (const auto& bar : bars) EXPECT_EQ(bar->GetState(), PetjumpBar::State::MOVE);
}

// The pool is checked right after the scene opened: its objects hang under the game's own node and
// number exactly the pool size.
TEST_F(PetjumpPlayLoopTest, CoinPoolLivesUnderTheGameAndASecondTemplateOfAKindIsIgnored) {
    ASSERT_NE(Game()->CoinsRoot(), nullptr);
    EXPECT_EQ(Game()->CoinsRoot()->GetTransform()->Parent(), Game()->GetTransform());
    EXPECT_EQ(Game()->CoinsRoot()->GetTransform()->ChildCount(), PetjumpGame::kCoinPoolSize);

    eng::Log::SetCapture(true);
    eng::SceneObject* object = eng::SceneObject::Create("SecondGame");
    // The object stays inactive while the component gets its templates, so that its setup runs on
    // activation with the doubled list in place. Log capture has to be on before that, as the
    // message is written during activation.
    object->SetActive(false);
    auto* second = object->AddComponent<PetjumpGame>();
    second->barPrefabs = Game()->barPrefabs;
    second->barPrefabs.push_back(second->barPrefabs.front());
    object->SetActive(true);
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "a second bar template of kind None is ignored"));
    eng::Log::SetCapture(false);
}

}  // namespace
}  // namespace petjump_tests

// Pet-jump level data: the lazy round walk, the check of rounds with its mends, the coin
// reward, the copy, the JSON reader and the shipped level sets.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "games/petjump/levels/PetjumpLevelSet.h"
#include "games/petjump/levels/PetjumpLevelSetJson.h"
#include "platform/engine/core/Log.h"
#include "support/fakes/FakeRemoteConfig.h"
#include "platform/services/registry/Services.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "support/EngineFixture.h"

namespace {

using Kind = PetjumpObstacleType;

// The tests build level data in memory or parse it from JSON text, call one operation and compare
// fields, log output or error text; the last test loads the shipped sets instead. A level set owns
// its series and a series owns its rounds, while a round points back to its series through a weak
// reference, so a series must be kept alive by someone else. Obstacle kinds are bit flags that
// combine in one value, which is why they are compared, merged and split as sets.
class PetjumpLevelDataTest : public testing_support::EngineFixture {};

// Gives each round its own bar count, counting up from firstBars, so that a round can be
// recognised by that number: Series(3, 10) holds 10, 11 and 12.
std::shared_ptr<PetJumpSeriesLevels> Series(int rounds, int firstBars) {
    auto s = std::make_shared<PetJumpSeriesLevels>();
    for (int i = 0; i < rounds; ++i) {
        auto r = std::make_shared<PetjumpRoundData>();
        r->barCount = firstBars + i;
        s->levels.push_back(r);
    }
    return s;
}

TEST_F(PetjumpLevelDataTest, AllRoundsWalkSeriesInOrderLazilyAndStartOverEachTime) {
    PetjumpLevelSet set;
    // The empty series in the middle must be stepped over without ending the walk or yielding a
    // null round.
    set.serieses = {Series(3, 10), Series(0, 0), Series(2, 20)};
    auto all = set.GetAllRounds();
    std::vector<int> bars;
    for (const auto& r : all) bars.push_back(r->barCount);
    EXPECT_EQ(bars, (std::vector<int>{10, 11, 12, 20, 21}));
    // A second walk starts from the first series again; a walk only reads as far as asked.
    auto it = all.begin();
    EXPECT_EQ((*it)->barCount, 10);
    // Emptying the last series after the walk was made shows that rounds are read from the set
    // when asked for, not copied up front: the new walk finds only 10, 11 and 12, so 3 rounds.
    set.serieses[2]->levels.clear();
    EXPECT_EQ(all.ToList().size(), 3u);
}

// Validate mends only the bar count, raising anything below 2 to 2. A probability without kinds is
// reported but left as it is.
TEST_F(PetjumpLevelDataTest, ValidateReportsProbabilityWithoutKindsAndRaisesBarCounts) {
    struct Row {
        const char* name;
        float prob;
        Kind kinds;
        int bars;
        bool logsKinds;
        int barsAfter;
    };
    const Row rows[] = {
        {"no obstacles", 0, Kind::None, 6, false, 6},
        {"fence and spikes", 0.5f, Kind::Fence | Kind::Spikes, 6, false, 6},
        {"probability without kinds", 0.3f, Kind::None, 6, true, 6},
        {"one bar", 0, Kind::None, 1, false, 2},
        {"no bar", 0, Kind::None, 0, false, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The captured log outlasts a row; without clearing it, the message of one row would count
        // for the rows after it.
        eng::Log::ClearCapture();
        PetjumpRoundData round;
        round.obstacleProb = row.prob;
        round.obstacleTypes = row.kinds;
        round.barCount = row.bars;
        round.Validate();
        EXPECT_EQ(eng::Log::Contains(eng::LogLevel::Error, "Petjumnp round contains obstacleprob without obstacle types."),
                  row.logsKinds);
        EXPECT_EQ(round.barCount, row.barsAfter);
        // Checked in the reported row too: 0.3 stays 0.3 and is not set to 0.
        EXPECT_EQ(round.obstacleProb, row.prob);
    }
}

TEST_F(PetjumpLevelDataTest, CoinsOfARoundComeFromRemoteValues) {
    PetjumpRoundData round;
    // With no remote value set, the reward is the built-in 10.
    EXPECT_EQ(round.CalcCoins(), 10);
    auto remote = std::make_unique<eng::FakeRemoteConfig>();
    // The values are set before the move, since ownership of the fake then passes to the services
    // and the local pointer is empty.
    remote->SetActiveValues({{"PetjumpBaseCoinsAdd", "5"}});
    eng::Services::InstallRemoteConfig(std::move(remote));
    // The helper is initialized after the fake is installed, and the next call gives 5 in place of
    // 10.
    Quorvin::SDK::FirebaseHelper::Instance().Initialize();
    EXPECT_EQ(round.CalcCoins(), 5);
}

TEST_F(PetjumpLevelDataTest, CopyTakesTheNineFieldsOnly) {
    // The rounds hold this series only weakly, so the local pointer keeps it alive for the lock()
    // check below.
    auto series = std::make_shared<PetJumpSeriesLevels>();
    // The numbers all differ, so two fields swapped in the copy would show.
    PetjumpRoundData source(9, 7.5f, 0.5f, 0.8f, 0.1f, 0.3f, Kind::Canon, "series02", series);
    // These three fields get values other than their defaults; finding 0, 0 and an empty function
    // in the copy then proves they were left behind. They belong to one showing of a round, so a
    // field added to the class needs a decision on which group it joins.
    source.showIndex = 4;
    source.startTime = 3;
    source.FuncGetObstacleResourceForRound = [](Kind, std::shared_ptr<eng::Template>&) { return true; };
    PetjumpRoundData copy(source);
    EXPECT_EQ(copy.barCount, 9);
    EXPECT_EQ(copy.speed, 7.5f);
    EXPECT_EQ(copy.speedVariance, 0.5f);
    EXPECT_EQ(copy.range, 0.8f);
    EXPECT_EQ(copy.rangeVariance, 0.1f);
    EXPECT_EQ(copy.obstacleProb, 0.3f);
    EXPECT_EQ(copy.obstacleTypes, Kind::Canon);
    EXPECT_EQ(copy.RoundType, "series02");
    EXPECT_EQ(copy.seriesRef.lock(), series);
    EXPECT_EQ(copy.showIndex, 0);
    EXPECT_EQ(copy.startTime, 0);
    EXPECT_FALSE(copy.FuncGetObstacleResourceForRound);
}

TEST_F(PetjumpLevelDataTest, FlagsReadByNameOrNumberAndWrittenBack) {
    // The two rounds give the same kinds in two forms. 74 is 64 + 8 + 2, three bits, and must read
    // as the same value as the three names.
    const auto doc = nlohmann::json::parse(R"({
        "colorThemes": [{"bgTopColor": [1, 0, 0], "bgMidColor": [0, 1, 0, 0.5], "bgBottomColor": [0, 0, 1, 1]}],
        "serieses": [{"id": "Series 1", "boxProb": 0.3, "boxMax": 2, "slot": {"id": "SlotStructure01"},
                      "levels": [{"barCount": 30, "obstacleProb": 0.1, "obstacleTypes": ["Fence", "Canon", "Spikes"]},
                                 {"speed": 6.5, "obstacleTypes": 74}]}]})");
    std::string error;
    auto set = PetjumpLevelSetJson::Read(doc, "test", error);
    ASSERT_NE(set, nullptr) << error;
    ASSERT_EQ(set->serieses.size(), 1u);
    const auto& levels = set->serieses[0]->levels;
    EXPECT_EQ(levels[0]->obstacleTypes, Kind::Fence | Kind::Canon | Kind::Spikes);
    EXPECT_EQ(levels[1]->obstacleTypes, levels[0]->obstacleTypes);
    // Splitting the combined value gives the single kinds back in a fixed order, here the same as
    // in the list above.
    EXPECT_EQ(ObstacleKinds(levels[0]->obstacleTypes), (std::vector<Kind>{Kind::Fence, Kind::Canon, Kind::Spikes}));
    EXPECT_EQ(levels[0]->obstacleProb, 0.1f);  // narrowed to float32 as authored
    EXPECT_EQ(levels[1]->barCount, 6);         // defaults where left out
    // The JSON has no entry for this link; the reader sets it while building the series.
    EXPECT_EQ(levels[0]->seriesRef.lock(), set->serieses[0]);
    EXPECT_EQ(set->colorThemes[0].bgMidColor.a, 0.5f);

    // Reads back what was written and writes it again. Equal output shows that the form is stable,
    // but a field the writer left out would be absent from both sides, so some fields are also
    // checked one by one.
    auto again = PetjumpLevelSetJson::Read(PetjumpLevelSetJson::Write(*set), "again", error);
    ASSERT_NE(again, nullptr) << error;
    EXPECT_EQ(PetjumpLevelSetJson::Write(*again), PetjumpLevelSetJson::Write(*set));
    EXPECT_EQ(again->serieses[0]->levels[0]->obstacleProb, 0.1f);
    EXPECT_EQ(again->serieses[0]->slot.id, "SlotStructure01");
}

// A bad document gives a null set and one message built from the file name, the path to the field
// with indexes from 0, and the reason. In the "Laser" row the path ends in [1] because "Fence" at
// [0] is accepted.
TEST_F(PetjumpLevelDataTest, MalformedFilesNameFileAndField) {
    struct Row {
        const char* json;
        const char* error;
    };
    const Row rows[] = {
        {R"({"serieses": [{"levels": [{"barCount": "six"}]}]})", "levels.json: serieses[0].levels[0].barCount: expected a whole number"},
        {R"({"serieses": [{"levels": [{"obstacleTypes": ["Fence", "Laser"]}]}]})", "levels.json: serieses[0].levels[0].obstacleTypes[1]: not an obstacle kind name"},
        {R"({"serieses": [{"levels": [{"obstacleTypes": 1024}]}]})", "levels.json: serieses[0].levels[0].obstacleTypes: holds bits of no obstacle kind"},
        {R"({"colorThemes": [{"bgTopColor": [1, 2]}]})", "levels.json: colorThemes[0].bgTopColor: expected [r, g, b] or [r, g, b, a]"},
        {R"({"serieses": {}})", "levels.json: serieses: expected a list"},
        {R"([1, 2])", "levels.json: (document): expected an object"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        std::string error;
        EXPECT_EQ(PetjumpLevelSetJson::Read(nlohmann::json::parse(row.json), "levels.json", error), nullptr);
        // The whole text is compared, so a change of wording or of the path format in the reader
        // must be made here too.
        EXPECT_EQ(error, row.error);
    }
}

TEST_F(PetjumpLevelDataTest, ShippedLevelSetsCoverEverySeriesAndKind) {
    auto set = PetjumpLevelSetJson::Load("Petjump/levelset");
    auto bonus = PetjumpLevelSetJson::Load("Petjump/bonus");
    ASSERT_NE(set, nullptr);
    ASSERT_NE(bonus, nullptr);
    EXPECT_FALSE(set->colorThemes.empty());
    ASSERT_EQ(set->serieses.size(), 5u);  // the five series of the merge content
    // Gathers the kinds of all rounds by OR, so a kind counts as used when at least one round of
    // the five series has it.
    int32_t used = 0;
    float lastSpeed = 0;
    for (const auto& series : set->serieses) {
        SCOPED_TRACE(series->id);
        EXPECT_GE(series->levels.size(), 3u);
        EXPECT_LE(series->levels.size(), 6u);
        // Only the first rounds of neighbouring series are compared, and equal speeds pass; later
        // rounds of a series may have any speed.
        EXPECT_GE(series->levels.front()->speed, lastSpeed);  // harder by series
        lastSpeed = series->levels.front()->speed;
        for (const auto& r : series->levels) {
            EXPECT_GE(r->barCount, 2);
            // The same rule that Validate reports on: a probability above 0 needs at least one
            // kind.
            EXPECT_TRUE(r->obstacleProb == 0 || r->obstacleTypes != Kind::None);
            used |= static_cast<int32_t>(r->obstacleTypes);
        }
    }
    // None is left out because it has no bit: ANDed with anything it gives 0 and would always look
    // unused.
    for (Kind k : kPetjumpObstacleTypes)
        if (k != Kind::None) {
            EXPECT_TRUE(used & static_cast<int32_t>(k)) << ToString(k) << " unused";
        }
    // Counted over all bonus series together, not for each.
    EXPECT_EQ(bonus->GetAllRounds().ToList().size(), 2u);
}

}  // namespace

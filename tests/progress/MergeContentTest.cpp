// MergeData's content side: play order fixed at the first launch, the global numbering and the
// checked lookups.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "progress/content/MergeContentReader.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/resources/Resources.h"
#include "platform/render/assets/Sprite.h"
#include "tests/progress/MergeDataFixture.h"

using eng::Preferences;
using mergedata_tests::MergeDataFixture;

namespace {

// Reads each series directly, so the list must hold no null entries; the overload for records
// below accepts them.
std::vector<std::string> Ids(const std::vector<std::shared_ptr<MergeSeries>>& series) {
    std::vector<std::string> ids;
    for (const auto& s : series) ids.push_back(s->id);
    return ids;
}

std::vector<std::string> Ids(const std::vector<std::shared_ptr<GameElementInfo>>& records) {
    std::vector<std::string> ids;
    for (const auto& r : records) ids.push_back(r ? r->id : "<none>");
    return ids;
}

// Matches any part of a message the fake host has collected. Messages pile up until they are
// cleared, so a test that loops over cases has to clear them between rounds.
bool LoggedException(const testing_support::FakeApplicationHelper* host, const std::string& text) {
    return std::any_of(host->exceptions.begin(), host->exceptions.end(),
                       [&](const auto& e) { return e.message.find(text) != std::string::npos; });
}

class MergeContentTest : public MergeDataFixture {};

TEST_F(MergeContentTest, NumbersCreaturesWithOneGlobalLevelAcrossSeries) {
    // A takes global levels 0..9 and B takes 10..21, so the last index is 10 + 12 - 1 = 21 and
    // level 12 is B's creature number 12 - 10 = 2, "B_02".
    MergeData* md = Make({Series("A", 10), Series("B", 12)}, Data(4, 5));

    EXPECT_EQ(md->LastCreatureIndex(), 21);
    ASSERT_EQ(md->orderedCreatures().size(), 22u);
    for (int level = 0; level < 22; ++level) {
        auto creature = md->GetCreature(level);
        ASSERT_NE(creature, nullptr);
        EXPECT_EQ(creature->level, level);
        EXPECT_EQ(creature->tier, level < 10 ? 0 : 1);
    }
    EXPECT_EQ(md->GetCreature(12)->id, "B_02");

    auto secondBox = md->GetMoneyBoxByTier(1);
    ASSERT_NE(secondBox, nullptr);
    EXPECT_EQ(secondBox->id, "BoxB");
    // A money box carries the level of the first creature of its series, here 10, and not a number
    // of its own.
    EXPECT_EQ(secondBox->level, 10);
    EXPECT_EQ(secondBox->tier, 1);
    EXPECT_EQ(md->GetMoneyBoxByTier(0)->level, 0);

    EXPECT_EQ(md->GetfirstCreatureInTier(1)->level, 10);
    EXPECT_EQ(md->GetLastCreatureInTier(1)->level, 21);
    EXPECT_EQ(md->GetLastCreatureInTier(0)->level, 9);

    // The egg is the creature's own shared record, stamped on each lookup.
    auto egg = md->GetEgg(12);
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg, md->GetCreature(12)->egg);
    EXPECT_EQ(egg->tier, 1);
    EXPECT_EQ(egg->level, 12);
    EXPECT_EQ(egg->PrefabPath(), "Incubators/EggB_02");

    // Creatures count as 1 although 22 exist, so their last index cannot be worked out as count
    // minus one. For vehicles and wings it can: 4 - 1 = 3 and 5 - 1 = 4. Egg and MoneyBox give the
    // same 4 as Wings here, not the 21 of the creatures.
    EXPECT_EQ(md->GetCount(GameElementType::Creature), 1);
    EXPECT_EQ(md->GetCount(GameElementType::Vehicle), 4);
    EXPECT_EQ(md->GetCount(GameElementType::Wings), 5);
    EXPECT_EQ(md->GetLastIndex(GameElementType::Creature), 21);
    EXPECT_EQ(md->GetLastIndex(GameElementType::Vehicle), 3);
    EXPECT_EQ(md->GetLastIndex(GameElementType::Wings), 4);
    EXPECT_EQ(md->GetLastIndex(GameElementType::Egg), 4);
    EXPECT_EQ(md->GetLastIndex(GameElementType::MoneyBox), 4);
    // Eggs have no ordered list: the answer is a list with one null record, so a caller must check
    // the entry and not just the size.
    EXPECT_EQ(Ids(md->GetOrderedAssets(GameElementType::Egg)), std::vector<std::string>{"<none>"});
}

TEST_F(MergeContentTest, LookupsBeforeLateInitFindNothing) {
    // Built by hand because only Init may run here. After it the instance is registered and
    // reports ready, yet no content has been numbered, so IsReady alone does not promise that a
    // lookup finds something.
    MergeData* md = eng::SceneObject::Create("MergeData")->AddComponent<MergeData>();
    md->Init();
    EXPECT_EQ(MergeData::Instance(), md);
    EXPECT_TRUE(md->IsReady());
    EXPECT_EQ(md->GetCreature(0), nullptr);
    EXPECT_EQ(md->GetEgg(0), nullptr);
    EXPECT_EQ(md->GetMoneyBoxByTier(0), nullptr);
    EXPECT_EQ(md->GetfirstCreatureInTier(0), nullptr);
}

struct OrderCase {
    const char* name;
    // Optional, because a missing key and a key holding an empty text behave differently: only the
    // missing one lets the remote order in.
    std::optional<std::string> stored;  // "SeriesOrder" kept from an earlier launch
    std::string remote;                 // remote "SeriesOrder" ("" = no value)
    std::vector<std::string> playOrder;
    std::string storedAfter;
    const char* exceptionText;  // expected in the exception log, or null
};

TEST_F(MergeContentTest, SeriesOrderIsFixedByTheFirstLaunch) {
    // A stored key, even an empty one, beats the remote order. Without a key the remote ids are
    // filtered, and what is left is stored: "S3,Nope,S1,S9" becomes "S3,S1". Series the order does
    // not name follow in editor order, so that play order is S3, S1, S2, S4. A stored text is not
    // rewritten when it is read: "S2,Gone,S2" stays as it is, and its unknown id and repeat are
    // passed over without an exception entry.
    const std::vector<OrderCase> cases = {
        {"no stored and no remote order: editor order", std::nullopt, "", {"S1", "S2", "S3", "S4"}, "", nullptr},
        {"remote order on the first launch", std::nullopt, "S3,S1", {"S3", "S1", "S2", "S4"}, "S3,S1", nullptr},
        {"remote order after a first launch without one", std::string(""), "S3,S1", {"S1", "S2", "S3", "S4"}, "",
         nullptr},
        {"stored order wins over a newer remote one", std::string("S4"), "S3,S1", {"S4", "S1", "S2", "S3"}, "S4",
         nullptr},
        {"unknown ids are dropped before storing", std::nullopt, "S3,Nope,S1,S9",
         {"S3", "S1", "S2", "S4"}, "S3,S1", "Levels Order. Unkown series: Nope,S9"},
        {"a stored id that names nothing and a repeat are skipped", std::string("S2,Gone,S2"), "",
         {"S2", "S1", "S3", "S4"}, "S2,Gone,S2", nullptr},
        {"ids are not trimmed", std::nullopt, " S2", {"S1", "S2", "S3", "S4"}, "", "Levels Order. Unkown series:  S2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has to look like a fresh install; the order stored by the previous case would
        // otherwise win over this one's remote order.
        Preferences::DeleteAll();
        host->exceptions.clear();
        // Stored and remote values must be in place before MakeFourSeries, since the order is
        // settled while the content is built.
        if (c.stored) Preferences::SetString("SeriesOrder", *c.stored);
        SetRemote(c.remote.empty() ? std::map<std::string, std::string>{}
                                   : std::map<std::string, std::string>{{"SeriesOrder", c.remote}});
        MergeData* md = MakeFourSeries();

        EXPECT_EQ(Ids(md->OrderedSeries()), c.playOrder);
        // The default "<absent>" keeps a missing key apart from one that was stored empty.
        EXPECT_EQ(Preferences::GetString("SeriesOrder", "<absent>"), c.storedAfter);
        EXPECT_TRUE(Preferences::HasKey("WingsOrder"));
        EXPECT_TRUE(Preferences::HasKey("VehicleOrder"));
        // The first series in play holds global levels 0..9.
        EXPECT_EQ(md->GetCreature(0)->id, c.playOrder[0] + "_00");
        // The tier is the place in play order, not in editor order: S3 gets tier 0 when it is
        // played first.
        EXPECT_EQ(md->GetCreature(0)->tier, 0);
        EXPECT_EQ(md->GetSeriesTitle(0), "Title " + c.playOrder[0]);
        if (c.exceptionText)
            EXPECT_TRUE(LoggedException(host, c.exceptionText));
        else
            EXPECT_TRUE(host->exceptions.empty());
        EXPECT_TRUE(eng::Log::Contains("Series: " + [&] {
            std::string joined;
            for (const auto& id : c.playOrder) joined += (joined.empty() ? "" : ",") + id;
            return joined;
        }()));
    }
}

// The empty keys matter: their presence marks the first launch as done, so a remote order that
// arrives later does not reshuffle the series of a running game.
TEST_F(MergeContentTest, NoOrderStoresThreeEmptyKeys) {
    MakeFourSeries();
    for (const char* key : {"SeriesOrder", "WingsOrder", "VehicleOrder"}) {
        EXPECT_TRUE(Preferences::HasKey(key)) << key;
        EXPECT_EQ(Preferences::GetString(key, "x"), "") << key;
    }
}

TEST_F(MergeContentTest, WingsAndVehicleOrdersNumberTheirRecords) {
    // These two orders hold indices into the editor lists, not ids as "SeriesOrder" does. "2,0"
    // puts W2 and W0 first, and W1 and W3 follow in editor order.
    SetRemote({{"WingsOrder", "2,0"}, {"VehicleOrder", "1,x,9,1"}});
    MergeData* md = Make({Series("S1", 10)}, Data(4, 4));

    EXPECT_EQ(Ids(md->GetOrderedAssets(GameElementType::Wings)), (std::vector<std::string>{"W2", "W0", "W1", "W3"}));
    // The level is the position in play, so W2 gets level 0 and W0 level 1.
    for (int level = 0; level < 4; ++level) EXPECT_EQ(md->GetWings(level)->level, level);
    EXPECT_EQ(md->GetWings(0)->id, "W2");
    // The tier makes no difference here: with a single series there is no tier 7, yet the first
    // wings in play come back.
    EXPECT_EQ(md->GetFirstWingsInTier(7)->id, "W2");
    // Editor order is kept by the data asset's own list.
    EXPECT_EQ(md->wings()[2]->level, 0);

    // Invalid indices are dropped before storing; the repeat is skipped when read.
    EXPECT_EQ(Preferences::GetString("VehicleOrder", ""), "1,1");
    EXPECT_TRUE(LoggedException(host, "Levels Order. Invalid indices in VehicleOrder: x,9"));
    EXPECT_EQ(Ids(md->GetOrderedAssets(GameElementType::Vehicle)), (std::vector<std::string>{"V1", "V0", "V2", "V3"}));
    EXPECT_EQ(md->GetVehicle(0)->id, "V1");
    EXPECT_EQ(md->GetFirstVehicleInTier(3)->id, "V1");
}

TEST_F(MergeContentTest, LookupsOutsideTheContentGiveNone) {
    // Three series of ten give levels 0..29, and S2 is built without a money box. The indices
    // below sit just outside each range, with 29 as the last valid level.
    MergeData* md = Make({Series("S1", 10), Series("S2", 10, false), Series("S3", 10)}, Data(3, 3));

    EXPECT_EQ(md->GetCreature(-1), nullptr);
    EXPECT_EQ(md->GetCreature(30), nullptr);
    EXPECT_NE(md->GetCreature(29), nullptr);
    EXPECT_EQ(md->GetEgg(-1), nullptr);
    EXPECT_EQ(md->GetEgg(30), nullptr);
    EXPECT_EQ(md->GetDarkSprite(30), nullptr);
    EXPECT_EQ(md->GetVehicle(-1), nullptr);
    EXPECT_EQ(md->GetVehicle(3), nullptr);
    EXPECT_EQ(md->GetWings(3), nullptr);
    EXPECT_EQ(md->GetfirstCreatureInTier(3), nullptr);
    EXPECT_EQ(md->GetLastCreatureInTier(-1), nullptr);
    // A title falls back to an empty text, whereas the icon, background and layout lookups give
    // null.
    EXPECT_EQ(md->GetSeriesTitle(-1), "");
    EXPECT_EQ(md->GetSeriesTitle(3), "");
    EXPECT_EQ(md->GetSeriesIcon(3), nullptr);
    EXPECT_EQ(md->GetSeriesAlbumBackground(-2), nullptr);
    EXPECT_EQ(md->GetSlotStructure(3), nullptr);
    EXPECT_EQ(md->GetGameplaySlotStructure(-1), nullptr);
    // An index outside the series comes back unchanged, so the result is not proof that such a
    // series exists.
    EXPECT_EQ(md->GetOriginalSeriesIndex(7), 7);
    EXPECT_EQ(md->GetOriginalSeriesIndex(-1), -1);

    // Money boxes wrap around the series in play; a negative remainder or a series without a
    // box gives none.
    EXPECT_EQ(md->GetMoneyBoxByTier(5)->id, "BoxS3");
    EXPECT_EQ(md->GetMoneyBoxByTier(3)->id, "BoxS1");
    EXPECT_EQ(md->GetMoneyBoxByTier(-1), nullptr);
    EXPECT_EQ(md->GetMoneyBoxByTier(1), nullptr);
    // Lookup by level goes through the series that holds the level and does not wrap: 15 lies in
    // S2, which has no box, 25 lies in S3, and 30 is past the end.
    EXPECT_EQ(md->GetMoneyBox(15), nullptr);
    EXPECT_EQ(md->GetMoneyBox(25)->id, "BoxS3");
    EXPECT_EQ(md->GetMoneyBox(30), nullptr);

    // Badge colours: none set gives white, as does a negative level.
    EXPECT_EQ(md->GetInnerColorByLevel(4), eng::Color::White());
    // The colours are set after the content was built, so they have to be read at each lookup.
    // Levels wrap around the list: with two entries 3 % 2 = 1 gives the green pair and 4 % 2 = 0
    // the red and blue one.
    md->dataInstance->mergeSlotColors = {{eng::Color::Red(), eng::Color::Blue()}, {eng::Color::Green(), eng::Color::Black()}};
    EXPECT_EQ(md->GetInnerColorByLevel(3), eng::Color::Green());
    EXPECT_EQ(md->GetOuterColorByLevel(4), eng::Color::Blue());
    EXPECT_EQ(md->GetOuterColorByLevel(-1), eng::Color::White());
}

TEST_F(MergeContentTest, EmptyContentStaysSafe) {
    // Neither series nor a data asset. Wrapping a tier around zero series would divide by zero,
    // and the vehicle and wings lookups have no asset to read, so each needs its own answer for
    // this case.
    MergeData* md = Make({}, nullptr);
    EXPECT_EQ(md->LastCreatureIndex(), -1);
    EXPECT_EQ(md->GetCreature(0), nullptr);
    EXPECT_EQ(md->GetMoneyBoxByTier(0), nullptr);
    EXPECT_EQ(md->GetVehicle(0), nullptr);
    EXPECT_EQ(md->GetCount(GameElementType::Wings), 0);
    EXPECT_EQ(md->GetLastIndex(GameElementType::Vehicle), -1);
    EXPECT_EQ(md->GetPresentableLevel(0), 0);
    EXPECT_TRUE(md->vehicles().empty());
}

TEST_F(MergeContentTest, LastInTierAndLastInData) {
    MergeData* md = Make({Series("S1", 10), Series("S2", 12)}, Data(3, 2));
    // The answer follows from the level alone, in steps of ten: 9, 19 and 29 are last. Level 21 is
    // not, although S2 has twelve creatures and ends there, and the record at 29 belongs to no
    // series at all. GetLastCreatureInTier, in contrast, goes by the real length of the series.
    for (int level : {9, 19}) EXPECT_TRUE(md->IsLastInTier(*md->GetCreature(level))) << level;
    for (int level : {0, 10, 21}) EXPECT_FALSE(md->IsLastInTier(*md->GetCreature(level))) << level;
    MergeCreatureInfo beyond;
    beyond.level = 29;
    EXPECT_TRUE(md->IsLastInTier(beyond));

    EXPECT_TRUE(md->GetCreature(21)->IsLastInData());
    EXPECT_FALSE(md->GetCreature(20)->IsLastInData());
    EXPECT_TRUE(md->GetEgg(21)->IsLastInData());
    // The box of the last series is still not last in the data; its level is 10, the first of that
    // series.
    EXPECT_FALSE(md->GetMoneyBoxByTier(1)->IsLastInData());
    EXPECT_TRUE(md->GetVehicle(2)->IsLastInData());
    EXPECT_FALSE(md->GetVehicle(1)->IsLastInData());
    EXPECT_TRUE(md->GetWings(1)->IsLastInData());
}

TEST_F(MergeContentTest, TierTerrainAndPresentableLevel) {
    MergeData* md = MakeFourSeries();
    // The tier number is one less than the argument and never falls below 0: 4 gives 3, while 1, 0
    // and -3 give 0.
    EXPECT_EQ(md->GetTierNum(-3), 0);
    EXPECT_EQ(md->GetTierNum(0), 0);
    EXPECT_EQ(md->GetTierNum(1), 0);
    EXPECT_EQ(md->GetTierNum(4), 3);
    // The terrain is normally the tier plus one, so 2 gives 3. Tier 0 stays on terrain 0 until the
    // tutorial terrain is complete and then moves to 1.
    EXPECT_EQ(md->GetTerrainNum(0), 0);
    EXPECT_EQ(md->GetTerrainNum(2), 3);
    UserData::SetIsTutorialTerrainComplete(true);
    EXPECT_EQ(md->GetTerrainNum(0), 1);

    // A tier can be presented once the current creature level reaches its first creature; until
    // then the answer is the tier before it, but not below 0. Tier 1 starts at level 10, so 9
    // gives 0 and 10 gives 1, while tier 2 starts at 20 and still gives 1.
    UserData::SetCurrentLevel(GameElementType::Creature, 9);
    EXPECT_EQ(md->GetPresentableLevel(0), 0);
    EXPECT_EQ(md->GetPresentableLevel(1), 0);
    UserData::SetCurrentLevel(GameElementType::Creature, 10);
    EXPECT_EQ(md->GetPresentableLevel(1), 1);
    EXPECT_EQ(md->GetPresentableLevel(2), 1);
    EXPECT_EQ(md->GetPresentableLevel(9), 8);  // no such tier: not reached
}

TEST_F(MergeContentTest, OriginalSeriesIndexFollowsThePlayOrder) {
    SetRemote({{"SeriesOrder", "S3,S1"}});
    MergeData* md = MakeFourSeries();
    // Play order S3, S1, S2, S4 is mapped back to the editor positions 2, 0, 1, 3.
    EXPECT_EQ(md->GetOriginalSeriesIndex(0), 2);
    EXPECT_EQ(md->GetOriginalSeriesIndex(1), 0);
    EXPECT_EQ(md->GetOriginalSeriesIndex(2), 1);
    EXPECT_EQ(md->GetOriginalSeriesIndex(3), 3);
}

TEST_F(MergeContentTest, LayoutsAndBackgroundsLoadByResourcePath) {
    // Only S2 gets layouts, so the lookup for S1 shows the missing case. The same slot id is used
    // under two folders, one for each kind of layout.
    eng::Resources::RegisterTemplate("Slots/LayoutS2", [](eng::Transform* parent) {
        return eng::SceneObject::Create("SlotStructureTest", parent);
    });
    eng::Resources::RegisterTemplate("GamePlaySlots/LayoutS2", [](eng::Transform* parent) {
        return eng::SceneObject::Create("GamePlayStructureTest", parent);
    });
    eng::Resources::RegisterTemplate("MergeBackgrounds/Series10", [](eng::Transform* parent) {
        return eng::SceneObject::Create("BackgroundTen", parent);
    });
    // Registered only when nothing is there yet, so an existing template keeps its own name. That
    // is why the expected name is read from an instance further down and not written out.
    if (!eng::Resources::Load<eng::Template>("MergeBackgrounds/Series01"))
        eng::Resources::RegisterTemplate("MergeBackgrounds/Series01", [](eng::Transform* parent) {
            return eng::SceneObject::Create("BackgroundOne", parent);
        });
    MergeData* md = MakeFourSeries();

    EXPECT_EQ(md->GetSlotStructure(1), eng::Resources::Load<eng::Template>("Slots/LayoutS2"));
    EXPECT_EQ(md->GetGameplaySlotStructure(1), eng::Resources::Load<eng::Template>("GamePlaySlots/LayoutS2"));
    EXPECT_EQ(md->GetSlotStructure(0), nullptr);
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, "Missing layout resource Slots/LayoutS1"));

    // The resource number is the series index plus one, with two digits: 9 loads Series10 and 0
    // loads Series01.
    eng::SceneObject* ten = md->GetBackground(9);
    ASSERT_NE(ten, nullptr);
    EXPECT_EQ(ten->Name(), "BackgroundTen");
    const std::string first = eng::Instantiate("MergeBackgrounds/Series01")->Name();
    // 40 and -5 have no background of their own and fall back to the first one, so a caller gets
    // an object instead of null.
    for (int series : {0, 40, -5}) {
        eng::SceneObject* bg = md->GetBackground(series);
        ASSERT_NE(bg, nullptr) << series;
        EXPECT_EQ(bg->Name(), first) << series;
    }
}

TEST_F(MergeContentTest, MissingSlotIdIsLoggedAndNumbered) {
    auto broken = Series("S2", 10);
    // Cleared before Make because the id is checked while the content is built. The problem is
    // logged and not thrown, and the series keeps its place in the numbering.
    broken->slot.id.clear();
    MergeData* md = Make({Series("S1", 10), broken}, Data(2, 2));
    EXPECT_TRUE(LoggedException(host, "Missing slot resource id for series S2"));
    EXPECT_EQ(md->GetCreature(10)->tier, 1);
    EXPECT_EQ(md->GetSlotStructure(1), nullptr);
}

TEST_F(MergeContentTest, RecordsCompareByIdPathAndTier) {
    MergeCreatureInfo a, b;
    // The level is left out of equality, so a record stays equal to itself when the play order
    // renumbers it. Equal records must also share a hash code, or hashed containers would lose
    // them.
    a.id = b.id = "QD";
    a.level = 1;
    b.level = 7;
    EXPECT_TRUE(a.Equals(&b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    b.tier = 2;
    EXPECT_FALSE(a.Equals(&b));
    MergeEgg egg;
    // Same id but another folder: Creatures/QD against Incubators/QD, so the path keeps records of
    // different kinds apart.
    egg.id = "QD";
    EXPECT_FALSE(a.Equals(&egg));
    EXPECT_NE(a.GetHashCode(), egg.GetHashCode());
    EXPECT_FALSE(a.Equals(nullptr));

    MergeSeries series;
    series.slot.id = "SlotStructure03";
    // The gameplay slot takes its id from the slot. For both, PrefabPath is just the folder,
    // unlike the records below, whose path ends in the id.
    EXPECT_EQ(series.gameplaySlot().id, "SlotStructure03");
    EXPECT_EQ(series.gameplaySlot().PrefabPath(), "GamePlaySlots");
    EXPECT_EQ(series.slot.PrefabPath(), "Slots");

    // Held as base pointers so that the path is asked for through GameElementInfo, as code
    // handling mixed records would do.
    const std::vector<std::pair<const GameElementInfo*, std::string>> paths = {
        {&a, "Creatures/QD"}, {&egg, "Incubators/QD"}};
    for (const auto& [record, path] : paths) EXPECT_EQ(record->PrefabPath(), path);
    MergeMoneyBox box;
    box.id = "B";
    MergeVehicleInfo vehicle;
    vehicle.id = "V";
    MergeWingsInfo wings;
    wings.id = "W";
    EXPECT_EQ(box.PrefabPath(), "MoneyBoxes/B");
    EXPECT_EQ(vehicle.PrefabPath(), "Vehicles/V");
    EXPECT_EQ(wings.PrefabPath(), "Wings/W");
    EXPECT_EQ(box.TypeName(), GameElementType::MoneyBox);
    EXPECT_EQ(wings.TypeName(), GameElementType::Wings);
}

TEST_F(MergeContentTest, ReaderReadsWhatItCanAndLogsTheRest) {
    // One bad value must not cost the rest of the content. The title 5 is read as empty, the
    // creature 7 is skipped, and B stays in the list without creatures.
    const auto series = MergeContentReader::ReadSeries(nlohmann::json::parse(R"({"series": [
        {"id": "A", "title": 5, "creatures": [{"id": "c0", "egg": "e0", "darkSilhouette": "Shapes/c0"}, 7,
                                              {"id": "c1"}],
         "slot": "L", "progressIcon": ""},
        {"id": "B", "creatures": "none"}
    ]})"));
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0]->title, "");
    ASSERT_EQ(series[0]->creatureElements.size(), 2u);
    EXPECT_EQ(series[0]->creatureElements[0]->egg->id, "e0");
    ASSERT_NE(series[0]->creatureElements[0]->darkSilhouette, nullptr);
    EXPECT_EQ(series[0]->creatureElements[0]->darkSilhouette->name, "c0");
    // c1 moves up to index 1 because the 7 before it was dropped, while the log names positions in
    // the JSON. Its missing egg still becomes a record with an empty id, so code can read egg->id
    // without a null check.
    EXPECT_EQ(series[0]->creatureElements[1]->egg->id, "");
    EXPECT_EQ(series[0]->creatureElements[1]->darkSilhouette, nullptr);
    EXPECT_EQ(series[0]->moneyBox->id, "");
    EXPECT_EQ(series[0]->progressIcon, nullptr);
    EXPECT_TRUE(series[1]->creatureElements.empty());
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "'title' of series[0] is not a text"));
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "series[0].creatures[1] is not an object"));
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "'creatures' of series[1] is not a list"));

    const auto data = MergeContentReader::ReadDataAsset(nlohmann::json::parse(R"({
        "vehicles": [{"id": "v0", "tier": 3}, {"id": "v1", "tier": 99999999999}],
        "worlds": ["W0", 1], "mergeSlotColors": [{"inner": "#FF0000", "outer": "zz"}]})"));
    ASSERT_EQ(data->vehicles.size(), 2u);
    EXPECT_EQ(data->vehicles[0]->tier, 3);
    // 99999999999 does not fit a 32-bit int, so the tier falls back to 0 instead of being cut to
    // some other number.
    EXPECT_EQ(data->vehicles[1]->tier, 0);
    EXPECT_TRUE(data->wings.empty());
    EXPECT_EQ(data->worlds, std::vector<std::string>{"W0"});
    ASSERT_EQ(data->mergeSlotColors.size(), 1u);
    EXPECT_EQ(data->mergeSlotColors[0].colorInner, eng::Color::Red());
    // Only the unreadable half of the pair turns white; the inner colour is kept.
    EXPECT_EQ(data->mergeSlotColors[0].colorOuter, eng::Color::White());
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "colour 'zz' of mergeSlotColors[0] cannot be read"));

    // A registered sprite is used as it is.
    auto coin = eng::Sprite::Register("Tests/MergeCoin", "Coin", {32, 32});
    EXPECT_EQ(MergeContentReader::ResolveSprite("Tests/MergeCoin"), coin);

    std::vector<std::shared_ptr<MergeSeries>> none;
    std::shared_ptr<MergeDataSO> noData;
    // A failed load reports false but still leaves an empty data asset behind, so the caller can
    // go on reading its lists.
    EXPECT_FALSE(MergeContentReader::Load("NoSuchFolder", none, noData));
    EXPECT_TRUE(none.empty());
    ASSERT_NE(noData, nullptr);
    EXPECT_TRUE(noData->vehicles.empty());
}

}  // namespace

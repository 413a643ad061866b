// The shipped merge content (content/data/Merge) against every rule the code relies on.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "progress/content/MergeContentReader.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "sdk/foundation/utilities/data/GameUtilsLists.h"
#include "tests/progress/MergeDataFixture.h"

using mergedata_tests::MergeDataFixture;

namespace {

/// An id usable in a resource path and in a comma-separated order: non-empty, no separators,
/// no white space.
bool IsCleanId(const std::string& id) {
    // A comma would split one id into two in an order list, and a slash would change the folder of
    // a resource path.
    return !id.empty() && id.find_first_of("/\\, \t\r\n") == std::string::npos;
}

// Holds the content as the reader returns it, before a MergeData has numbered it, so a failed
// check points at the data and not at the lookup code.
class MergeShippedDataTest : public MergeDataFixture {
protected:
    void SetUp() override {
        MergeDataFixture::SetUp();
        // The base set-up may log too. Clearing here leaves only lines from the load below for the
        // test that examines the log.
        eng::Log::ClearCapture();
        // A fatal failure during SetUp makes GoogleTest skip the test body, so the tests can use
        // both members without checking them again.
        ASSERT_TRUE(MergeContentReader::Load("Merge", series, data));
        ASSERT_NE(data, nullptr);
    }

    std::vector<std::shared_ptr<MergeSeries>> series;
    std::shared_ptr<MergeDataSO> data;
};

// The load has already run in SetUp; this test only goes through what it logged. A warning fails
// it as well, because content that is merely tolerated is still a mistake in the data.
TEST_F(MergeShippedDataTest, ReadsWithoutErrors) {
    for (const auto& line : eng::Log::Captured())
        EXPECT_LT(line.level, eng::LogLevel::Warning) << line.message;
}

TEST_F(MergeShippedDataTest, SeriesHoldTenCreaturesWithEggsAndBoxes) {
    ASSERT_GE(series.size(), 5u);
    // The sets live outside the loop, so a repeat is found across series and not just within one.
    // Each kind has its own set, which allows a creature and an egg to share an id.
    std::set<std::string> seriesIds, titles, elementIds, eggIds, boxIds, slotIds;
    for (const auto& s : series) {
        SCOPED_TRACE(s->id);
        EXPECT_TRUE(IsCleanId(s->id));
        // insert reports false in its second member when the id was already there.
        EXPECT_TRUE(seriesIds.insert(s->id).second) << "repeated series id";
        EXPECT_FALSE(s->title.empty());
        EXPECT_TRUE(titles.insert(s->title).second) << "repeated series title";
        // Levels 9, 19, 29 ... end a series: each holds exactly 10 creatures.
        EXPECT_EQ(s->creatureElements.size(), 10u);
        for (const auto& c : s->creatureElements) {
            // The fatal form is needed before the pointer is followed; the checks after it only
            // record their failure and let the other creatures be examined.
            ASSERT_NE(c, nullptr);
            EXPECT_TRUE(IsCleanId(c->id)) << c->id;
            EXPECT_TRUE(elementIds.insert(c->id).second) << "repeated creature id " << c->id;
            EXPECT_FALSE(c->title.empty()) << c->id;
            EXPECT_NE(c->darkSilhouette, nullptr) << c->id;
            ASSERT_NE(c->egg, nullptr) << c->id;
            EXPECT_TRUE(IsCleanId(c->egg->id)) << c->id;
            EXPECT_TRUE(eggIds.insert(c->egg->id).second) << "repeated egg id " << c->egg->id;
        }
        ASSERT_NE(s->moneyBox, nullptr);
        EXPECT_TRUE(IsCleanId(s->moneyBox->id));
        EXPECT_TRUE(boxIds.insert(s->moneyBox->id).second);
        EXPECT_TRUE(IsCleanId(s->slot.id));
        EXPECT_TRUE(slotIds.insert(s->slot.id).second);
        EXPECT_NE(s->progressIcon, nullptr);
        EXPECT_NE(s->headerBackground, nullptr);
    }
}

TEST_F(MergeShippedDataTest, DataAssetListsAreLongEnough) {
    const size_t seriesCount = series.size();
    // Completing the first series moves the player to tier 1, so a second series must exist.
    ASSERT_GE(seriesCount, 2u);
    // CompleteSeries stores the first creature level of tier 1 (10) as the vehicle and wings
    // levels, so both lists must hold that level.
    EXPECT_GT(data->vehicles.size(), 10u);
    EXPECT_GT(data->wings.size(), 10u);
    std::set<std::string> ids;
    for (const auto& v : data->vehicles) {
        EXPECT_TRUE(IsCleanId(v->id)) << v->id;
        // The prefix keeps the two lists apart in one set: a vehicle and wings may share an id,
        // but two vehicles may not.
        EXPECT_TRUE(ids.insert("V/" + v->id).second) << v->id;
    }
    for (const auto& w : data->wings) {
        EXPECT_TRUE(IsCleanId(w->id)) << w->id;
        EXPECT_TRUE(ids.insert("W/" + w->id).second) << w->id;
    }
    // The flight world index is 0 (tutorial) or the current tier + 1, and the tier reaches 1.
    EXPECT_GE(data->worlds.size(), 3u);
    for (const auto& w : data->worlds) EXPECT_TRUE(IsCleanId(w)) << w;
    EXPECT_FALSE(data->slingshots.empty());
    for (const auto& s : data->slingshots) EXPECT_TRUE(IsCleanId(s)) << s;
    // One badge colour per position in a series.
    EXPECT_EQ(data->mergeSlotColors.size(), 10u);
}

// Here the content goes through MergeData, which numbers the creatures of all series in one row.
// Each level must find its creature, egg, silhouette and money box, and the answers must agree
// with one another.
TEST_F(MergeShippedDataTest, NumberedContentAnswersEveryLookup) {
    MergeData* md = MakeShipped();
    const int count = static_cast<int>(series.size()) * 10;
    // The end of the numbering is fixed first, and fatally, because the loop runs to a count taken
    // from the series and would otherwise fail at many levels for one cause.
    ASSERT_EQ(md->LastCreatureIndex(), count - 1);
    for (int level = 0; level < count; ++level) {
        SCOPED_TRACE(level);
        auto creature = md->GetCreature(level);
        ASSERT_NE(creature, nullptr);
        EXPECT_EQ(creature->tier, level / 10);
        // Two ways to find the end of a tier must agree. At level 29 both sides are true, at 28
        // both are false.
        EXPECT_EQ(md->IsLastInTier(*creature), creature == md->GetLastCreatureInTier(creature->tier));
        EXPECT_NE(md->GetEgg(level), nullptr);
        EXPECT_NE(md->GetDarkSprite(level), nullptr);
        auto box = md->GetMoneyBox(level);
        ASSERT_NE(box, nullptr);
        // A money box carries the level of the first creature in its series, so level 23 finds a
        // box at level 20.
        EXPECT_EQ(box->level, md->GetfirstCreatureInTier(creature->tier)->level);
    }
    EXPECT_TRUE(md->GetCreature(count - 1)->IsLastInData());
    for (int tier = 0; tier < static_cast<int>(series.size()); ++tier) {
        EXPECT_FALSE(md->GetSeriesTitle(tier).empty());
        EXPECT_NE(md->GetSeriesIcon(tier), nullptr);
        EXPECT_NE(md->GetSeriesAlbumBackground(tier), nullptr);
    }
    // The highest first level CompleteSeries can store names an existing vehicle and wings.
    const int firstOfTierOne = md->GetfirstCreatureInTier(1)->level;
    EXPECT_NE(md->GetVehicle(firstOfTierOne), nullptr);
    EXPECT_NE(md->GetWings(firstOfTierOne), nullptr);
}

// An order in the bundled configuration that names something absent would refer to no content.
// Keys that are missing or not text are passed over, since an order is optional.
TEST_F(MergeShippedDataTest, BundledRemoteOrdersNameExistingContent) {
    auto remote = eng::Resources::Load<eng::TextAsset>("remote-config");
    ASSERT_NE(remote, nullptr);
    const nlohmann::json values = remote->Json();
    ASSERT_TRUE(values.is_object());
    std::set<std::string> ids;
    for (const auto& s : series) ids.insert(s->id);
    // An empty order has to be left out here, as the split below would turn it into one empty id
    // and fail.
    if (auto it = values.find("SeriesOrder"); it != values.end() && it->is_string() && !it->get<std::string>().empty()) {
        std::string text = it->get<std::string>();
        size_t start = 0;
        while (true) {
            const size_t comma = text.find(',', start);
            // The pieces are not trimmed, so a space after a comma or a comma at the end gives an
            // id that is not in the set. For "a,b" the first round takes "a" and moves start to 2,
            // and the second finds no comma and takes the rest.
            const std::string id = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            EXPECT_TRUE(ids.count(id)) << id;
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    const std::vector<std::pair<const char*, size_t>> lists = {{"WingsOrder", data->wings.size()},
                                                               {"VehicleOrder", data->vehicles.size()}};
    for (const auto& [key, size] : lists) {
        auto it = values.find(key);
        if (it == values.end() || !it->is_string()) continue;
        // These orders hold list positions, not ids. The test for a negative index comes before
        // the cast, which would turn -1 into a huge number.
        for (int index : Quorvin::SDK::Utilities::GameUtils::SplitToInts(it->get<std::string>()))
            EXPECT_TRUE(index >= 0 && static_cast<size_t>(index) < size) << key << " " << index;
    }
}

}  // namespace

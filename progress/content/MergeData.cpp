// MergeData: start-up, play order, numbering and the content lookups.
#include "progress/content/MergeData.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "progress/content/MergeContentReader.h"
#include "progress/player/ProgressReports.h"
#include "progress/player/UserData.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/text/NumberParse.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/resources/Resources.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "platform/engine/core/RunState.h"

namespace {

// Held through eng::RunState, so the instance belongs to the current run. Init fills it, and
// Instance() reads it.
struct MergeDataInstance {
    eng::Ref<MergeData> instance;
};
eng::Ref<MergeData>& InstanceRef() { return eng::RunState<MergeDataInstance>().instance; }

constexpr const char* kSeriesOrderKey = "SeriesOrder";

// Empty pieces are kept: "a,,b" gives three pieces and "" gives one empty piece. GetSeriesOrder
// therefore tests for empty text before it splits.
std::vector<std::string> SplitAtComma(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        pieces.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return pieces;
}

// The reverse of SplitAtComma for a non-empty list. An empty list gives "", which GetSeriesOrder
// reads as no order.
std::string Join(const std::vector<std::string>& pieces) {
    std::string out;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i) out += ',';
        out += pieces[i];
    }
    return out;
}

// A lasting empty list, so that vehicles() can return a reference even when there is no data
// asset.
const std::vector<std::shared_ptr<MergeVehicleInfo>>& NoVehicles() {
    static const std::vector<std::shared_ptr<MergeVehicleInfo>> none;
    return none;
}

const std::vector<std::shared_ptr<MergeWingsInfo>>& NoWings() {
    static const std::vector<std::shared_ptr<MergeWingsInfo>> none;
    return none;
}

/// Records in play order: those at the listed indices first (invalid and repeated indices are
/// skipped), then the others in list order.
template <class Record>
std::vector<std::shared_ptr<GameElementInfo>> InPlayOrder(const std::vector<std::shared_ptr<Record>>& list,
                                                          const std::vector<int>& order) {
    // With four records and the order {2, 2, 9, 0}, the result is records 2, 0, 1, 3: the repeated
    // 2 and the 9 are skipped, then the unplaced ones follow.
    std::vector<std::shared_ptr<GameElementInfo>> out;
    std::vector<bool> placed(list.size(), false);
    for (int index : order) {
        // The range tests must stay ahead of the placed lookup, because an index outside the list
        // would read past the end of the vector.
        if (index < 0 || index >= static_cast<int>(list.size()) || placed[static_cast<size_t>(index)]) continue;
        placed[static_cast<size_t>(index)] = true;
        out.push_back(list[static_cast<size_t>(index)]);
    }
    for (size_t i = 0; i < list.size(); ++i)
        if (!placed[i]) out.push_back(list[i]);
    return out;
}

/// "00"-style text of a number: at least two digits, a sign in front when negative.
std::string TwoDigits(int n) {
    // Widened before taking the magnitude, since the lowest int has no positive counterpart in
    // int.
    const long long magnitude = std::llabs(static_cast<long long>(n));
    std::string digits = std::to_string(magnitude);
    // 7 becomes "07" and -3 becomes "-03"; 123 stays as it is.
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return n < 0 ? "-" + digits : digits;
}

}  // namespace
MergeData::Statics& MergeData::S() { return eng::RunState<Statics>(); }


// The content has to be in place before LateInit, which checks the orders against it and numbers
// it. With an empty folder, the lists set by other means are kept.
void MergeData::OnCreate() {
    if (!contentFolder.empty()) MergeContentReader::Load(contentFolder, allSeries, dataInstance);
}

void MergeData::Init() {
    InstanceRef() = this;
    ready_ = true;
}

MergeData* MergeData::Instance() { return InstanceRef().Get(); }


// The three orders are read first because PlaySeries and GetOrderedAssets build their results from
// them. Numbering comes after that, since levels and tiers are positions in those results.
void MergeData::LateInit() {
    firstSeriesIndexes_ = GetSeriesOrder(kSeriesOrderKey);
    wingsFirstIndexes_ = ReadIndexOrder(GameElementType::Wings);
    vehiclesFirstIndexes_ = ReadIndexOrder(GameElementType::Vehicle);

    std::vector<std::string> ids;
    for (const auto& series : PlaySeries()) ids.push_back(series->id);
    eng::Log::Info("Series: " + Join(ids));

    CalcParams();
    NumberContent();
}

// Order.

std::optional<std::vector<std::string>> MergeData::GetSeriesOrder(const std::string& orderName) {
    std::string text;
    // The presence of the key decides, not its content. A stored empty text still counts as an
    // answer, and the remote text is not asked for again.
    if (eng::Preferences::HasKey(orderName)) {
        text = eng::Preferences::GetString(orderName, "");
    } else {
        text = Quorvin::SDK::FirebaseHelper::GetString(orderName, "");
        // Checked only on this first read. A stored text is not checked again here, so PlaySeries
        // and InPlayOrder still skip entries that match nothing in the current content.
        if (!text.empty()) text = CheckedOrderText(orderName, text);
        // Stored even when empty, which fixes the editor order for later launches as well.
        eng::Preferences::SetString(orderName, text);
    }
    if (text.empty()) return std::nullopt;
    return SplitAtComma(text);
}

// Series orders hold ids and are matched against allSeries, while wings and vehicle orders hold
// list indices. Repeated entries pass here and are skipped when the order is applied.
std::string MergeData::CheckedOrderText(const std::string& orderName, const std::string& text) const {
    std::vector<std::string> kept;
    std::vector<std::string> dropped;
    if (orderName == kSeriesOrderKey) {
        for (const auto& id : SplitAtComma(text)) {
            // Ids are compared exactly, so a space after a comma is part of the id being looked
            // for.
            const bool known = std::any_of(allSeries.begin(), allSeries.end(),
                                           [&](const auto& series) { return series && series->id == id; });
            (known ? kept : dropped).push_back(id);
        }
        if (!dropped.empty()) ProgressReports::LogException("Levels Order. Unkown series: " + Join(dropped));
        return Join(kept);
    }
    // Stays -1 for a key that is neither the wings nor the vehicle order; such a text is returned
    // unchanged.
    int count = -1;
    if (orderName == ToString(GameElementType::Wings) + "Order") count = static_cast<int>(wings().size());
    if (orderName == ToString(GameElementType::Vehicle) + "Order") count = static_cast<int>(vehicles().size());
    if (count < 0) return text;
    for (const auto& piece : SplitAtComma(text)) {
        int index = 0;
        // With three records, "0,3,x" keeps only "0": 3 is past the end and x is not a number.
        // With an empty list every piece is dropped.
        const bool valid = eng::NumberParse::TryParseInt32(piece, index) && index >= 0 && index < count;
        (valid ? kept : dropped).push_back(piece);
    }
    if (!dropped.empty())
        ProgressReports::LogException("Levels Order. Invalid indices in " + orderName + ": " + Join(dropped));
    return Join(kept);
}

// Only turns texts into numbers. Range and repeats are left to InPlayOrder, so a stored index
// beyond the current list does no harm.
std::vector<int> MergeData::ReadIndexOrder(GameElementType type) {
    const std::string key = ToString(type) + "Order";
    std::vector<int> indexes;
    const auto order = GetSeriesOrder(key);
    if (!order) return indexes;
    for (const auto& piece : *order) {
        int index = 0;
        if (eng::NumberParse::TryParseInt32(piece, index))
            indexes.push_back(index);
        else
            eng::Log::Warning("MergeData: the stored " + key + " entry '" + piece + "' is not a whole number");
    }
    return indexes;
}

// With a, b, c in the editor and the order "c,x,c", the result is c, a, b. The unknown x and the
// second c add nothing. Null entries of allSeries are left out, so callers can use each result
// without a test.
std::vector<std::shared_ptr<MergeSeries>> MergeData::PlaySeries() const {
    std::vector<std::shared_ptr<MergeSeries>> out;
    std::set<const MergeSeries*> placed;
    std::set<std::string> listed;
    if (firstSeriesIndexes_) {
        for (const auto& id : *firstSeriesIndexes_) {
            listed.insert(id);
            auto it = std::find_if(allSeries.begin(), allSeries.end(),
                                   [&](const auto& series) { return series && series->id == id; });
            if (it == allSeries.end() || placed.count(it->get())) continue;
            placed.insert(it->get());
            out.push_back(*it);
        }
    }
    // Filtered by id rather than by pointer: whatever the order names has had its turn above.
    for (const auto& series : allSeries)
        if (series && !listed.count(series->id)) out.push_back(series);
    return out;
}

std::vector<std::shared_ptr<MergeSeries>> MergeData::OrderedSeries() const { return PlaySeries(); }

std::vector<std::shared_ptr<GameElementInfo>> MergeData::GetOrderedAssets(GameElementType type) const {
    if (type == GameElementType::Vehicle) return InPlayOrder(vehicles(), vehiclesFirstIndexes_);
    if (type == GameElementType::Wings) return InPlayOrder(wings(), wingsFirstIndexes_);
    // Callers have to test the entries, not just the size, because this list has one element and
    // that element is null.
    return {nullptr};
}

// The reference points into the data asset, so it must not be kept after dataInstance is replaced.
const std::vector<std::shared_ptr<MergeVehicleInfo>>& MergeData::vehicles() const {
    return dataInstance ? dataInstance->vehicles : NoVehicles();
}

const std::vector<std::shared_ptr<MergeWingsInfo>>& MergeData::wings() const {
    return dataInstance ? dataInstance->wings : NoWings();
}

// Walks the series in play order and writes tier and level into the shared records. Two series of
// ten creatures get levels 0 to 9 with tier 0 and 10 to 19 with tier 1, and the last index becomes
// 19.
void MergeData::NumberContent() {
    // Without this, a second LateInit would append to the old list, and positions would no longer
    // equal levels.
    orderedCreatures_.clear();
    int seriesIndex = -1;
    int globalLevel = -1;
    for (const auto& series : PlaySeries()) {
        if (series->slot.id.empty()) ProgressReports::LogException("Missing slot resource id for series " + series->id);
        // Counts series without creatures too, so a tier is also the index that SeriesAt expects.
        ++seriesIndex;
        if (series->moneyBox && !series->moneyBox->id.empty()) {
            series->moneyBox->tier = seriesIndex;
            // globalLevel has not moved on to this series yet, so the box gets the level of the
            // series' first creature, for example 10 after one series of ten.
            series->moneyBox->level = globalLevel + 1;
        }
        for (const auto& creature : series->creatureElements) {
            if (!creature) continue;
            creature->tier = seriesIndex;
            // Raised only for creatures that exist, in step with the push below. GetCreature
            // relies on level and position being equal.
            creature->level = ++globalLevel;
            orderedCreatures_.push_back(creature);
        }
    }
    lastCreatureIndex_ = globalLevel;

    // Vehicles and wings are numbered separately, each from 0, and only their level is written;
    // their tier is left alone.
    for (GameElementType type : {GameElementType::Vehicle, GameElementType::Wings}) {
        int position = 0;
        for (const auto& record : GetOrderedAssets(type))
            if (record) record->level = position++;
    }
}

// Lookups.

std::shared_ptr<MergeCreatureInfo> MergeData::GetCreature(int level) const {
    if (level < 0 || level >= static_cast<int>(orderedCreatures_.size())) return nullptr;
    return orderedCreatures_[static_cast<size_t>(level)];
}

// Numbering does not touch eggs, so the stamp is made here on each call. It writes to the
// creature's own egg record, which other holders of that pointer see as well.
std::shared_ptr<MergeEgg> MergeData::GetEgg(int level) const {
    auto creature = GetCreature(level);
    if (!creature || !creature->egg || creature->egg->id.empty()) return nullptr;
    creature->egg->tier = creature->tier;
    creature->egg->level = creature->level;
    return creature->egg;
}

std::shared_ptr<eng::Sprite> MergeData::GetDarkSprite(int level) const {
    auto creature = GetCreature(level);
    return creature ? creature->darkSilhouette : nullptr;
}

// Scans all numbered creatures, which are never null because NumberContent skips null ones. Before
// LateInit the list is empty and the result is none.
std::shared_ptr<MergeCreatureInfo> MergeData::GetfirstCreatureInTier(int tier) const {
    std::shared_ptr<MergeCreatureInfo> best;
    for (const auto& creature : orderedCreatures_)
        if (creature->tier == tier && (!best || creature->level < best->level)) best = creature;
    return best;
}

std::shared_ptr<MergeCreatureInfo> MergeData::GetLastCreatureInTier(int tier) const {
    std::shared_ptr<MergeCreatureInfo> best;
    for (const auto& creature : orderedCreatures_)
        if (creature->tier == tier && (!best || creature->level > best->level)) best = creature;
    return best;
}

// The play order is rebuilt on each call, so fetch the record once rather than inside a tight
// loop. The cast restores the type that the mixed list gave up.
std::shared_ptr<MergeVehicleInfo> MergeData::GetVehicle(int level) const {
    const auto ordered = GetOrderedAssets(GameElementType::Vehicle);
    if (level < 0 || level >= static_cast<int>(ordered.size())) return nullptr;
    return std::dynamic_pointer_cast<MergeVehicleInfo>(ordered[static_cast<size_t>(level)]);
}

std::shared_ptr<MergeWingsInfo> MergeData::GetWings(int level) const {
    const auto ordered = GetOrderedAssets(GameElementType::Wings);
    if (level < 0 || level >= static_cast<int>(ordered.size())) return nullptr;
    return std::dynamic_pointer_cast<MergeWingsInfo>(ordered[static_cast<size_t>(level)]);
}

std::shared_ptr<MergeVehicleInfo> MergeData::GetFirstVehicleInTier(int /*tier*/) const { return GetVehicle(0); }

std::shared_ptr<MergeWingsInfo> MergeData::GetFirstWingsInTier(int /*tier*/) const { return GetWings(0); }

int MergeData::GetCount(GameElementType type) const { return static_cast<int>(GetOrderedAssets(type).size()); }

int MergeData::GetLastIndex(GameElementType type) const {
    if (type == GameElementType::Creature) return lastCreatureIndex_;
    if (type == GameElementType::Vehicle) return static_cast<int>(vehicles().size()) - 1;
    return static_cast<int>(wings().size()) - 1;
}

// Tiers past the last series wrap around: with three series in play, tier 4 gives 4 % 3 = 1, the
// second series. The number in play comes from the last creature's tier, so series after it that
// hold no creatures do not count.
std::shared_ptr<MergeMoneyBox> MergeData::GetMoneyBoxByTier(int tier) const {
    auto last = GetCreature(lastCreatureIndex_);
    if (!last) return nullptr;
    const int seriesInPlay = last->tier + 1;
    // Keeps the modulo below from dividing by zero.
    if (seriesInPlay <= 0) return nullptr;
    auto series = SeriesAt(tier % seriesInPlay);
    if (!series || !series->moneyBox || series->moneyBox->id.empty()) return nullptr;
    return series->moneyBox;
}

// A numbered creature's tier is below the number of series in play, so the wrap in
// GetMoneyBoxByTier leaves it unchanged.
std::shared_ptr<MergeMoneyBox> MergeData::GetMoneyBox(int level) const {
    auto creature = GetCreature(level);
    return creature ? GetMoneyBoxByTier(creature->tier) : nullptr;
}

bool MergeData::IsLastInTier(const GameElementInfo& elem) const { return elem.level % 10 == 9; }

// The range check shared by the series lookups below. They take a play-order index, not an index
// into allSeries, and a failed check reaches them as null.
std::shared_ptr<MergeSeries> MergeData::SeriesAt(int series) const {
    const auto ordered = PlaySeries();
    if (series < 0 || series >= static_cast<int>(ordered.size())) return nullptr;
    return ordered[static_cast<size_t>(series)];
}

std::string MergeData::GetSeriesTitle(int series) const {
    auto s = SeriesAt(series);
    return s ? s->title : std::string();
}

std::shared_ptr<eng::Sprite> MergeData::GetSeriesIcon(int series) const {
    auto s = SeriesAt(series);
    return s ? s->progressIcon : nullptr;
}

std::shared_ptr<eng::Sprite> MergeData::GetSeriesAlbumBackground(int series) const {
    auto s = SeriesAt(series);
    return s ? s->headerBackground : nullptr;
}

std::shared_ptr<eng::Template> MergeData::GetSlotStructure(int series) const {
    auto s = SeriesAt(series);
    return s ? s->slot.LoadResource() : nullptr;
}

std::shared_ptr<eng::Template> MergeData::GetGameplaySlotStructure(int series) const {
    auto s = SeriesAt(series);
    return s ? s->gameplaySlot().LoadResource() : nullptr;
}

// With a, b, c in the editor and c, a, b in play, tier 0 gives 2 and tier 1 gives 0.
int MergeData::GetOriginalSeriesIndex(int tier) const {
    auto target = SeriesAt(tier);
    if (!target) return tier;
    // Quick answer when the series stands at the same place in both orders. A negative tier has
    // already left through the null target, so the cast to size_t is sound.
    if (tier < static_cast<int>(allSeries.size()) && allSeries[static_cast<size_t>(tier)] == target) return tier;
    for (size_t i = 0; i < allSeries.size(); ++i)
        if (allSeries[i] == target) return static_cast<int>(i);
    return tier;
}

eng::SceneObject* MergeData::GetBackground(int series) const {
    // Series are counted from 0 but the asset names from 1: index 0 asks for Series01 and index 11
    // for Series12.
    std::string path = "MergeBackgrounds/Series" + TwoDigits(series + 1);
    // Loaded only to find out whether the template exists, so that the fallback path is chosen
    // before anything is created.
    if (!eng::Resources::Load<eng::Template>(path)) path = "MergeBackgrounds/Series01";
    return eng::Instantiate(path);
}

// If tier 2 starts at level 20, a player at creature level 19 gets 1 and a player at 20 gets 2.
int MergeData::GetPresentableLevel(int tier) const {
    auto first = GetfirstCreatureInTier(tier);
    if (first && UserData::GetCurrentLevel(GameElementType::Creature) >= first->level) return tier;
    return std::max(tier - 1, 0);
}

eng::Color MergeData::GetInnerColorByLevel(int level) const {
    // The empty test guards the modulo against a zero divisor, and the negative test guards the
    // cast, which would turn -1 into a huge index.
    if (!dataInstance || dataInstance->mergeSlotColors.empty() || level < 0) return eng::Color::White();
    const auto& colors = dataInstance->mergeSlotColors;
    // Colours repeat over the levels: with five entries, level 7 uses entry 2.
    return colors[static_cast<size_t>(level) % colors.size()].colorInner;
}

eng::Color MergeData::GetOuterColorByLevel(int level) const {
    if (!dataInstance || dataInstance->mergeSlotColors.empty() || level < 0) return eng::Color::White();
    const auto& colors = dataInstance->mergeSlotColors;
    // Uses the same index as the inner colour, so both colours of a badge come from one entry.
    return colors[static_cast<size_t>(level) % colors.size()].colorOuter;
}

// Terrains 0 and 1 both belong to tier 0; terrain 2 is tier 1.
int MergeData::GetTierNum(int terrainNum) const { return terrainNum <= 0 ? 0 : terrainNum - 1; }

// Undone by GetTierNum for tiers of 0 or more: tier 3 gives terrain 4 and back, and either answer
// for tier 0 leads back to tier 0.
int MergeData::GetTerrainNum(int tier) const {
    if (tier != 0) return tier + 1;
    return UserData::IsTutorialTerrainComplete() ? 1 : 0;
}


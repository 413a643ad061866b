/*
 * Turns two JSON assets, the series and the data asset, into the records of the merge content.
 * Load reads both documents and hands them to ReadSeries and ReadDataAsset, which go through the
 * small typed readers above them. Bad values are logged with their place in the document and
 * replaced by a default or skipped, so one mistake doesn't stop the rest from being read.
 */
#include "progress/content/MergeContentReader.h"

#include <cstdint>
#include <exception>

#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "sdk/foundation/utilities/data/GameUtilsColors.h"

namespace {

using nlohmann::json;

constexpr float kPlaceholderSpriteSize = 256.0f;

// A missing or null member is silently empty; only a value of another type is logged.
std::string Text(const json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    eng::Log::Error("Merge content: '" + std::string(key) + "' of " + where + " is not a text");
    return {};
}

int Int(const json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return 0;
    if (it->is_number_integer()) {
        const auto v = it->get<long long>();
        // The value is read wide and checked before narrowing: 3000000000 is logged and gives 0
        // instead of wrapping. A fraction, even 2.0, is refused too.
        if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int>(v);
    }
    eng::Log::Error("Merge content: '" + std::string(key) + "' of " + where + " is not a 32-bit whole number");
    return 0;
}

/// The array member, or an empty array (logged when present but not an array).
const json& Array(const json& obj, const char* key, const std::string& where) {
    // Static, because the function returns a reference. Otherwise the result refers into obj,
    // which must outlive it.
    static const json empty = json::array();
    // A document that failed to load arrives here as null and gives empty lists without a second
    // error.
    if (!obj.is_object()) return empty;
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return empty;
    if (it->is_array()) return *it;
    eng::Log::Error("Merge content: '" + std::string(key) + "' of " + where + " is not a list");
    return empty;
}

/// Array entries that are objects; others are logged and skipped.
template <class Fn>
void ForEachObject(const json& list, const std::string& where, Fn&& fn) {
    int index = 0;
    for (const auto& entry : list) {
        // The index also counts skipped entries, so a logged place such as "series[2]" matches the
        // position in the asset.
        const std::string at = where + "[" + std::to_string(index++) + "]";
        if (!entry.is_object()) {
            eng::Log::Error("Merge content: " + at + " is not an object");
            continue;
        }
        fn(entry, at);
    }
}

// Entries that are not texts are left out, so the later ones move up in the result.
std::vector<std::string> Texts(const json& obj, const char* key) {
    std::vector<std::string> out;
    for (const auto& entry : Array(obj, key, "the data asset")) {
        if (entry.is_string())
            out.push_back(entry.get<std::string>());
        else
            eng::Log::Error("Merge content: an entry of '" + std::string(key) + "' is not a text");
    }
    return out;
}

eng::Color ColorOf(const json& obj, const char* key, const std::string& where) {
    const std::string text = Text(obj, key, where);
    try {
        return Quorvin::SDK::Utilities::GameUtils::HexToColor(text);
    } catch (const std::exception& e) {
        eng::Log::Error("Merge content: colour '" + text + "' of " + where + " cannot be read: " + e.what());
        // A colour that can't be read becomes white and its entry stays, so the following slot
        // colours keep their indexes.
        return eng::Color::White();
    }
}

// Reads the records that have only an id and a tier; level keeps its default of 0.
template <class Record>
std::vector<std::shared_ptr<Record>> ReadElements(const json& doc, const char* key) {
    std::vector<std::shared_ptr<Record>> out;
    ForEachObject(Array(doc, key, "the data asset"), key, [&](const json& entry, const std::string& at) {
        auto record = std::make_shared<Record>();
        record->id = Text(entry, "id", at);
        record->tier = Int(entry, "tier", at);
        out.push_back(std::move(record));
    });
    return out;
}

}  // namespace

// An empty path means no sprite and gives null. A path that doesn't load gives a placeholder of
// 256 by 256 named after the last path segment, "cat" for "icons/cat", so a wrong path does not
// show up as null.
std::shared_ptr<eng::Sprite> MergeContentReader::ResolveSprite(const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto sprite = eng::Resources::Load<eng::Sprite>(path)) return sprite;
    const auto slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return eng::Sprite::Create(name, {kPlaceholderSpriteSize, kPlaceholderSpriteSize});
}

std::vector<std::shared_ptr<MergeSeries>> MergeContentReader::ReadSeries(const json& doc) {
    std::vector<std::shared_ptr<MergeSeries>> out;
    ForEachObject(Array(doc, "series", "the series asset"), "series", [&](const json& s, const std::string& at) {
        auto series = std::make_shared<MergeSeries>();
        series->id = Text(s, "id", at);
        series->title = Text(s, "title", at);
        // The place is nested, so an error reads like "series[0].creatures[1]".
        ForEachObject(Array(s, "creatures", at), at + ".creatures", [&](const json& c, const std::string& cat) {
            auto creature = std::make_shared<MergeCreatureInfo>();
            creature->id = Text(c, "id", cat);
            creature->title = Text(c, "title", cat);
            // The egg is created even when the entry names none: a missing egg is an empty id, not
            // a null pointer. The money box below follows the same rule.
            creature->egg = std::make_shared<MergeEgg>();
            creature->egg->id = Text(c, "egg", cat);
            creature->darkSilhouette = ResolveSprite(Text(c, "darkSilhouette", cat));
            series->creatureElements.push_back(std::move(creature));
        });
        series->moneyBox = std::make_shared<MergeMoneyBox>();
        series->moneyBox->id = Text(s, "moneyBox", at);
        series->slot.id = Text(s, "slot", at);
        series->progressIcon = ResolveSprite(Text(s, "progressIcon", at));
        series->headerBackground = ResolveSprite(Text(s, "headerBackground", at));
        out.push_back(std::move(series));
    });
    return out;
}

std::shared_ptr<MergeDataSO> MergeContentReader::ReadDataAsset(const json& doc) {
    auto data = std::make_shared<MergeDataSO>();
    data->vehicles = ReadElements<MergeVehicleInfo>(doc, "vehicles");
    data->wings = ReadElements<MergeWingsInfo>(doc, "wings");
    data->worlds = Texts(doc, "worlds");
    data->slingshots = Texts(doc, "slingshots");
    ForEachObject(Array(doc, "mergeSlotColors", "the data asset"), "mergeSlotColors",
                  [&](const json& c, const std::string& at) {
                      data->mergeSlotColors.push_back({ColorOf(c, "inner", at), ColorOf(c, "outer", at)});
                  });
    return data;
}

// Both outputs are replaced even on failure: a missing document gives an empty series list or a
// data object with empty lists, never a null data. The result is false unless both documents are
// JSON objects; errors inside them are only logged.
bool MergeContentReader::Load(const std::string& folder, std::vector<std::shared_ptr<MergeSeries>>& series,
                              std::shared_ptr<MergeDataSO>& data) {
    auto read = [](const std::string& path) -> json {
        auto asset = eng::Resources::Load<eng::TextAsset>(path);
        if (!asset) {
            eng::Log::Error("Merge content: data asset '" + path + "' is missing");
            // Becomes a JSON null through the lambda's return type, which the readers treat as an
            // empty document.
            return nullptr;
        }
        json doc = asset->Json();
        if (!doc.is_object()) {
            eng::Log::Error("Merge content: data asset '" + path + "' is not a JSON object");
            return nullptr;
        }
        return doc;
    };
    // Both documents are read before either is judged, so problems with both are logged in one go.
    const json seriesDoc = read(folder + "/series");
    const json dataDoc = read(folder + "/data");
    series = ReadSeries(seriesDoc);
    data = ReadDataAsset(dataDoc);
    return seriesDoc.is_object() && dataDoc.is_object();
}

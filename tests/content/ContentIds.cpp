/*
 * Reads two JSON documents, series and data, and turns the ids in them into the resource paths
 * that tests instantiate or load. ReadContentIds collects them into one list per kind in document
 * order, and GalleryRows cuts five of those lists into rows of at most ten. Nothing is cached, so
 * each call reads the documents again.
 */
#include "content/ContentIds.h"

#include <nlohmann/json.hpp>

#include "platform/engine/resources/Resources.h"

namespace content_test {
namespace {

// A document that does not load becomes an empty object, so the value() lookups below fall back to
// empty arrays and the caller gets empty lists instead of an exception.
nlohmann::json Doc(const char* path) {
    auto asset = eng::Resources::Load<eng::TextAsset>(path);
    return asset ? asset->Json() : nlohmann::json::object();
}

}  // namespace

ContentIds ReadContentIds() {
    ContentIds ids;
    const auto series = Doc("Merge/series");
    for (const auto& s : series.value("series", nlohmann::json::array())) {
        ++ids.seriesCount;
        for (const auto& c : s.value("creatures", nlohmann::json::array())) {
            // A creature without an id still adds an entry, the bare prefix "Creatures/", so the
            // lists keep one entry per creature and a gap in the data shows up as a path.
            ids.creatures.push_back("Creatures/" + c.value("id", std::string()));
            ids.eggs.push_back("Incubators/" + c.value("egg", std::string()));
            ids.sprites.push_back(c.value("darkSilhouette", std::string()));
        }
        ids.moneyBoxes.push_back("MoneyBoxes/" + s.value("moneyBox", std::string()));
        ids.slots.push_back("Slots/" + s.value("slot", std::string()));
        ids.sprites.push_back(s.value("progressIcon", std::string()));
        ids.sprites.push_back(s.value("headerBackground", std::string()));
    }
    const auto data = Doc("Merge/data");
    for (const auto& v : data.value("vehicles", nlohmann::json::array()))
        ids.vehicles.push_back("Vehicles/" + v.value("id", std::string()));
    for (const auto& w : data.value("wings", nlohmann::json::array()))
        ids.wings.push_back("Wings/" + w.value("id", std::string()));
    return ids;
}

std::vector<std::vector<std::string>> GalleryRows() {
    const ContentIds ids = ReadContentIds();
    std::vector<std::vector<std::string>> rows;
    auto chunk = [&rows](const std::vector<std::string>& list) {
        // Each list starts a new row and its last row may be short: 25 entries give rows of 10, 10
        // and 5. An empty list adds no row.
        for (size_t i = 0; i < list.size(); i += 10)
            rows.emplace_back(list.begin() + long(i), list.begin() + long(std::min(list.size(), i + 10)));
    };
    chunk(ids.creatures);
    chunk(ids.eggs);
    chunk(ids.vehicles);
    chunk(ids.wings);
    chunk(ids.moneyBoxes);
    return rows;
}

}  // namespace content_test

/*
 * Turns a JSON document into a level set and back, checking the fields on the way in. Load fetches
 * and parses the text, then hands it to Read, which goes down from document to series to rounds
 * and passes a field path along for messages. The helpers take an absent key as the default, and a
 * present value of the wrong kind, null included, as an error. Such an error ends the whole read,
 * so a caller gets a complete set or null.
 */
#include "games/petjump/levels/PetjumpLevelSetJson.h"

#include <stdexcept>

#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"

using nlohmann::json;

namespace PetjumpLevelSetJson {
namespace {

// Brings a path and its problem up from any depth of the readers to the single catch in Read.
// Other exception types pass through that catch.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& path, const std::string& problem) { throw FieldError(path + ": " + problem); }

// Extends a path by one key. The document itself has the empty path, so "id" stays "id" there and
// becomes "serieses[0].id" under "serieses[0]".
std::string Field(const std::string& path, const char* key) { return path.empty() ? std::string(key) : path + "." + key; }

// The key is tested first because operator[] on a const json requires it to exist. Whole numbers
// pass too, so 6 reads as 6.0.
float ReadFloat(const json& obj, const char* key, float fallback, const std::string& path) {
    if (!obj.contains(key)) return fallback;
    const json& v = obj[key];
    if (!v.is_number()) Fail(Field(path, key), "expected a number");
    return static_cast<float>(v.get<double>());
}

// Takes integers only: 6 passes, while 6.0 is refused because the parser stores it as floating
// point. The range is compared on 64 bits before the cast, so 3000000000 is reported instead of
// turning into another int.
int ReadInt(const json& obj, const char* key, int fallback, const std::string& path) {
    if (!obj.contains(key)) return fallback;
    const json& v = obj[key];
    if (!v.is_number_integer()) Fail(Field(path, key), "expected a whole number");
    const auto value = v.get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) Fail(Field(path, key), "out of range");
    return static_cast<int>(value);
}

std::string ReadString(const json& obj, const char* key, const std::string& path) {
    if (!obj.contains(key)) return {};
    const json& v = obj[key];
    if (!v.is_string()) Fail(Field(path, key), "expected a text");
    return v.get<std::string>();
}

// Returns a reference into obj, valid only while obj lives. A missing key yields the static empty
// array, so callers can loop without a special case.
const json& ReadArray(const json& obj, const char* key, const std::string& path) {
    static const json empty = json::array();
    if (!obj.contains(key)) return empty;
    const json& v = obj[key];
    if (!v.is_array()) Fail(Field(path, key), "expected a list");
    return v;
}

void RequireObject(const json& v, const std::string& path) {
    if (!v.is_object()) Fail(path, "expected an object");
}

eng::Color ReadColor(const json& obj, const char* key, const std::string& path) {
    if (!obj.contains(key)) return eng::Color();
    const json& v = obj[key];
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) Fail(Field(path, key), "expected [r, g, b] or [r, g, b, a]");
    // Alpha starts at 1, so [1, 0.5, 0] gives (1, 0.5, 0, 1). Components are not clamped.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) Fail(Field(path, key) + "[" + std::to_string(i) + "]", "expected a number");
        c[i] = static_cast<float>(v[i].get<double>());
    }
    return eng::Color(c[0], c[1], c[2], c[3]);
}

PetjumpObstacleType ReadObstacleTypes(const json& obj, const std::string& path) {
    if (!obj.contains("obstacleTypes")) return PetjumpObstacleType::None;
    const json& v = obj["obstacleTypes"];
    const std::string field = Field(path, "obstacleTypes");
    if (v.is_number_integer()) {
        const auto value = v.get<int64_t>();
        // Gathers the bits of the known kinds and refuses a value with others. Were the kinds 1, 2
        // and 4, all would be 7: 5 passes and 8 fails. The test runs before the cast, on 64 bits,
        // so high bits cannot drop out unnoticed.
        int64_t all = 0;
        for (PetjumpObstacleType t : kPetjumpObstacleTypes) all |= static_cast<int32_t>(t);
        if (value < 0 || (value & ~all) != 0) Fail(field, "holds bits of no obstacle kind");
        return static_cast<PetjumpObstacleType>(value);
    }
    if (!v.is_array()) Fail(field, "expected flags or a list of obstacle kind names");
    PetjumpObstacleType flags = PetjumpObstacleType::None;
    for (size_t i = 0; i < v.size(); ++i) {
        PetjumpObstacleType kind;
        // The type test must come first, since get on a non-text value would throw an exception
        // that Read does not catch. An empty list gives None.
        if (!v[i].is_string() || !TryParsePetjumpObstacleType(v[i].get<std::string>(), kind))
            Fail(field + "[" + std::to_string(i) + "]", "not an obstacle kind name");
        flags = flags | kind;
    }
    return flags;
}

std::shared_ptr<PetjumpRoundData> ReadRound(const json& j, const std::string& path,
                                            const std::shared_ptr<PetJumpSeriesLevels>& series) {
    RequireObject(j, path);
    auto round = std::make_shared<PetjumpRoundData>();
    // The new record's own initial values serve as fallbacks, so a default changed in
    // PetjumpRoundData holds here too. RoundType and the run-time fields are not read.
    round->barCount = ReadInt(j, "barCount", round->barCount, path);
    round->speed = ReadFloat(j, "speed", round->speed, path);
    round->speedVariance = ReadFloat(j, "speedVariance", round->speedVariance, path);
    round->range = ReadFloat(j, "range", round->range, path);
    round->rangeVariance = ReadFloat(j, "rangeVariance", round->rangeVariance, path);
    round->obstacleProb = ReadFloat(j, "obstacleProb", round->obstacleProb, path);
    round->obstacleTypes = ReadObstacleTypes(j, path);
    // A weak reference: the series already owns the round, and a strong one back would keep both
    // alive for ever.
    round->seriesRef = series;
    return round;
}

std::shared_ptr<PetJumpSeriesLevels> ReadSeries(const json& j, const std::string& path) {
    RequireObject(j, path);
    // Made before its rounds, since each of them takes a reference to it.
    auto series = std::make_shared<PetJumpSeriesLevels>();
    series->id = ReadString(j, "id", path);
    series->boxProb = ReadFloat(j, "boxProb", 0, path);
    series->boxMax = ReadInt(j, "boxMax", 0, path);
    if (j.contains("slot")) {
        RequireObject(j["slot"], Field(path, "slot"));
        series->slot.id = ReadString(j["slot"], "id", Field(path, "slot"));
    }
    const json& levels = ReadArray(j, "levels", path);
    for (size_t i = 0; i < levels.size(); ++i)
        series->levels.push_back(ReadRound(levels[i], path + ".levels[" + std::to_string(i) + "]", series));
    return series;
}

json ColorJson(const eng::Color& c) { return json::array({c.r, c.g, c.b, c.a}); }

}  // namespace

// A wrong value in the third round of the first series gives "<source>:
// serieses[0].levels[2].speed: expected a number". A successful read clears error.
std::shared_ptr<PetjumpLevelSet> Read(const json& doc, const std::string& source, std::string& error) {
    try {
        RequireObject(doc, "(document)");
        auto set = std::make_shared<PetjumpLevelSet>();
        const json& themes = ReadArray(doc, "colorThemes", "");
        for (size_t i = 0; i < themes.size(); ++i) {
            const std::string path = "colorThemes[" + std::to_string(i) + "]";
            RequireObject(themes[i], path);
            set->colorThemes.push_back({ReadColor(themes[i], "bgTopColor", path), ReadColor(themes[i], "bgMidColor", path),
                                        ReadColor(themes[i], "bgBottomColor", path)});
        }
        const json& serieses = ReadArray(doc, "serieses", "");
        for (size_t i = 0; i < serieses.size(); ++i)
            set->serieses.push_back(ReadSeries(serieses[i], "serieses[" + std::to_string(i) + "]"));
        error.clear();
        return set;
    } catch (const FieldError& e) {
        error = source + ": " + e.what();
        return nullptr;
    }
}

std::shared_ptr<PetjumpLevelSet> Load(const std::string& resourcePath) {
    auto asset = eng::Resources::Load<eng::TextAsset>(resourcePath);
    if (!asset) {
        eng::Log::Error("Petjump level set '" + resourcePath + "' is missing");
        return nullptr;
    }
    // The last argument turns parse exceptions off, so bad text comes back as a discarded value.
    json doc = json::parse(asset->text, nullptr, false);
    if (doc.is_discarded()) {
        eng::Log::Error(resourcePath + ": not valid JSON");
        return nullptr;
    }
    std::string error;
    auto set = Read(doc, resourcePath, error);
    if (!set) eng::Log::Error(error);
    return set;
}

// Writes authored fields even at their defaults. Round types, run-time fields and seriesRef are
// left out; the nesting restores seriesRef on reading. Series and round pointers must not be null.
json Write(const PetjumpLevelSet& set) {
    json doc = json::object();
    doc["colorThemes"] = json::array();
    for (const PetjumpColorTheme& t : set.colorThemes)
        doc["colorThemes"].push_back({{"bgTopColor", ColorJson(t.bgTopColor)},
                                      {"bgMidColor", ColorJson(t.bgMidColor)},
                                      {"bgBottomColor", ColorJson(t.bgBottomColor)}});
    doc["serieses"] = json::array();
    for (const auto& s : set.serieses) {
        json levels = json::array();
        for (const auto& r : s->levels) {
            json kinds = json::array();
            for (PetjumpObstacleType k : ObstacleKinds(r->obstacleTypes)) kinds.push_back(ToString(k));
            levels.push_back({{"barCount", r->barCount},
                              {"speed", r->speed},
                              {"speedVariance", r->speedVariance},
                              {"range", r->range},
                              {"rangeVariance", r->rangeVariance},
                              {"obstacleProb", r->obstacleProb},
                              {"obstacleTypes", kinds}});
        }
        // The doubled braces round the slot's id make an object; a single pair would make a
        // two-element array, which Read refuses.
        doc["serieses"].push_back({{"id", s->id},
                                   {"boxProb", s->boxProb},
                                   {"boxMax", s->boxMax},
                                   {"slot", {{"id", s->slot.id}}},
                                   {"levels", levels}});
    }
    return doc;
}

}  // namespace PetjumpLevelSetJson

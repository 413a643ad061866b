/*
 * Turns the JSON text of a playable record into pauses with strict type checks. FromJson walks the
 * pause list, while ReadPause and ReadFloat throw on a wrong type; FromJson catches that together
 * with parse errors, so one bad field rejects the whole record instead of leaving a partly filled
 * one.
 */
#include "sdk/ads/crosspromo/PlayableData.h"

#include <nlohmann/json.hpp>

namespace Quorvin::SDK::Ads {
namespace {

using Json = nlohmann::json;

float ReadFloat(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) return 0.0f;
    if (!it->is_number()) throw std::invalid_argument(key);
    return it->get<float>();
}

PauseData ReadPause(const Json& item) {
    if (!item.is_object()) throw std::invalid_argument("pause");
    PauseData pause;
    if (auto it = item.find("frame"); it != item.end()) {
        // A number written as 30.0 is a float to the parser and is refused.
        if (!it->is_number_integer()) throw std::invalid_argument("frame");
        pause.frame = it->get<int>();
    }
    if (auto it = item.find("action"); it != item.end()) {
        if (!it->is_number_integer()) throw std::invalid_argument("action");
        pause.action = static_cast<PlayableAction>(it->get<int>());
    }
    if (auto it = item.find("points"); it != item.end()) {
        if (!it->is_array()) throw std::invalid_argument("points");
        for (const Json& point : *it) {
            if (!point.is_object()) throw std::invalid_argument("point");
            pause.points.emplace_back(ReadFloat(point, "x"), ReadFloat(point, "y"));
        }
    }
    return pause;
}

}  // namespace

std::optional<PlayableData> PlayableData::FromJson(std::string_view text) {
    try {
        const Json root = Json::parse(text);
        if (!root.is_object()) return std::nullopt;
        PlayableData data;
        // A missing list is valid and gives a record with no pauses, unlike a list of the wrong
        // type.
        if (auto it = root.find("pauseData"); it != root.end()) {
            if (!it->is_array()) return std::nullopt;
            for (const Json& item : *it) data.pauseData.push_back(ReadPause(item));
        }
        return data;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace Quorvin::SDK::Ads

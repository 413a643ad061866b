/*
 * Writes and reads a list of texts as a JSON object with one field; reading is all or nothing, so
 * a caller gets no partial list.
 */
#include "shell/ui/JsonList.h"

#include <nlohmann/json.hpp>

#include "platform/engine/text/JsonReader.h"

namespace JsonList {

std::string FromList(const std::vector<std::string>& list, bool prettyPrint) {
    nlohmann::json j = nlohmann::json::object();
    j["list"] = list;
    return prettyPrint ? j.dump(4) : j.dump();
}

std::optional<std::vector<std::string>> FromJson(std::string_view json) {
    nlohmann::json j = eng::JsonReader::Parse(json);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    auto it = j.find("list");
    if (it == j.end() || !it->is_array()) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& item : *it) {
        // One item of another type rejects the whole text: {"list":["a",1]} gives none, while
        // {"list":[]} gives an empty list.
        if (!item.is_string()) return std::nullopt;
        out.push_back(item.get<std::string>());
    }
    return out;
}

}  // namespace JsonList

#pragma once
// A list of texts as the compact JSON record {"list":[...]}, the payload form of local
// notifications.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace JsonList {

/// The JSON text of a record holding the list (indented when prettyPrint).
std::string FromList(const std::vector<std::string>& list, bool prettyPrint = false);
/// The list read from such a text; none when the text is not JSON, has no "list" array, or an
/// item is not a text.
std::optional<std::vector<std::string>> FromJson(std::string_view json);

}  // namespace JsonList

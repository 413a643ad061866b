#pragma once
// Reads JSON that comes from outside the program (remote values, files kept in the data folder,
// saved records, content a user can edit). nlohmann's reader itself does not recurse, but
// dumping, copying and comparing a value recurse once per level, so a document nested a hundred
// thousand levels deep would overflow the stack later; such a document is refused here.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

class JsonReader {
public:
    /// Deepest nesting of arrays and objects accepted.
    static constexpr int kMaxDepth = 128;

    /// Nesting depth of arrays and objects in `text` (brackets inside strings do not count);
    /// counting stops once it passes `limit`.
    static int NestingDepth(std::string_view text, int limit = kMaxDepth);

    /// The parsed document, or a discarded value when `text` is not JSON or nests deeper than
    /// kMaxDepth; `why` (when given) then says which.
    template <class Json = nlohmann::json>
    static Json Parse(std::string_view text, std::string* why = nullptr) {
        if (NestingDepth(text) > kMaxDepth) {
            if (why) *why = TooDeep();
            return Json(Json::value_t::discarded);
        }
        Json doc = Json::parse(text, nullptr, false);
        if (doc.is_discarded() && why) *why = "not valid JSON";
        return doc;
    }

private:
    static std::string TooDeep();
};

}  // namespace eng

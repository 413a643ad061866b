/*
 * Writes a slot record as one line of JSON and reads it back with type and range checks. FromJson
 * parses the text, then fetches each member through ReadString or ReadInteger, which treat missing
 * and null alike and pass a bad member to Fail. Fail throws eng::FormatException, so a caller gets
 * a complete record or none.
 */
#include "progress/player/MergeSlotInfo.h"

#include <cstdint>
#include <limits>

#include "platform/engine/text/Exceptions.h"
#include "platform/engine/text/JsonReader.h"

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void Fail(const std::string& why) { throw eng::FormatException("Bad slot record: " + why); }

std::string ReadString(const Json& record, const char* name) {
    auto it = record.find(name);
    if (it == record.end() || it->is_null()) return {};
    if (!it->is_string()) Fail(std::string("\"") + name + "\" is not a text");
    return it->get<std::string>();
}

// The lower bound is tested only for negative numbers, because the parser stores non-negative ones
// as unsigned; a caller with a positive min would need a check in that branch too. A number with a
// decimal point, even 1.0, is refused.
int64_t ReadInteger(const Json& record, const char* name, int64_t min, int64_t max) {
    auto it = record.find(name);
    if (it == record.end() || it->is_null()) return 0;
    if (it->is_number_unsigned()) {
        const uint64_t u = it->get<uint64_t>();
        // Compared as unsigned before the cast, since a value above the int64_t maximum would
        // otherwise turn negative. For elementLevel, 3000000000 exceeds 2147483647 and fails here.
        if (u > static_cast<uint64_t>(max)) Fail(std::string("\"") + name + "\" is out of range");
        return static_cast<int64_t>(u);
    }
    if (!it->is_number_integer()) Fail(std::string("\"") + name + "\" is not a whole number");
    const int64_t v = it->get<int64_t>();
    if (v < min || v > max) Fail(std::string("\"") + name + "\" is out of range");
    return v;
}

}  // namespace

std::string MergeSlotInfo::ToJson() const {
    // The ordered JSON type keeps insertion order, so the order of these assignments is the member
    // order of the stored text.
    Json j;
    j["slotId"] = slotId;
    j["elementTypeName"] = elementTypeName;
    j["elementId"] = elementId;
    j["elementLevel"] = elementLevel;
    j["creationTime"] = creationTime.ToJson();
    j["locked"] = static_cast<int>(locked);
    // Invalid UTF-8 in a text member is replaced by U+FFFD; the default handler would throw
    // instead.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

MergeSlotInfo MergeSlotInfo::FromJson(std::string_view text) {
    std::string why;
    Json record = eng::JsonReader::Parse<Json>(text, &why);
    if (record.is_discarded()) Fail(why);
    if (!record.is_object()) Fail("not a JSON object");

    constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();
    MergeSlotInfo info;
    info.slotId = ReadString(record, "slotId");
    info.elementTypeName = ReadString(record, "elementTypeName");
    info.elementId = ReadString(record, "elementId");
    info.elementLevel = static_cast<int>(ReadInteger(record, "elementLevel", kIntMin, kIntMax));
    auto time = record.find("creationTime");
    if (time != record.end() && !time->is_null()) {
        if (!time->is_object()) Fail("\"creationTime\" is not an object");
        // Any 64-bit count is accepted here; its range as a date is checked only on conversion to
        // eng::DateTime.
        info.creationTime.value = ReadInteger(*time, "value", std::numeric_limits<int64_t>::min(),
                                              std::numeric_limits<int64_t>::max());
    }
    // Any int passes, so a lock number outside the enum is kept as it is and written back
    // unchanged by ToJson.
    info.locked = static_cast<LockedState>(ReadInteger(record, "locked", kIntMin, kIntMax));
    return info;
}

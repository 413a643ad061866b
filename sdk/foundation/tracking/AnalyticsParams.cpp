/*
 * Keeps event parameters in a plain vector and finds keys by linear search, so the order of adding
 * survives and no key occurs twice: Set and Add both look for the key before they append. ToText
 * turns one value into text.
 */
#include "sdk/foundation/tracking/AnalyticsParams.h"

#include <algorithm>

#include "platform/engine/text/Format.h"
#include "sdk/foundation/components/Exceptions.h"

namespace Quorvin::SDK::Analytics {

std::string ToText(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) return "null";
            else if constexpr (std::is_same_v<T, std::string>) return v;
            else return eng::Format("{0}", v);
        },
        value);
}

AnalyticsParams::AnalyticsParams(std::initializer_list<Entry> entries) {
    // Goes through Add, so the duplicate check also covers the initial list.
    for (const Entry& e : entries) Add(e.first, e.second);
}

void AnalyticsParams::Set(std::string_view key, AnalyticsValue value) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    // The entry keeps its position: setting a to 3 in a=1, b=2 gives a=3, b=2, while Remove and
    // then Add would move a to the end.
    if (it != entries_.end()) it->second = std::move(value);
    else entries_.emplace_back(std::string(key), std::move(value));
}

void AnalyticsParams::Add(std::string_view key, AnalyticsValue value) {
    if (Contains(key))
        throw ArgumentException("An item with the same key has already been added. Key: " + std::string(key));
    entries_.emplace_back(std::string(key), std::move(value));
}

bool AnalyticsParams::Remove(std::string_view key) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

const AnalyticsValue* AnalyticsParams::Find(std::string_view key) const {
    for (const Entry& e : entries_)
        if (e.first == key) return &e.second;
    return nullptr;
}

}  // namespace Quorvin::SDK::Analytics

#pragma once
// The parameters of an analytics event: text keys to values of the types the funnel sends (int,
// float, double, bool, text) or none, kept in the order they were added (the order in which an
// event's parameters are written and described).
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Quorvin::SDK::Analytics {

/// One parameter value; std::monostate is none.
using AnalyticsValue = std::variant<std::monostate, int, float, double, bool, std::string>;

/// The value's text: numbers in the invariant default form, bools True/False, none as "null".
std::string ToText(const AnalyticsValue& value);

class AnalyticsParams {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;
    using const_iterator = std::vector<Entry>::const_iterator;

    AnalyticsParams() = default;
    /// Adds each entry in order; a repeated key raises ArgumentException.
    AnalyticsParams(std::initializer_list<Entry> entries);

    /// Replaces the value of a present key in place, or appends the entry.
    void Set(std::string_view key, AnalyticsValue value);
    /// Appends the entry; a present key raises ArgumentException
    /// "An item with the same key has already been added. Key: <key>".
    void Add(std::string_view key, AnalyticsValue value);
    /// Removes the key; false when absent.
    bool Remove(std::string_view key);
    /// The value of the key, or none when absent (pointer valid until the next change).
    const AnalyticsValue* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    bool operator==(const AnalyticsParams&) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace Quorvin::SDK::Analytics

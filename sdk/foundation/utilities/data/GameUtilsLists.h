#pragma once
// GameUtils, number lists from text and list helpers. The remote and stored tables of the game
// are comma-separated numbers read with these: unreadable pieces are dropped, and reads by a
// series, tier or level index are clamped into the list.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "sdk/foundation/components/Exceptions.h"

namespace Quorvin::SDK::Utilities::GameUtils {

/// The pieces of text between delimiters (empty pieces kept) that read as 32-bit whole numbers
/// (white space around and a leading sign allowed), in order; the others are dropped.
std::vector<int> SplitToInts(std::string_view sNumbers, char delimiter = ',');
/// The pieces that read as 32-bit reals in the invariant culture with every number style
/// (white space, leading or trailing sign, parentheses, exponent, currency sign); others dropped.
std::vector<float> SplitToFloats(std::string_view sNumbers, char delimiter = ',');

/// The item at index clamped into the list (below 0: the first, past the end: the last); the
/// type's default (0 for numbers, none for pointers) for an empty list.
template <class List>
typename List::value_type GetClamped(const List& list, int index) {
    if (list.empty()) return typename List::value_type{};
    const int last = static_cast<int>(list.size()) - 1;
    return list[static_cast<size_t>(std::clamp(index, 0, last))];
}
/// GetClamped of a list that may be none.
template <class List>
typename List::value_type GetClamped(const List* list, int index) {
    return list ? GetClamped(*list, index) : typename List::value_type{};
}
/// The item at count / 2 (the upper middle of an even count); the default for an empty list.
template <class List>
typename List::value_type GetMid(const List& list) {
    if (list.empty()) return typename List::value_type{};
    return list[list.size() / 2];
}
/// GetMid of a list that may be none.
template <class List>
typename List::value_type GetMid(const List* list) {
    return list ? GetMid(*list) : typename List::value_type{};
}
/// Removes the last item; nothing for an empty list.
template <class List>
void RemoveLast(List& list) {
    if (!list.empty()) list.pop_back();
}
/// Sets o to def when o equals cond.
template <class T>
void DefIf(T& o, const T& cond, const T& def) {
    if (o == cond) o = def;
}
/// Whether value equals any item of values.
template <class T, class Range>
bool InArray(const T& value, const Range& values) {
    for (const auto& v : values)
        if (v == value) return true;
    return false;
}
/// InArray for a braced list of values.
template <class T>
bool InArray(const T& value, std::initializer_list<T> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

/// Text of one list item as StringifyList writes it.
std::string ItemText(const std::string& item);
std::string ItemText(std::string_view item);
std::string ItemText(const char* item);
std::string ItemText(int item);
std::string ItemText(long long item);
std::string ItemText(float item);
std::string ItemText(double item);
std::string ItemText(bool item);
/// A pointer item: the object's text; a none item raises NullReferenceException.
template <class T>
std::string ItemText(const T* item) {
    if (!item) throw NullReferenceException("StringifyList: an item is none");
    return ItemText(*item);
}

/// The text of each item joined by ", " (empty for an empty list).
template <class Range>
std::string StringifyList(const Range& list) {
    std::string out;
    bool first = true;
    for (const auto& item : list) {
        if (!first) out += ", ";
        first = false;
        if constexpr (std::is_integral_v<std::decay_t<decltype(item)>> &&
                      !std::is_same_v<std::decay_t<decltype(item)>, bool>)
            out += ItemText(static_cast<long long>(item));
        else
            out += ItemText(item);
    }
    return out;
}

}  // namespace Quorvin::SDK::Utilities::GameUtils

#pragma once
// Name tables of enums with consecutive values from 0: the member name of a value and the value
// of an exact name. Used by the advert vocabulary.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace Quorvin::SDK::Ads::Enums::detail {

/// names[value], or the decimal value when it is outside the table.
template <class E, std::size_t N>
std::string NameOf(E value, const std::array<const char*, N>& names) {
    auto index = static_cast<long long>(value);
    if (index >= 0 && index < static_cast<long long>(N)) return names[static_cast<std::size_t>(index)];
    return std::to_string(index);
}

/// The value whose name equals name exactly; false leaves out unchanged.
template <class E, std::size_t N>
bool ValueOf(std::string_view name, const std::array<const char*, N>& names, E& out) {
    for (std::size_t i = 0; i < N; ++i) {
        if (name == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

}  // namespace Quorvin::SDK::Ads::Enums::detail

#pragma once
// The typed read of a remote-configuration value. The reading is chosen by the type of the
// default: a 32-bit integer takes the 64-bit reading cut to its low 32 bits, a float the double
// reading rounded to single precision, a bool the boolean reading, a text the text. A key that
// is not in the key set is not looked up in the SDK.
#include <any>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/services/remoteconfig/ConfigValue.h"

namespace Quorvin::SDK::Extensions::RemoteConfigValueExtensions {

/// The SDK's value for a key of the key set; any other key raises Exception
/// "The given key '<key>' was not present in the key set." (the SDK is not asked).
eng::ConfigValue GetConfigValue(const std::set<std::string>& keys, std::string_view key);

/// The value read as the type held by defaultValue (int, float, bool or std::string). Raises
/// the missing-key Exception for a key outside the set, FormatException for a value that cannot be
/// read as the type, and ArgumentException "requested type not supported by remote config:
/// type=<name>" for any other type, an empty default included.
std::any GetValueObject(const std::set<std::string>& keys, std::string_view key, const std::any& defaultValue);

/// The value read as int, float, bool or std::string, or none for a key outside the set or a
/// value that cannot be read as the type (always none for any other type); takes no exception.
template <class T>
std::optional<T> TryGetValue(const std::set<std::string>&, std::string_view) {
    return std::nullopt;
}
template <> std::optional<int> TryGetValue<int>(const std::set<std::string>& keys, std::string_view key);
template <> std::optional<float> TryGetValue<float>(const std::set<std::string>& keys, std::string_view key);
template <> std::optional<bool> TryGetValue<bool>(const std::set<std::string>& keys, std::string_view key);
template <>
std::optional<std::string> TryGetValue<std::string>(const std::set<std::string>& keys, std::string_view key);

/// The value read as T, or defaultValue when anything goes wrong (nothing is logged).
template <class T>
T GetValue(const std::set<std::string>& keys, std::string_view key, const T& defaultValue) {
    return TryGetValue<T>(keys, key).value_or(defaultValue);
}

}  // namespace Quorvin::SDK::Extensions::RemoteConfigValueExtensions

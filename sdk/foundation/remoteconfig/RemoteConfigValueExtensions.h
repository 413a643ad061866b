#pragma once
// The typed read of a remote-configuration value. The reading is chosen by the type of the
// default: a 32-bit integer takes the 64-bit reading cut to its low 32 bits, a float the double
// reading rounded to single precision, a bool the boolean reading, a text the text. A key that
// is not in the key set is not looked up in the SDK.
#include <any>
#include <set>
#include <string>
#include <string_view>

#include "platform/services/ConfigValue.h"

namespace Quorvin::SDK::Extensions::RemoteConfigValueExtensions {

/// The SDK's value for a key of the key set; any other key raises Exception
/// "The given key '<key>' was not present in the key set." (the SDK is not asked).
eng::ConfigValue GetConfigValue(const std::set<std::string>& keys, std::string_view key);

/// The value read as the type held by defaultValue (int, float, bool or std::string). Raises
/// the missing-key Exception for a key outside the set, FormatException for a value that cannot be
/// read as the type, and ArgumentException "requested type not supported by remote config:
/// type=<name>" for any other type, an empty default included.
std::any GetValueObject(const std::set<std::string>& keys, std::string_view key, const std::any& defaultValue);

/// The value read as T, or defaultValue when anything goes wrong (nothing is logged).
template <class T>
T GetValue(const std::set<std::string>& keys, std::string_view key, const T& defaultValue) {
    try {
        std::any value = GetValueObject(keys, key, std::any(defaultValue));
        return std::any_cast<T>(value);
    } catch (...) {
        return defaultValue;
    }
}

}  // namespace Quorvin::SDK::Extensions::RemoteConfigValueExtensions

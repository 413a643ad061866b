/*
 * Reads one remote value as int, float, bool or text in two ways. TryGetValue goes through Lookup
 * and answers none for an unknown key or an unreadable value, which lets GetValue fall back to the
 * default; GetValueObject goes through GetConfigValue and throws instead. Both ask the service
 * only for keys in the given set and apply the same conversions, so a change to a reading in one
 * belongs in the other too.
 */
#include "sdk/foundation/remoteconfig/RemoteConfigValueExtensions.h"

#include <cstdint>

#include "platform/services/registry/Services.h"
#include "sdk/foundation/components/Exceptions.h"
#include "sdk/foundation/components/TypeName.h"

namespace Quorvin::SDK::Extensions::RemoteConfigValueExtensions {

eng::ConfigValue GetConfigValue(const std::set<std::string>& keys, std::string_view key) {
    // The set compares std::string keys only, so the view has to be copied into a string for the
    // search.
    if (!keys.contains(std::string(key)))
        throw Exception("The given key '" + std::string(key) + "' was not present in the key set.");
    return eng::Services::RemoteConfig().GetValue(key);
}

namespace {

std::optional<eng::ConfigValue> Lookup(const std::set<std::string>& keys, std::string_view key) {
    if (!keys.contains(std::string(key))) return std::nullopt;
    return eng::Services::RemoteConfig().GetValue(key);
}

// Keeps the low 32 bits as a signed number: 4294967301 (2^32 + 5) becomes 5, and 3000000000
// becomes -1294967296.
int LowBits(int64_t v) { return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

}  // namespace

template <>
std::optional<int> TryGetValue<int>(const std::set<std::string>& keys, std::string_view key) {
    std::optional<eng::ConfigValue> value = Lookup(keys, key);
    if (!value) return std::nullopt;
    std::optional<int64_t> v = value->LongValue();
    if (!v) return std::nullopt;
    return LowBits(*v);
}

template <>
std::optional<float> TryGetValue<float>(const std::set<std::string>& keys, std::string_view key) {
    std::optional<eng::ConfigValue> value = Lookup(keys, key);
    if (!value) return std::nullopt;
    std::optional<double> v = value->DoubleValue();
    if (!v) return std::nullopt;
    return static_cast<float>(*v);
}

template <>
std::optional<bool> TryGetValue<bool>(const std::set<std::string>& keys, std::string_view key) {
    std::optional<eng::ConfigValue> value = Lookup(keys, key);
    if (!value) return std::nullopt;
    return value->BooleanValue();
}

template <>
std::optional<std::string> TryGetValue<std::string>(const std::set<std::string>& keys, std::string_view key) {
    std::optional<eng::ConfigValue> value = Lookup(keys, key);
    if (!value) return std::nullopt;
    return value->StringValue();
}

std::any GetValueObject(const std::set<std::string>& keys, std::string_view key, const std::any& defaultValue) {
    eng::ConfigValue value = GetConfigValue(keys, key);
    // The key was checked first, so a missing key is what gets reported even when the type is
    // unsupported too.
    const std::type_info& type = defaultValue.type();
    auto unreadable = [&] {
        return FormatException("remote config value of '" + std::string(key) + "' is not a " +
                               Utilities::TypeName::Short(type) + ": " + value.StringValue());
    };
    // Types must match exactly: a default holding a double or a const char* matches no branch and
    // ends in the ArgumentException.
    if (type == typeid(int)) {
        std::optional<int64_t> v = value.LongValue();
        if (!v) throw unreadable();
        return std::any(LowBits(*v));
    }
    if (type == typeid(float)) {
        std::optional<double> v = value.DoubleValue();
        if (!v) throw unreadable();
        return std::any(static_cast<float>(*v));
    }
    if (type == typeid(bool)) {
        std::optional<bool> v = value.BooleanValue();
        if (!v) throw unreadable();
        return std::any(*v);
    }
    // The text reading has no unreadable case, so nothing is checked.
    if (type == typeid(std::string)) return std::any(value.StringValue());
    throw ArgumentException("requested type not supported by remote config: type=" +
                            (defaultValue.has_value() ? Utilities::TypeName::Short(type) : std::string("null")));
}

}  // namespace Quorvin::SDK::Extensions::RemoteConfigValueExtensions

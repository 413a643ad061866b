#pragma once
// One remote-configuration value as the service SDK hands it out: the text it holds, where it
// came from, and readings as other types that fail (none) when the text is no such value.
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

/// Static: the key has no value at all (empty text); Default: an in-app default; Remote: fetched.
enum class ValueSource { Static, Default, Remote };

const char* ToString(ValueSource source);

class ConfigValue {
public:
    /// The static value: empty text.
    ConfigValue() = default;
    ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

    const std::string& StringValue() const { return text_; }
    ValueSource Source() const { return source_; }
    /// A decimal integer (optional sign, surrounding blanks allowed) in the 64-bit range.
    std::optional<int64_t> LongValue() const;
    /// A finite decimal number ("0.1", "-3", "1e5"; surrounding blanks allowed).
    std::optional<double> DoubleValue() const;
    /// true for 1, true, t, yes, y, on; false for 0, false, f, no, n, off and the empty text
    /// (any letter case, surrounding blanks allowed).
    std::optional<bool> BooleanValue() const;

private:
    std::string text_;
    ValueSource source_ = ValueSource::Static;
};

}  // namespace eng

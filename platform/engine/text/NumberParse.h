#pragma once
// Number parsing in the invariant culture : white space is
// U+0009-U+000D and U+0020, signs are "+" and "-", the decimal point is ".", the group
// separator ",", the currency sign "¤". Floating point results are correctly rounded; a value
// beyond the type's range reads as an infinity, "Infinity", "-Infinity" and "NaN" are accepted
// in any case.
#include <cstdint>
#include <string_view>

namespace eng {

/// Which parts a number text may have (bit flags, combinable with |).
enum class NumberStyles : unsigned {
    None = 0,
    AllowLeadingWhite = 1,
    AllowTrailingWhite = 2,
    AllowLeadingSign = 4,
    AllowTrailingSign = 8,
    AllowParentheses = 16,
    AllowDecimalPoint = 32,
    AllowThousands = 64,
    AllowExponent = 128,
    AllowCurrencySymbol = 256,
    /// White space around and a leading sign.
    Integer = 7,
    /// Integer plus trailing sign, decimal point and group separators.
    Number = 111,
    /// Integer plus decimal point and exponent.
    Float = 167,
    /// Every part: also a trailing sign, parentheses for a negative value, groups, "¤".
    Any = 511,
};

/// Combines styles.
constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
    return static_cast<NumberStyles>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
/// True when styles include the flag.
constexpr bool HasStyle(NumberStyles styles, NumberStyles flag) {
    return (static_cast<unsigned>(styles) & static_cast<unsigned>(flag)) != 0;
}

class NumberParse {
public:
    /// Integer style: optional white space around, an optional leading sign, digits only.
    /// Throws FormatException ("Input string was not in a correct format.") or
    /// OverflowException ("Value was either too large or too small for an Int32.").
    static int32_t ParseInt32(std::string_view text);
    /// Parse without the errors; false sets result to 0.
    static bool TryParseInt32(std::string_view text, int32_t& result);
    /// The same rules for 64 bits ("... for an Int64.").
    static int64_t ParseInt64(std::string_view text);
    static bool TryParseInt64(std::string_view text, int64_t& result);

    /// The default style of double and float parsing.
    static constexpr NumberStyles DefaultFloat = NumberStyles::Float | NumberStyles::AllowThousands;
    /// Throws FormatException for text that does not match the style.
    static double ParseDouble(std::string_view text, NumberStyles styles = DefaultFloat);
    static bool TryParseDouble(std::string_view text, double& result, NumberStyles styles = DefaultFloat);
    /// The same for a float, rounded once from the decimal text.
    static float ParseSingle(std::string_view text, NumberStyles styles = DefaultFloat);
    static bool TryParseSingle(std::string_view text, float& result, NumberStyles styles = DefaultFloat);
};

}  // namespace eng

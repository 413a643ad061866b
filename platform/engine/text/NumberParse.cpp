/*
 * Turns number text into integers and floating point values in two separate paths. The integer
 * path gathers an unsigned magnitude with a limit check on each digit, applies the sign at the end
 * and reports malformed text apart from overflow. The real path scans the text under the style
 * flags into significant digits and a decimal scale, then hands a normalised text to
 * std::from_chars for the rounding; text that fails the scan gets a second chance as an infinity
 * or NaN word. The public methods are thin wrappers that either throw or return false with a zero
 * result.
 */
#include "platform/engine/text/NumberParse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "platform/engine/text/Exceptions.h"
#include "platform/engine/text/Text.h"

namespace eng {
namespace {

const char* const kBadFormat = "Input string was not in a correct format.";
const std::string_view kCurrencySign = "\xC2\xA4";

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Nothing but NUL characters from pos on (trailing NULs are ignored).
bool OnlyNulsFrom(std::string_view s, size_t pos) {
    for (size_t i = pos; i < s.size(); ++i)
        if (s[i] != '\0') return false;
    return true;
}

enum class IntStatus { Ok, Format, Overflow };

// Scans white space, one optional sign, digits, white space and trailing NULs. The out parameters
// are written as the scan goes, so they mean something only when the status is Ok.
IntStatus ParseInteger(std::string_view s, uint64_t positiveLimit, bool& negative, uint64_t& magnitude) {
    size_t i = 0;
    negative = false;
    magnitude = 0;
    while (i < s.size() && IsWhite(s[i])) ++i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    if (i >= s.size() || !IsDigit(s[i])) return IntStatus::Format;
    // Two's complement reaches one further below zero than above: for 32 bits the limit is
    // 2147483647, or 2147483648 after a minus sign.
    const uint64_t limit = negative ? positiveLimit + 1 : positiveLimit;
    bool overflow = false;
    while (i < s.size() && IsDigit(s[i])) {
        uint64_t digit = static_cast<uint64_t>(s[i++] - '0');
        // Tests before multiplying, so the magnitude can't wrap. With limit 2147483647 and
        // magnitude 214748364, digit 7 gives (2147483640) / 10 = 214748364 and passes, while digit
        // 8 gives 214748363 and overflows. Digits are still consumed after an overflow, so that
        // "99999999999x" reports Format and not Overflow.
        if (!overflow && magnitude > (limit - digit) / 10) overflow = true;
        if (!overflow) magnitude = magnitude * 10 + digit;
    }
    while (i < s.size() && IsWhite(s[i])) ++i;
    if (!OnlyNulsFrom(s, i)) return IntStatus::Format;
    return overflow ? IntStatus::Overflow : IntStatus::Ok;
}

template <class T>
IntStatus ParseSigned(std::string_view s, T& result) {
    bool negative = false;
    uint64_t magnitude = 0;
    IntStatus st = ParseInteger(s, static_cast<uint64_t>(std::numeric_limits<T>::max()), negative, magnitude);
    if (st != IntStatus::Ok) return st;
    // Negates in unsigned arithmetic, because the magnitude of the lowest value has no positive
    // counterpart in T; the cast then yields that lowest value.
    result = negative ? static_cast<T>(0 - magnitude) : static_cast<T>(magnitude);
    return st;
}

// The parsed parts of a real number: value = 0.<digits> × 10^scale.
struct ParsedNumber {
    // Significant digits without leading zeros; empty means the value is zero.
    std::string digits;
    // Where the decimal point sits relative to the digits: "120.5" gives "1205" with scale 3,
    // "0.05" gives "5" with scale -1.
    int scale = 0;
    bool negative = false;
};

// The position may equal the text's length, where substr yields an empty view and so no match; a
// larger one would make substr throw.
bool Match(std::string_view s, size_t p, std::string_view what) { return s.substr(p, what.size()) == what; }

// Reads the longest prefix of s that forms a number under the styles; false when there is none.
bool ParseNumber(std::string_view s, NumberStyles styles, ParsedNumber& n, size_t& end) {
    // Progress bits. kSign also covers an opening parenthesis, so a number can't have both, and
    // kParens stays set until the closing one is found.
    constexpr int kSign = 1, kParens = 2, kDigits = 4, kNonZero = 8, kDecimal = 16, kCurrency = 32;
    int state = 0;
    bool currencyPending = HasStyle(styles, NumberStyles::AllowCurrencySymbol);
    size_t p = 0;
    // Reading past the end gives NUL, which no branch below accepts, so the loops stop there
    // without their own bounds checks.
    auto at = [&](size_t i) { return i < s.size() ? s[i] : '\0'; };

    char ch = at(p);
    while (true) {
        // White space is skipped here unless a sign came before it without a currency sign. So "-
        // 5" and "( 5)" end the loop at the blank and fail for lack of digits, while "-¤ 5" goes
        // on.
        if (!IsWhite(ch) || !HasStyle(styles, NumberStyles::AllowLeadingWhite) ||
            ((state & kSign) != 0 && (state & kCurrency) == 0)) {
            if (HasStyle(styles, NumberStyles::AllowLeadingSign) && (state & kSign) == 0 && (ch == '+' || ch == '-')) {
                state |= kSign;
                n.negative = ch == '-';
            } else if (ch == '(' && HasStyle(styles, NumberStyles::AllowParentheses) && (state & kSign) == 0) {
                state |= kSign | kParens;
                n.negative = true;
            } else if (currencyPending && Match(s, p, kCurrencySign)) {
                state |= kCurrency;
                currencyPending = false;
                // The sign takes two bytes; the shared step at the end of the loop moves over the
                // last one.
                p += kCurrencySign.size() - 1;
            } else {
                break;
            }
        }
        ch = at(++p);
    }

    // Group separators are skipped once a digit has been seen and before the decimal point, with
    // no check on group size: "1,2,3" reads as 123.
    while (true) {
        if (IsDigit(ch)) {
            state |= kDigits;
            if (ch != '0' || (state & kNonZero) != 0) {
                n.digits += ch;
                if ((state & kDecimal) == 0) ++n.scale;
                state |= kNonZero;
            } else if ((state & kDecimal) != 0) {
                // A zero between the point and the first significant digit isn't stored but moves
                // the scale down.
                --n.scale;
            }
        } else if (HasStyle(styles, NumberStyles::AllowDecimalPoint) && (state & kDecimal) == 0 && ch == '.') {
            state |= kDecimal;
        } else if (HasStyle(styles, NumberStyles::AllowThousands) && (state & kDigits) != 0 &&
                   (state & kDecimal) == 0 && ch == ',') {
        } else {
            break;
        }
        ch = at(++p);
    }

    if ((state & kDigits) == 0) return false;

    if ((ch == 'E' || ch == 'e') && HasStyle(styles, NumberStyles::AllowExponent)) {
        // Remembers the "E" so that the scan can go back to it when no exponent digits follow;
        // "12E" then ends before the "E" and the caller rejects the leftover text.
        size_t mark = p;
        ch = at(++p);
        bool negExp = false;
        if (ch == '+' || ch == '-') {
            negExp = ch == '-';
            ch = at(++p);
        }
        if (IsDigit(ch)) {
            int exp = 0;
            do {
                exp = exp * 10 + (ch - '0');
                ch = at(++p);
                // Caps the exponent and skips its remaining digits, so that a long digit run can't
                // overflow the int.
                if (exp > 1000) {
                    exp = 9999;
                    while (IsDigit(ch)) ch = at(++p);
                }
            } while (IsDigit(ch));
            n.scale += negExp ? -exp : exp;
        } else {
            p = mark;
            ch = at(p);
        }
    }

    // A trailing sign counts only when no sign or parenthesis came earlier, and a closing
    // parenthesis only when one is open.
    while (true) {
        if (!IsWhite(ch) || !HasStyle(styles, NumberStyles::AllowTrailingWhite)) {
            if (HasStyle(styles, NumberStyles::AllowTrailingSign) && (state & kSign) == 0 && (ch == '+' || ch == '-')) {
                state |= kSign;
                n.negative = ch == '-';
            } else if (ch == ')' && (state & kParens) != 0) {
                state &= ~kParens;
            } else if (currencyPending && Match(s, p, kCurrencySign)) {
                currencyPending = false;
                p += kCurrencySign.size() - 1;
            } else {
                break;
            }
        }
        ch = at(++p);
    }

    if ((state & kParens) != 0) return false;
    // Zero keeps no scale, whatever zeros or exponent it was written with, as in "0.000E50".
    if ((state & kNonZero) == 0) n.scale = 0;
    end = p;
    return true;
}


// "Infinity", "-Infinity", "NaN" and their signed spellings, with white space around.
template <class T>
bool ParseSymbol(std::string_view s, T& result) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    // The style flags play no part here: the words are accepted, and blanks around them dropped,
    // even under NumberStyles::None. On false the result is left untouched.
    constexpr T inf = std::numeric_limits<T>::infinity();
    constexpr T nan = std::numeric_limits<T>::quiet_NaN();
    if (eng::Text::EqualsIgnoreCase(s, "Infinity") || eng::Text::EqualsIgnoreCase(s, "+Infinity")) result = inf;
    else if (eng::Text::EqualsIgnoreCase(s, "-Infinity")) result = -inf;
    else if (eng::Text::EqualsIgnoreCase(s, "NaN") || eng::Text::EqualsIgnoreCase(s, "+NaN") || eng::Text::EqualsIgnoreCase(s, "-NaN")) result = nan;
    else return false;
    return true;
}

// T is also the type given to from_chars, so a float is rounded straight from the decimal text and
// not by way of a double.
template <class T>
bool TryParseReal(std::string_view s, NumberStyles styles, T& result) {
    ParsedNumber n;
    size_t end = 0;
    if (!ParseNumber(s, styles, n, end) || !OnlyNulsFrom(s, end)) return ParseSymbol(s, result);
    T value = 0;
    if (!n.digits.empty()) {
        // Moves the point behind the last digit: "120.5" has scale 3 and 4 digits, so it becomes
        // "1205e-1".
        std::string text = n.digits + "e" + std::to_string(static_cast<int64_t>(n.scale) - static_cast<int64_t>(n.digits.size()));
        auto r = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars leaves the value unchanged when out of range, so the scale decides the side:
        // "1e400" has scale 401 and becomes infinity, "1e-400" has scale -399 and becomes zero.
        if (r.ec == std::errc::result_out_of_range)
            value = n.scale > 0 ? std::numeric_limits<T>::infinity() : T(0);
    }
    // Applied to zero as well, so "-0" gives negative zero.
    result = n.negative ? -value : value;
    return true;
}

}  // namespace

int32_t NumberParse::ParseInt32(std::string_view text) {
    int32_t result = 0;
    IntStatus st = ParseSigned(text, result);
    if (st == IntStatus::Format) throw FormatException(kBadFormat);
    if (st == IntStatus::Overflow) throw OverflowException("Value was either too large or too small for an Int32.");
    return result;
}

bool NumberParse::TryParseInt32(std::string_view text, int32_t& result) {
    int32_t value = 0;
    // Malformed and out-of-range text both end here; the caller can't tell them apart.
    if (ParseSigned(text, value) != IntStatus::Ok) {
        result = 0;
        return false;
    }
    result = value;
    return true;
}

int64_t NumberParse::ParseInt64(std::string_view text) {
    int64_t result = 0;
    IntStatus st = ParseSigned(text, result);
    if (st == IntStatus::Format) throw FormatException(kBadFormat);
    if (st == IntStatus::Overflow) throw OverflowException("Value was either too large or too small for an Int64.");
    return result;
}

bool NumberParse::TryParseInt64(std::string_view text, int64_t& result) {
    int64_t value = 0;
    if (ParseSigned(text, value) != IntStatus::Ok) {
        result = 0;
        return false;
    }
    result = value;
    return true;
}

double NumberParse::ParseDouble(std::string_view text, NumberStyles styles) {
    double result = 0;
    if (!TryParseReal(text, styles, result)) throw FormatException(kBadFormat);
    return result;
}

// A value too large for a double still counts as success and gives an infinity; false means the
// text itself didn't match.
bool NumberParse::TryParseDouble(std::string_view text, double& result, NumberStyles styles) {
    double value = 0;
    bool ok = TryParseReal(text, styles, value);
    result = ok ? value : 0;
    return ok;
}

float NumberParse::ParseSingle(std::string_view text, NumberStyles styles) {
    float result = 0;
    if (!TryParseReal(text, styles, result)) throw FormatException(kBadFormat);
    return result;
}

// Range is judged as a float, so "1e39" succeeds with infinity here though it is finite as a
// double.
bool NumberParse::TryParseSingle(std::string_view text, float& result, NumberStyles styles) {
    float value = 0;
    bool ok = TryParseReal(text, styles, value);
    result = ok ? value : 0;
    return ok;
}

}  // namespace eng

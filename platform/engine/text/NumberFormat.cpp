/*
 * Turns numbers into text under a format that is either one letter with an optional precision or a
 * custom pattern. FormatFloating and FormatInteger parse the format, reduce the value to the
 * digits and scale of a NumberBuffer, and hand it to FormatStandard or FormatCustom; plain G, D
 * and X of integers skip the buffer. Standard floating-point forms are rounded by std::to_chars
 * while the buffer is filled, so the writers must not round them again, while integers and custom
 * patterns go through RoundDigits. The writers supply zeros once the digits run out, which is why
 * trailing zeros need not be stored.
 */
#include "platform/engine/text/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/text/Exceptions.h"

namespace eng {
namespace {

const char* const kBadSpecifier = "Format specifier was invalid.";

// A decimal number 0.<digits> × 10^scale; digits carry no leading or trailing zeros, and zero
// has no digits at all.
struct NumberBuffer {
    std::string digits;
    // Places the decimal point relative to the start of the digits: 1234.5 is "12345" with scale
    // 4, and 0.05 is "5" with scale -1.
    int scale = 0;
    // Floating-point values take it from the sign bit, so negative zero keeps its minus and -0.001
    // under F2 gives "-0.00".
    bool negative = false;
    // Set for integers, whose digits are exact: FormatStandard rounds these itself, and a zero
    // result loses its minus.
    bool integer = false;
};

// The scale stays as it is when zeros are cut, because it counts from the front: "1200" with scale
// 4 becomes "12" with scale 4. Zero gets scale 0, which the writers rely on.
void Trim(NumberBuffer& n) {
    size_t end = n.digits.find_last_not_of('0');
    n.digits.resize(end == std::string::npos ? 0 : end + 1);
    if (n.digits.empty()) n.scale = 0;
}

// Reads the "d.ddde±x" text of std::to_chars in scientific form.
void FromScientific(std::string_view text, NumberBuffer& n) {
    size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.') n.digits += c;
    int exponent = 0;
    std::string_view exp = text.substr(e + 1);
    // std::from_chars accepts a minus but no plus sign.
    if (!exp.empty() && exp[0] == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    // One digit stands before the point in this form but none in the buffer, hence the added 1:
    // "1.25e+02" becomes "125" with scale 3.
    n.scale = exponent + 1;
    Trim(n);
}

// Reads the "iii.fff" text of std::to_chars in fixed form.
void FromFixed(std::string_view text, NumberBuffer& n) {
    size_t dot = text.find('.');
    std::string_view whole = text.substr(0, dot);
    std::string all(whole);
    if (dot != std::string_view::npos) all.append(text.substr(dot + 1));
    size_t lead = all.find_first_not_of('0');
    if (lead == std::string::npos) {
        n.digits.clear();
        n.scale = 0;
        return;
    }
    n.digits = all.substr(lead);
    // Each leading zero dropped moves the point one place: "0.050" has one whole digit and two
    // leading zeros, so the scale is -1 and the digits end as "5".
    n.scale = static_cast<int>(whole.size()) - static_cast<int>(lead);
    Trim(n);
}

template <class T>
NumberBuffer Shortest(T value) {
    NumberBuffer n;
    n.negative = std::signbit(value);
    char buf[64];
    // Without a precision std::to_chars writes the fewest digits that read back as the same value
    // of type T. A float must therefore not be widened first: 0.1f gives the single digit 1, but
    // its double value needs many more.
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    FromScientific(std::string_view(buf, r.ptr - buf), n);
    return n;
}

// Rounds to `count` significant digits, which must be at least 1, since one digit stands before
// the point and the precision is count - 1.
template <class T>
NumberBuffer Significant(T value, int count) {
    NumberBuffer n;
    n.negative = std::signbit(value);
    std::vector<char> buf(static_cast<size_t>(count) + 32);
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value), std::chars_format::scientific,
                           count - 1);
    FromScientific(std::string_view(buf.data(), r.ptr - buf.data()), n);
    return n;
}

template <class T>
NumberBuffer Fractional(T value, int count) {
    NumberBuffer n;
    n.negative = std::signbit(value);
    // The spare 340 characters hold the whole part, which can reach 309 digits for the largest
    // double, and the point.
    std::vector<char> buf(static_cast<size_t>(count) + 340);
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value), std::chars_format::fixed, count);
    FromFixed(std::string_view(buf.data(), r.ptr - buf.data()), n);
    return n;
}

NumberBuffer FromInteger(bool negative, uint64_t magnitude) {
    NumberBuffer n;
    n.integer = true;
    n.negative = negative && magnitude != 0;
    n.digits = std::to_string(magnitude);
    // Taken before Trim, while the length still counts the trailing zeros.
    n.scale = static_cast<int>(n.digits.size());
    Trim(n);
    return n;
}

// Keeps `pos` digits, rounding the rest half away from zero.
void RoundDigits(NumberBuffer& n, int pos) {
    // `pos` may be zero or negative when the value is small against the pattern. At zero the first
    // digit can still round up to a new one, so 0.6 becomes 1; below zero nothing is kept and the
    // number becomes zero.
    int len = static_cast<int>(n.digits.size());
    int i = 0;
    while (i < pos && i < len) ++i;
    // Only the first dropped digit decides. Nines before it are removed as the carry passes them:
    // "1996" cut to three digits becomes "2", still with scale 4, which reads 2000.
    if (i == pos && i < len && n.digits[i] >= '5') {
        while (i > 0 && n.digits[i - 1] == '9') --i;
        if (i > 0) {
            ++n.digits[i - 1];
        } else {
            // All kept digits were nines, or none were kept, so the number gains a place: "996"
            // with scale 3 cut to two digits becomes "1" with scale 4, which reads 1000.
            ++n.scale;
            n.digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && n.digits[i - 1] == '0') --i;
    }
    n.digits.resize(i);
    if (i == 0) {
        if (n.integer) n.negative = false;
        n.scale = 0;
    }
}

struct Spec {
    char letter = 0;  // 0: a custom pattern
    int precision = -1;
};

// A single letter, alone or followed only by digits, is a standard form; other non-empty text
// leaves the letter 0 and is read as a custom pattern. Unknown letters pass here and are refused
// by the formatting functions.
Spec ParseSpec(std::string_view f) {
    Spec s;
    if (f.empty()) {
        s.letter = 'G';
        return s;
    }
    char c = f[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return s;
    size_t i = 1;
    int64_t p = 0;
    while (i < f.size() && f[i] >= '0' && f[i] <= '9') {
        p = p * 10 + (f[i++] - '0');
        // Tested after each digit, so `p` stays far from overflow and fits the int precision.
        if (p > 999999999) throw FormatException(kBadSpecifier);
    }
    if (i != f.size()) return s;
    s.letter = c;
    // -1 tells a missing precision from an explicit 0: "F" writes two decimals, "F0" none.
    s.precision = f.size() == 1 ? -1 : static_cast<int>(p);
    return s;
}

void AppendExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
    out += expChar;
    if (value < 0) {
        out += '-';
        value = -value;
    } else if (positiveSign) {
        out += '+';
    }
    out += fmt::format("{:0{}d}", value, minDigits);
}

void AppendGeneral(std::string& out, const NumberBuffer& n, int maxDigits, char expChar) {
    // The scale is the number of whole digits. More than maxDigits of them, or more than three
    // zeros after the point, switch to an exponent: 0.0001 has scale -3 and stays plain, 0.00001
    // has scale -4 and becomes 1E-05.
    int digPos = n.scale;
    bool scientific = false;
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    size_t d = 0;
    if (digPos > 0) {
        do {
            out += d < n.digits.size() ? n.digits[d++] : '0';
        } while (--digPos > 0);
    } else {
        out += '0';
    }
    if (d < n.digits.size() || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos) out += '0';
        out.append(n.digits, d, std::string::npos);
    }
    if (scientific) AppendExponent(out, n.scale - 1, expChar, 2, true);
}

// `maxDigits` counts the digit before the point as well, so 1 writes no point at all.
void AppendScientific(std::string& out, const NumberBuffer& n, int maxDigits, char expChar) {
    size_t d = 0;
    out += d < n.digits.size() ? n.digits[d++] : '0';
    if (maxDigits != 1) out += '.';
    while (--maxDigits > 0) out += d < n.digits.size() ? n.digits[d++] : '0';
    // Zero has scale 0, which would give the exponent -1, so it is set to 0 here.
    AppendExponent(out, n.digits.empty() ? 0 : n.scale - 1, expChar, 3, true);
}

// Cuts without rounding, so `n` must already be rounded to `decimals` places; integers have no
// digits after the point.
void AppendFixed(std::string& out, const NumberBuffer& n, int decimals, bool groups) {
    int digPos = n.scale;
    size_t d = 0;
    if (digPos > 0) {
        std::string whole;
        for (int k = 0; k < digPos; ++k) whole += d < n.digits.size() ? n.digits[d++] : '0';
        if (groups) {
            for (size_t k = 0; k < whole.size(); ++k) {
                // A comma goes in where the digits still to come are a multiple of three: in 12345
                // that is before the 3.
                if (k > 0 && (whole.size() - k) % 3 == 0) out += ',';
                out += whole[k];
            }
        } else {
            out += whole;
        }
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        // A negative scale means zeros between the point and the first digit: 0.05 has scale -1
        // and gets one. The limit keeps tiny values within the asked decimals.
        if (digPos < 0) {
            int zeros = std::min(-digPos, decimals);
            out.append(static_cast<size_t>(zeros), '0');
            decimals -= zeros;
        }
        for (; decimals > 0; --decimals) out += d < n.digits.size() ? n.digits[d++] : '0';
    }
}

// Returns the offset where a section's text starts, or 0, the first section, when the wanted one
// is missing or empty. In "0;-0;zero" section 1 starts at 2 and section 2 at 5. Semicolons inside
// quotes or after a backslash do not separate.
size_t FindSection(std::string_view f, int section) {
    if (section == 0) return 0;
    size_t src = 0;
    while (true) {
        if (src >= f.size()) return 0;
        char ch = f[src++];
        switch (ch) {
        case '\'':
        case '"':
            while (src < f.size() && f[src++] != ch) {
            }
            break;
        case '\\':
            if (src < f.size()) ++src;
            break;
        case ';':
            if (--section != 0) break;
            if (src < f.size() && f[src] != ';') return src;
            return 0;
        default:
            break;
        }
    }
}

// Call it right after writing the digit at `digPos`, before counting down. Places count from the
// point with units as 1, and `sepPos` is used from its largest entry down: 1234567 has entries 3
// and 6, so commas follow the digits at places 7 and 4.
void AppendGroupedDigit(std::string& out, bool thousandSeps, int digPos, const std::vector<int>& sepPos, int& sepCtr) {
    if (thousandSeps && digPos > 1 && sepCtr >= 0 && digPos == sepPos[static_cast<size_t>(sepCtr)] + 1) {
        out += ',';
        --sepCtr;
    }
}

// Works in two passes over one section of the pattern: the first counts placeholders and finds
// scaling, grouping and exponent, after which the number is rounded to fit; the second writes the
// text. Zero takes the third section, negatives the second, the rest the first. `n` is changed on
// the way.
std::string FormatCustom(NumberBuffer& n, std::string_view f) {
    size_t section = FindSection(f, n.digits.empty() ? 2 : n.negative ? 1 : 0);
    int digitCount, decimalPos, firstDigit, lastDigit, scaleAdjust, thousandPos;
    bool thousandSeps, scientific;
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        // Stands for no '0' placeholder seen yet.
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandSeps = false;
        scaleAdjust = 0;
        size_t src = section;
        while (src < f.size()) {
            char ch = f[src++];
            if (ch == ';') break;
            switch (ch) {
            case '#':
                ++digitCount;
                break;
            case '0':
                if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                ++digitCount;
                lastDigit = digitCount;
                break;
            case '.':
                if (decimalPos < 0) decimalPos = digitCount;
                break;
            case ',':
                // A comma between digit placeholders asks for grouping, while commas directly
                // before the point each divide by 1000. Repeated commas at one spot are counted
                // here, the last of them after the scan: "0,," ends with an adjustment of -6 and
                // shows 1234567 as 1.
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount) {
                            scaleAdjust -= 3;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    scaleAdjust = 0;
                }
                break;
            case '%':
                // Two more places multiply by 100, so 0.25 under "0%" reads 25%.
                scaleAdjust += 2;
                break;
            case '\'':
            case '"':
                while (src < f.size() && f[src++] != ch) {
                }
                break;
            case '\\':
                if (src < f.size()) ++src;
                break;
            case 'E':
            case 'e':
                // An E counts as an exponent only with a zero right after it or after its sign;
                // otherwise it is literal text.
                if ((src < f.size() && f[src] == '0') ||
                    (src + 1 < f.size() && (f[src] == '+' || f[src] == '-') && f[src + 1] == '0')) {
                    while (++src < f.size() && f[src] == '0') {
                    }
                    scientific = true;
                }
                break;
            default:
                break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            if (thousandPos == decimalPos) scaleAdjust -= 3;
            else thousandSeps = true;
        }
        if (!n.digits.empty()) {
            n.scale += scaleAdjust;
            // Keeps the whole digits plus the places after the point: 12.345 under "0.00" keeps 2
            // + 3 - 1 = 4 digits and becomes 12.35. With an exponent, every placeholder takes one
            // digit.
            RoundDigits(n, scientific ? digitCount : n.scale + digitCount - decimalPos);
            if (n.digits.empty()) {
                // A number that rounds to zero moves to the zero section, so 0.001 under
                // "0.0;-0.0;none" reads "none". The digits are empty on the second round, so the
                // scale is not adjusted twice and the loop ends.
                size_t zeroSection = FindSection(f, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            if (n.integer) n.negative = false;
            n.scale = 0;
        }
        break;
    }

    // From here both are places relative to the point, units being 1 and the first decimal 0:
    // "#,##0.00" gives 1 and -2. Zeros are forced from the first place down to just above the
    // last.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos = scientific ? decimalPos : std::max(n.scale, decimalPos);
    // Positive when the number has more whole digits than the pattern has places for: 1234 under
    // "0" gives 3. Negative when placeholders come before its first digit: 12 under "0000" gives
    // -2.
    int adjust = scientific ? 0 : n.scale - decimalPos;

    std::vector<int> sepPos;
    int sepCtr = -1;
    if (thousandSeps) {
        // Counts the whole digits that will really be written, so that no comma is planned ahead
        // of the first one.
        int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        int numDigits = std::max(firstDigit, totalDigits);
        for (int group = 3; numDigits > group; group += 3) {
            sepPos.push_back(group);
            ++sepCtr;
        }
    }

    std::string out;
    // Other sections carry their own sign in the pattern. With scale 0 the minus waits until the
    // end, where it is added only if something was written.
    if (n.negative && section == 0 && n.scale != 0) out += '-';
    bool decimalWritten = false;
    size_t d = 0;
    const size_t len = n.digits.size();
    size_t src = section;
    while (src < f.size()) {
        char ch = f[src++];
        if (ch == ';') break;
        // The surplus whole digits go out before the first placeholder or the point, so no digit
        // is lost, even under ".00".
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            while (adjust > 0) {
                out += d < len ? n.digits[d++] : '0';
                AppendGroupedDigit(out, thousandSeps, digPos, sepPos, sepCtr);
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
        case '#':
        case '0': {
            char c;
            if (adjust < 0) {
                ++adjust;
                c = digPos <= firstDigit ? '0' : 0;
            } else {
                // Past the last digit, zeros are written only as far as the last '0' placeholder:
                // 1.5 under "0.0##" stays 1.5.
                c = d < len ? n.digits[d++] : digPos > lastDigit ? '0' : 0;
            }
            if (c != 0) {
                out += c;
                AppendGroupedDigit(out, thousandSeps, digPos, sepPos, sepCtr);
            }
            --digPos;
            break;
        }
        case '.':
            if (digPos != 0 || decimalWritten) break;
            // Leaves the point out when nothing would follow it: 3 under "0.##" is "3".
            if (lastDigit < 0 || (decimalPos < digitCount && d < len)) {
                out += '.';
                decimalWritten = true;
            }
            break;
        case ',':
            break;
        case '\'':
        case '"':
            while (src < f.size() && f[src] != ch) out += f[src++];
            if (src < f.size()) ++src;
            break;
        case '\\':
            if (src < f.size()) out += f[src++];
            break;
        case 'E':
        case 'e': {
            if (!scientific) {
                out += ch;
                if (src < f.size() && (f[src] == '+' || f[src] == '-')) out += f[src++];
                while (src < f.size() && f[src] == '0') out += f[src++];
                break;
            }
            bool positiveSign = false;
            int minDigits = 0;
            if (src < f.size() && f[src] == '0') {
                ++minDigits;
            } else if (src + 1 < f.size() && f[src] == '+' && f[src + 1] == '0') {
                positiveSign = true;
            } else if (!(src + 1 < f.size() && f[src] == '-' && f[src + 1] == '0')) {
                out += ch;
                break;
            }
            while (++src < f.size() && f[src] == '0') ++minDigits;
            if (minDigits > 10) minDigits = 10;
            // The placeholders before the point take up that many digits: 12345 under "0.00E+00"
            // has scale 5 and one such place, giving 1.23E+04.
            AppendExponent(out, n.digits.empty() ? 0 : n.scale - decimalPos, ch, minDigits, positiveSign);
            // Only the first exponent stands for the number; later ones are copied as text.
            scientific = false;
            break;
        }
        default:
            out += ch;
            break;
        }
    }
    if (n.negative && section == 0 && n.scale == 0 && !out.empty()) out.insert(0, "-");
    return out;
}

// The standard forms shared by floating point and integers; `n` holds exact digits for an
// integer, or correctly rounded ones (computed by the caller) for floating point.
std::string FormatStandard(NumberBuffer& n, char letter, int precision, int generalDigits) {
    std::string out;
    switch (letter) {
    case 'G':
    case 'g':
    case 'R':
    case 'r': {
        // Without a precision no digit is dropped, and `generalDigits` only sets how large a
        // number may grow before it gets an exponent.
        int maxDigits = precision > 0 ? precision : std::max(static_cast<int>(n.digits.size()), generalDigits);
        if (n.integer && precision > 0) RoundDigits(n, precision);
        if (n.negative) out += '-';
        AppendGeneral(out, n, maxDigits, letter == 'g' ? 'e' : 'E');
        return out;
    }
    case 'E':
    case 'e': {
        int p = precision < 0 ? 6 : precision;
        if (n.integer) RoundDigits(n, p + 1);
        if (n.negative) out += '-';
        AppendScientific(out, n, p + 1, letter);
        return out;
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
        int p = precision < 0 ? 2 : precision;
        if (n.negative) out += '-';
        AppendFixed(out, n, p, letter == 'N' || letter == 'n');
        return out;
    }
    case 'P':
    case 'p': {
        int p = precision < 0 ? 2 : precision;
        if (n.negative) out += '-';
        AppendFixed(out, n, p, true);
        out += " %";
        return out;
    }
    default:
        throw FormatException(kBadSpecifier);
    }
}

template <class T>
std::string FormatFloating(T value, std::string_view format, int generalDigits) {
    // Returned before the format is parsed, so even an invalid format does not throw for these
    // values.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    Spec spec = ParseSpec(format);
    if (spec.letter == 0) {
        // Patterns see at most 15 digits of a double or 7 of a float, which hides binary noise:
        // 0.1 + 0.2 reads as 0.3.
        NumberBuffer n = Significant(value, generalDigits);
        return FormatCustom(n, format);
    }
    NumberBuffer n;
    switch (spec.letter) {
    case 'R':
    case 'r':
        n = Shortest(value);
        return FormatStandard(n, spec.letter, -1, generalDigits);
    case 'G':
    case 'g':
        n = spec.precision > 0 ? Significant(value, spec.precision) : Shortest(value);
        return FormatStandard(n, spec.letter, spec.precision, generalDigits);
    case 'E':
    case 'e':
        n = Significant(value, (spec.precision < 0 ? 6 : spec.precision) + 1);
        return FormatStandard(n, spec.letter, spec.precision, generalDigits);
    case 'F':
    case 'f':
    case 'N':
    case 'n':
        n = Fractional(value, spec.precision < 0 ? 2 : spec.precision);
        return FormatStandard(n, spec.letter, spec.precision, generalDigits);
    case 'P':
    case 'p':
        // Two extra decimals are kept because the point then moves two places: 0.1234 under P1 is
        // rounded to 0.123 and reads 12.3 %. Zero keeps its scale, or it would be written as "00".
        n = Fractional(value, (spec.precision < 0 ? 2 : spec.precision) + 2);
        if (!n.digits.empty()) n.scale += 2;
        return FormatStandard(n, spec.letter, spec.precision, generalDigits);
    // D and X end up here, since they exist for integers only.
    default:
        throw FormatException(kBadSpecifier);
    }
}

}  // namespace

std::string NumberFormat::Format(double value, std::string_view format) { return FormatFloating(value, format, 15); }

std::string NumberFormat::Format(float value, std::string_view format) { return FormatFloating(value, format, 7); }

std::string NumberFormat::Format(int64_t value, std::string_view format) {
    return FormatInteger(value < 0, Magnitude(value), 64, format);
}

std::string NumberFormat::Format(uint64_t value, std::string_view format) {
    return FormatInteger(false, value, 64, format);
}

std::string NumberFormat::FormatInteger(bool negative, uint64_t magnitude, int bits, std::string_view format) {
    Spec spec = ParseSpec(format);
    if ((spec.letter == 'G' || spec.letter == 'g') && spec.precision <= 0)
        return (negative ? "-" : "") + std::to_string(magnitude);
    if (spec.letter == 'D' || spec.letter == 'd') {
        std::string digits = std::to_string(magnitude);
        // The precision counts digits without the sign: -5 under D3 is "-005".
        if (spec.precision > static_cast<int>(digits.size()))
            digits.insert(0, static_cast<size_t>(spec.precision) - digits.size(), '0');
        return (negative ? "-" : "") + digits;
    }
    if (spec.letter == 'X' || spec.letter == 'x') {
        // Rebuilds the two's complement pattern and cuts it to the type's width: -1 in 8 bits
        // prints FF. At 64 bits the mask is skipped, as shifting by the full width is undefined.
        uint64_t raw = negative ? 0 - magnitude : magnitude;
        if (bits < 64) raw &= (uint64_t{1} << bits) - 1;
        std::string hex = spec.letter == 'X' ? fmt::format("{:X}", raw) : fmt::format("{:x}", raw);
        if (spec.precision > static_cast<int>(hex.size()))
            hex.insert(0, static_cast<size_t>(spec.precision) - hex.size(), '0');
        return hex;
    }
    NumberBuffer n = FromInteger(negative, magnitude);
    if (spec.letter == 0) return FormatCustom(n, format);
    if (spec.letter == 'R' || spec.letter == 'r') throw FormatException(kBadSpecifier);
    if ((spec.letter == 'P' || spec.letter == 'p') && !n.digits.empty()) n.scale += 2;
    // The last argument has no effect: G arrives here only with a precision, and R was refused
    // above.
    return FormatStandard(n, spec.letter, spec.precision, 0);
}

}  // namespace eng

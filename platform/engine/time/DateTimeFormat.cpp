// DateTime text: the standard and custom forms of the invariant culture, and Parse.
#include <cctype>

#include <fmt/format.h>

#include "platform/engine/time/DateTime.h"
#include "platform/engine/text/Exceptions.h"

namespace eng {
namespace {

// Shared by the errors for an unknown standard letter, a fraction run longer than seven, and a
// dangling or doubled percent sign.
const char* const kBadFormat = "Input string was not in a correct format.";

// Indexed by the DayOfWeek value, so the order must match that enum, with Sunday at 0.
const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kDayAbbrev[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// Indexed by month - 1, because months count from 1.
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
const char* const kMonthAbbrev[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Turns a one-letter standard form into the custom pattern that ToString then interprets. Quoted
// parts are copied literally, which keeps letters such as the T and the GMT from being read as
// tokens. The r, u and s forms print the value's own clock time; U is the one letter that ToString
// converts to UTC first.
std::string_view ExpandStandard(char f) {
    switch (f) {
    case 'd': return "MM/dd/yyyy";
    case 'D': return "dddd, dd MMMM yyyy";
    case 'f': return "dddd, dd MMMM yyyy HH:mm";
    case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g': return "MM/dd/yyyy HH:mm";
    case 'G': return "MM/dd/yyyy HH:mm:ss";
    case 'm':
    case 'M': return "MMMM dd";
    case 'o':
    case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 'r':
    case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't': return "HH:mm";
    case 'T': return "HH:mm:ss";
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'U': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'y':
    case 'Y': return "yyyy MMMM";
    default: throw FormatException(kBadFormat);
    }
}

// Length of the run of equal characters at pos. With pos inside the text the result is at least 1,
// so a caller that adds it makes progress.
int RepeatCount(std::string_view f, size_t pos) {
    size_t end = pos;
    while (end < f.size() && f[end] == f[pos]) ++end;
    return static_cast<int>(end - pos);
}

// Pads with zeros to minDigits but does not cut longer numbers: 7 at width 2 gives "07", and 2024
// at width 3 gives "2024".
std::string Digits(int64_t value, int minDigits) { return fmt::format("{:0{}d}", value, minDigits); }

// Works on the magnitude so that hours and minutes come out positive: an offset of minus 3.5 hours
// gives "-3", "-03" or "-03:30" for token lengths 1, 2 and 3 or more. Zero takes a plus sign.
void AppendOffset(std::string& out, int64_t offsetTicks, int tokenLen) {
    out += offsetTicks >= 0 ? '+' : '-';
    int64_t mag = offsetTicks >= 0 ? offsetTicks : -offsetTicks;
    int64_t hours = mag / TimeSpan::TicksPerHour;
    int64_t minutes = mag / TimeSpan::TicksPerMinute % 60;
    if (tokenLen <= 1) out += Digits(hours, 1);
    else if (tokenLen == 2) out += Digits(hours, 2);
    else out += Digits(hours, 2) + ":" + Digits(minutes, 2);
}

// Appends the quoted text starting at f[i] (the quote); returns the index after the closing quote.
size_t AppendQuoted(std::string_view f, size_t i, std::string& out) {
    char quote = f[i];
    size_t k = i + 1;
    while (k < f.size() && f[k] != quote) {
        // A backslash makes the next character literal, so an escaped quote does not end the text.
        if (f[k] == '\\' && k + 1 < f.size()) ++k;
        out += f[k++];
    }
    if (k >= f.size())
        throw FormatException(fmt::format("Cannot find a matching quote character for the character '{}'.", quote));
    return k + 1;
}

}  // namespace

std::string DateTime::ToString() const { return ToString("G"); }

std::string DateTime::ToString(std::string_view format) const {
    // A copy, because the U form replaces it with the UTC value before any part is read.
    DateTime value = *this;
    if (format.empty()) format = "G";
    // A single character is taken as a standard form; a custom pattern of one letter has to be
    // written with a leading percent sign.
    if (format.size() == 1) {
        if (format[0] == 'U') value = ToUniversalTime();
        format = ExpandStandard(format[0]);
    }
    const int year = value.Year();
    const int month = value.Month();
    const int day = value.Day();
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        char ch = format[i];
        int len = RepeatCount(format, i);
        switch (ch) {
        case 'g':
            out += "A.D.";
            break;
        case 'h': {
            // Hours 0 and 12 both print as 12, and 13 prints as 1.
            int h = value.Hour() % 12;
            out += Digits(h == 0 ? 12 : h, len <= 2 ? len : 2);
            break;
        }
        case 'H':
            out += Digits(value.Hour(), len <= 2 ? len : 2);
            break;
        case 'm':
            out += Digits(value.Minute(), len <= 2 ? len : 2);
            break;
        case 's':
            out += Digits(value.Second(), len <= 2 ? len : 2);
            break;
        case 'f':
        case 'F': {
            if (len > 7) throw FormatException(kBadFormat);
            int64_t fraction = value.ticks_ % TimeSpan::TicksPerSecond;
            // Drops low digits, so the fraction is cut and not rounded: 1234567 ticks print as
            // "123" for fff.
            for (int k = len; k < 7; ++k) fraction /= 10;
            if (ch == 'f') {
                out += Digits(fraction, len);
            } else {
                // F strips trailing zeros but keeps leading ones. With 500000 ticks (0.05 s) and
                // FFF, the cut value 050 becomes 5 at width 2 and prints "05". If nothing is left,
                // a dot just written is removed as well, so "ss.FFF" gives "07" for a whole
                // second.
                int effective = len;
                while (effective > 0 && fraction % 10 == 0) {
                    fraction /= 10;
                    --effective;
                }
                if (effective > 0) out += Digits(fraction, effective);
                else if (!out.empty() && out.back() == '.') out.pop_back();
            }
            break;
        }
        case 't': {
            const char* designator = value.Hour() < 12 ? "AM" : "PM";
            out += len == 1 ? std::string(1, designator[0]) : std::string(designator);
            break;
        }
        case 'd':
            if (len <= 2) out += Digits(day, len);
            else out += (len == 3 ? kDayAbbrev : kDayNames)[static_cast<int>(value.DayOfWeek())];
            break;
        case 'M':
            if (len <= 2) out += Digits(month, len);
            else out += (len == 3 ? kMonthAbbrev : kMonthNames)[month - 1];
            break;
        case 'y':
            // One or two letters give the year within the century; longer runs give the full year
            // padded to the run length.
            out += len <= 2 ? Digits(year % 100, len) : Digits(year, len);
            break;
        case 'z':
            // An unspecified value prints the local zone's offset here, whereas K prints nothing
            // for it.
            AppendOffset(out, value.kind_ == DateTimeKind::Utc ? 0 : value.LocalOffset(), len);
            break;
        case 'K':
            // Consumes one letter at a time, so a run of K repeats the zone text.
            len = 1;
            if (value.kind_ == DateTimeKind::Utc) out += 'Z';
            else if (value.kind_ == DateTimeKind::Local) AppendOffset(out, value.LocalOffset(), 3);
            break;
        case ':':
        case '/':
            len = 1;
            out += ch;
            break;
        case '\'':
        case '"':
            // The returned index is already past the closing quote, so the shared advance below
            // the switch must be skipped.
            i = AppendQuoted(format, i, out);
            continue;
        case '%':
            if (i + 1 >= format.size() || format[i + 1] == '%') throw FormatException(kBadFormat);
            // A lone pattern letter; the empty quote keeps it from reading as a standard form.
            out += value.ToString(std::string(1, format[i + 1]) + "''");
            i += 2;
            continue;
        case '\\':
            if (i + 1 >= format.size()) throw FormatException(kBadFormat);
            out += format[i + 1];
            i += 2;
            continue;
        default:
            len = 1;
            out += ch;
            break;
        }
        i += len;
    }
    return out;
}

namespace {

// A cursor over the input. Take moves only on a match, but Number may have consumed digits before
// it fails, so callers give up on a false result instead of trying another reading.
struct Scanner {
    std::string_view s;
    size_t pos = 0;
    bool AtEnd() const { return pos >= s.size(); }
    bool Take(char c) {
        if (pos < s.size() && s[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    // Exactly n digits.
    bool Number(int n, int& out) {
        out = 0;
        for (int k = 0; k < n; ++k) {
            // The cast matters because isdigit is undefined for negative char values.
            if (pos >= s.size() || !std::isdigit(static_cast<unsigned char>(s[pos]))) return false;
            out = out * 10 + (s[pos++] - '0');
        }
        return true;
    }
    bool Digit() const { return pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos])); }
};

// Reads hh:mm[:ss[.fffffff]] into ticks of the day.
bool ScanTime(Scanner& sc, int64_t& ticks) {
    int h = 0, m = 0, sec = 0;
    if (!sc.Number(2, h) || !sc.Take(':') || !sc.Number(2, m)) return false;
    int64_t fraction = 0;
    // Seconds are optional, and a fraction can follow only them. The dot needs at least one digit
    // after it.
    if (sc.Take(':')) {
        if (!sc.Number(2, sec)) return false;
        if (sc.Take('.')) {
            if (!sc.Digit()) return false;
            int digits = 0;
            while (sc.Digit()) {
                int d = sc.s[sc.pos++] - '0';
                // Seven digits are kept, the eighth rounds half up and later ones are skipped:
                // ".12345678" gives 1234568.
                if (digits < 7) fraction = fraction * 10 + d;
                else if (digits == 7 && d >= 5) fraction += 1;
                ++digits;
            }
            // Scales a short fraction up to ticks: ".5" becomes 5000000.
            for (int k = digits; k < 7; ++k) fraction *= 10;
        }
    }
    if (h > 23 || m > 59 || sec > 59) return false;
    ticks = (int64_t{h} * 3600 + m * 60 + sec) * TimeSpan::TicksPerSecond + fraction;
    return true;
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

// Trims the text, reads date, time and zone, then checks the calendar. The result is assigned only
// after the checks have passed, which leaves the caller's value unchanged on false.
bool DateTime::TryParse(std::string_view text, DateTime& result) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    Scanner sc{text};
    int y = 0, mo = 0, d = 0;
    int64_t timeTicks = 0;
    // A dash after four characters selects the ISO layout; otherwise the month-first layout with
    // slashes is required.
    bool iso = text.size() >= 5 && text[4] == '-';
    if (iso) {
        if (!sc.Number(4, y) || !sc.Take('-') || !sc.Number(2, mo) || !sc.Take('-') || !sc.Number(2, d)) return false;
        // Once the separator is taken a time must follow, so "2024-01-02T" fails.
        if ((sc.Take('T') || sc.Take(' ')) && !ScanTime(sc, timeTicks)) return false;
    } else {
        if (!sc.Number(2, mo) || !sc.Take('/') || !sc.Number(2, d) || !sc.Take('/') || !sc.Number(4, y)) return false;
        if (sc.Take(' ') && !ScanTime(sc, timeTicks)) return false;
    }
    bool utc = false;
    bool hasOffset = false;
    int64_t offset = 0;
    // A zone suffix is accepted in the ISO layout alone, and also directly after a date without a
    // time.
    if (iso && sc.Take('Z')) {
        utc = true;
    } else if (iso && (sc.Take('+') || sc.Take('-'))) {
        bool negative = sc.s[sc.pos - 1] == '-';
        int oh = 0, om = 0;
        if (!sc.Number(2, oh)) return false;
        // After a colon the minutes are required; without one they may be missing, so "+05:30",
        // "+0530" and "+05" all read.
        if (sc.Take(':') ? !sc.Number(2, om) : (sc.Digit() && !sc.Number(2, om))) return false;
        if (oh > 14 || om > 59) return false;
        offset = (int64_t{oh} * 60 + om) * TimeSpan::TicksPerMinute * (negative ? -1 : 1);
        hasOffset = true;
    }
    if (!sc.AtEnd()) return false;
    // Year and month are tested before DaysInMonth, which throws for values out of range; the
    // short circuit turns them into a false result.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo)) return false;
    int64_t ticks = DateToTicks(y, mo, d) + timeTicks;
    if (hasOffset) {
        // The offset is subtracted to reach UTC: 10:00+02:00 is 08:00 UTC. This can cross either
        // end of the range, as 0001-01-01T00:00+01:00 does, hence the check before a value is
        // built.
        int64_t utcTicks = ticks - offset;
        if (utcTicks < 0 || utcTicks > MaxTicks) return false;
        result = DateTime(utcTicks, DateTimeKind::Utc, false).ToLocalTime();
    } else {
        result = DateTime(ticks, utc ? DateTimeKind::Utc : DateTimeKind::Unspecified, false);
    }
    return true;
}

DateTime DateTime::Parse(std::string_view text) {
    DateTime result;
    if (!TryParse(text, result))
        throw FormatException(fmt::format("String '{}' was not recognized as a valid DateTime.", text));
    return result;
}

}  // namespace eng

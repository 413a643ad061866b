/*
 * Reads the stored text as an integer, a floating-point number or a boolean. Each reading trims
 * blanks first and must match the whole remaining text, otherwise it gives none, so callers can
 * tell an unreadable value from a real zero or false.
 */
#include "platform/services/remoteconfig/ConfigValue.h"
#include "platform/engine/text/Text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace eng {
namespace {


/// Drops one leading '+'; a second sign after it makes the text empty (unreadable).
std::string_view WithoutPlus(std::string_view s) {
    // std::from_chars accepts a minus sign but no plus, so "+12" is passed on as "12". Without the
    // second check "+-5" would be read as -5.
    if (s.empty() || s.front() != '+') return s;
    s.remove_prefix(1);
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) return {};
    return s;
}


}  // namespace

const char* ToString(ValueSource source) {
    switch (source) {
        case ValueSource::Static: return "Static";
        case ValueSource::Default: return "Default";
        case ValueSource::Remote: return "Remote";
    }
    return "Unknown";
}

std::optional<int64_t> ConfigValue::LongValue() const {
    std::string_view s = WithoutPlus(eng::Text::TrimView(text_));
    if (s.empty()) return std::nullopt;
    int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end check rejects leftovers, as in "12abc" or "1.5"; a number beyond 64 bits sets ec.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<double> ConfigValue::DoubleValue() const {
    std::string_view s = WithoutPlus(eng::Text::TrimView(text_));
    if (s.empty()) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // from_chars also accepts "inf" and "nan", hence the finiteness check.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<bool> ConfigValue::BooleanValue() const {
    static constexpr std::array<std::string_view, 6> kTrue{"1", "true", "t", "yes", "y", "on"};
    // The empty entry makes blank text false, while the numeric readings give none for it.
    static constexpr std::array<std::string_view, 7> kFalse{"0", "false", "f", "no", "n", "off", ""};
    std::string s = eng::Text::Lower(eng::Text::TrimView(text_));
    for (auto t : kTrue)
        if (s == t) return true;
    for (auto f : kFalse)
        if (s == f) return false;
    return std::nullopt;
}

}  // namespace eng

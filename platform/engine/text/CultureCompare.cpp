/*
 * Orders two texts by building a Key for each and comparing the keys level by level. KeyOf walks
 * the text through NextCodePoint and turns a character into a primary weight with a case flag,
 * into an ignorable mark, or into nothing. Compare returns at the first level that differs and
 * falls back to the raw bytes, which tell apart texts whose keys are equal, such as two that
 * differ only in control characters.
 */
#include "platform/engine/text/CultureCompare.h"

#include <cstdint>
#include <vector>

namespace eng {
namespace {

// White space and punctuation in the invariant culture's order; all of them sort before digits.
constexpr std::string_view kPunctuation = "\t\n\v\f\r _,;:!?.\"()[]{}@*/\\&#%`^+<=>|~$";
// The bases keep the classes apart: punctuation weighs its index in the table, below 0x100, digits
// take 0x100 to 0x109 and letters 0x200 to 0x219.
constexpr uint32_t kDigitBase = 0x100;
constexpr uint32_t kLetterBase = 0x200;
constexpr uint32_t kBeyondAscii = 0x300;

struct Key {
    std::vector<uint32_t> primary;
    std::vector<bool> upper;          // per primary entry: written in capitals
    std::vector<uint32_t> ignorable;  // hyphens and apostrophes: position << 8 | character
};

// The next code point of UTF-8 text; a byte that starts no whole sequence stands for itself.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t extra = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 && c < 0xF0 ? 2 : c >= 0xC0 && c < 0xE0 ? 1 : 0;
    if (extra == 0 || i + extra >= s.size()) {
        ++i;
        return c;
    }
    // Drops the length bits of the lead byte: the bytes C3 A9 give 3, then 3 << 6 | 0x29 = 0xE9.
    uint32_t cp = c & (0x3Fu >> extra);
    for (size_t k = 1; k <= extra; ++k) {
        const auto n = static_cast<unsigned char>(s[i + k]);
        if ((n & 0xC0) != 0x80) {
            ++i;
            return c;
        }
        cp = cp << 6 | (n & 0x3Fu);
    }
    i += extra + 1;
    return cp;
}

Key KeyOf(std::string_view s) {
    Key key;
    size_t i = 0;
    while (i < s.size()) {
        const size_t at = i;
        const uint32_t c = NextCodePoint(s, i);
        if (c == '-' || c == '\'') {
            // The byte offset fills the high bits, so it decides before the character does: the
            // hyphen of "co-op" gives 2 << 8 | 0x2D.
            key.ignorable.push_back(static_cast<uint32_t>(at) << 8 | c);
        } else if (c >= 'a' && c <= 'z') {
            key.primary.push_back(kLetterBase + (c - 'a'));
            key.upper.push_back(false);
        } else if (c >= 'A' && c <= 'Z') {
            key.primary.push_back(kLetterBase + (c - 'A'));
            key.upper.push_back(true);
        } else if (c >= '0' && c <= '9') {
            key.primary.push_back(kDigitBase + (c - '0'));
            key.upper.push_back(false);
        } else if (c < 0x80) {
            const size_t p = kPunctuation.find(static_cast<char>(c));
            if (p == std::string_view::npos) continue;  // control characters weigh nothing
            key.primary.push_back(static_cast<uint32_t>(p));
            key.upper.push_back(false);
        } else {
            key.primary.push_back(kBeyondAscii + c);
            key.upper.push_back(false);
        }
    }
    return key;
}

template <class T>
int Lexicographic(const std::vector<T>& a, const std::vector<T>& b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t k = 0; k < n; ++k)
        if (a[k] != b[k]) return a[k] < b[k] ? -1 : 1;
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

}  // namespace

int CultureCompare::Compare(std::string_view a, std::string_view b) {
    const Key ka = KeyOf(a);
    const Key kb = KeyOf(b);
    if (int r = Lexicographic(ka.primary, kb.primary)) return r;
    // Equal primaries mean equally long case lists, and false sorts before true, so "a" comes
    // before "A".
    if (int r = Lexicographic(ka.upper, kb.upper)) return r;
    if (int r = Lexicographic(ka.ignorable, kb.ignorable)) return r;
    const int r = a.compare(b);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

}  // namespace eng

/*
 * Cleans, parses and joins UTF-8 text without keeping state between calls. Emoji removal converts
 * to UTF-16, walks the text one element at a time with two flags and converts back. Query parsing
 * cuts the raw text at its separators first and decodes each name and value afterwards, so an
 * escaped separator cannot split a piece. Error text is gathered by a recursive walk over inner
 * exceptions and joined at the end.
 */
#include "sdk/foundation/utilities/data/GameUtilsText.h"

#include <cstdint>
#include <vector>

#include "platform/engine/core/Log.h"
#include "sdk/foundation/components/Utf16.h"

namespace Quorvin::SDK::Utilities::GameUtils {
namespace {

// Combining marks of the basic plane (general categories Mn, Mc, Me) that join the character
// before them into one text element: the main blocks of the scripts the game may show.
struct Range {
    char16_t first, last;
};
constexpr Range kCombining[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
    {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},
    {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0900, 0x0903},
    {0x093A, 0x093C}, {0x093E, 0x094F}, {0x0951, 0x0957}, {0x0962, 0x0963}, {0x0981, 0x0983},
    {0x09BC, 0x09BC}, {0x09BE, 0x09C4}, {0x09C7, 0x09C8}, {0x09CB, 0x09CD}, {0x09D7, 0x09D7},
    {0x09E2, 0x09E3}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF}, {0x20D0, 0x20F0}, {0x2CEF, 0x2CF1}, {0x2DE0, 0x2DFF}, {0x302A, 0x302F},
    {0x3099, 0x309A}, {0xA66F, 0xA672}, {0xA674, 0xA67D}, {0xA69E, 0xA69F}, {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F},
};

bool IsCombining(char16_t unit) {
    for (const Range& r : kCombining)
        if (unit >= r.first && unit <= r.last) return true;
    return false;
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Length in code units of the text element starting at i: a surrogate pair or one unit, plus
// the combining marks that follow.
size_t ElementLength(std::u16string_view text, size_t i) {
    // A surrogate without its partner counts as one unit, so the result is at least 1 and a walk
    // by it always moves on.
    size_t end = i + 1;
    if (IsHighSurrogate(text[i]) && end < text.size() && IsLowSurrogate(text[end])) ++end;
    while (end < text.size() && IsCombining(text[end])) ++end;
    return end - i;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Length of the well-formed UTF-8 sequence at the start of bytes, or 0.
size_t Utf8SequenceLength(const std::vector<uint8_t>& bytes, size_t i) {
    const uint8_t b0 = bytes[i];
    if (b0 < 0x80) return 1;
    size_t length = 0;
    // These bound the second byte alone: 0xE0 and 0xF0 raise the floor to bar overlong forms, 0xED
    // lowers the ceiling to bar surrogates, and 0xF4 lowers it to bar values above U+10FFFF.
    uint8_t lo = 0x80, hi = 0xBF;
    // 0xC0 and 0xC1 could only start overlong forms, and 0x80 to 0xBF are continuation bytes, so
    // none of them may lead.
    if (b0 >= 0xC2 && b0 <= 0xDF) length = 2;
    else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (i + length > bytes.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        const uint8_t b = bytes[i + k];
        if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) return 0;
    }
    return length;
}

bool IsEscapeAt(std::string_view text, size_t i) {
    return i + 2 < text.size() && text[i] == '%' && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0;
}

// Decodes %XX escapes; a run of escapes that is not well-formed UTF-8 keeps its escape text,
// and a "%" not followed by two hex digits stays as it is.
std::string PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (!IsEscapeAt(text, i)) {
            out += text[i++];
            continue;
        }
        // A whole run is gathered before decoding because one character can span several escapes:
        // %C3%A9 is the two-byte form of U+00E9.
        std::vector<uint8_t> bytes;
        std::vector<size_t> starts;
        for (; IsEscapeAt(text, i); i += 3) {
            starts.push_back(i);
            bytes.push_back(static_cast<uint8_t>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
        }
        for (size_t k = 0; k < bytes.size();) {
            const size_t n = Utf8SequenceLength(bytes, k);
            if (n == 0) {
                // Just this byte's escape is copied back, in its original spelling, and decoding
                // resumes at the next byte: %C3%28 gives "%C3(".
                out.append(text.substr(starts[k], 3));
                ++k;
            } else {
                out.append(reinterpret_cast<const char*>(bytes.data() + k), n);
                k += n;
            }
        }
    }
    return out;
}

std::string DecodeQueryPart(std::string_view part) {
    // Blanks are set after the escapes are decoded, so "a+b" and "a%2Bb" both give "a b".
    std::string decoded = PercentDecode(part);
    for (char& c : decoded)
        if (c == '+') c = ' ';
    return decoded;
}

void CollectMessages(const AggregateException& error, std::vector<std::string>& out) {
    for (const std::exception_ptr& inner : error.InnerExceptions()) {
        if (!inner) continue;
        try {
            // An exception_ptr gives no direct access to its exception, so it is rethrown and
            // caught here. Handlers are tried in order, which is why the aggregate one stands
            // before the general one.
            std::rethrow_exception(inner);
        } catch (const AggregateException& nested) {
            CollectMessages(nested, out);
        } catch (const std::exception& e) {
            out.emplace_back(e.what());
        } catch (...) {
            out.emplace_back("unknown exception");
        }
    }
}

}  // namespace

std::string ReplaceNewlinesWithSpaces(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            out += ' ';
            // Skipping the LF keeps a CR LF pair to one blank, while LF CR gives two.
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else if (s[i] == '\n') {
            out += ' ';
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string RemoveEmojis(std::string_view str) {
    if (str.empty()) return {};
    const std::u16string text = Utf16::FromUtf8(str);
    std::u16string kept;
    kept.reserve(text.size());
    bool inEmoji = false;
    bool afterJoiner = false;
    // Take a woman emoji, a joiner, U+2640 with U+FE0F, then "a". The surrogate pair sets inEmoji,
    // the joiner sets afterJoiner, U+2640 and its selector form one element that is dropped, and
    // "a" is kept and clears inEmoji.
    for (size_t i = 0; i < text.size();) {
        const size_t n = ElementLength(text, i);
        const char16_t first = text[i];
        // Skin tones and further pictographs lie outside the basic plane as well, so they land
        // here and the emoji goes on.
        if (Utf16::IsSurrogate(first)) {
            inEmoji = true;
            afterJoiner = false;
        } else if (inEmoji && first == 0x200D) {
            afterJoiner = true;
        } else if (inEmoji && first == 0xFE0F) {
            afterJoiner = false;
        } else if (inEmoji && afterJoiner) {
            afterJoiner = false;
        } else {
            // A joiner outside an emoji reaches this branch and is kept, as is a basic-plane
            // symbol that does not follow an emoji's joiner.
            kept.append(text, i, n);
            inEmoji = false;
            afterJoiner = false;
        }
        i += n;
    }
    return Utf16::ToUtf8(kept);
}

std::map<std::string, std::string> GetUriQueryParams(std::string_view uri) {
    std::map<std::string, std::string> params;
    const size_t question = uri.find('?');
    if (question == std::string_view::npos) return params;
    const std::string_view query = uri.substr(question + 1);
    size_t start = 0;
    while (true) {
        const size_t amp = query.find('&', start);
        const std::string_view piece = query.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
        const size_t eq = piece.find('=');
        std::string_view name = piece.substr(0, eq);
        std::string_view value;
        if (eq != std::string_view::npos) {
            value = piece.substr(eq + 1);
            // Without a second "=" find returns npos and the whole value stays; "a=1=2" gives "1".
            value = value.substr(0, value.find('='));
        }
        // Empty pieces are stored too: "x?" or a trailing "&" adds an entry under the empty name.
        params[DecodeQueryPart(name)] = DecodeQueryPart(value);
        if (amp == std::string_view::npos) break;
        start = amp + 1;
    }
    return params;
}

std::string GetCultureInfoFromLanguage(std::string_view language) {
    // The match is exact and case-sensitive, so "french" gets the en-US default.
    if (language == "French") return "fr-FR";
    if (language == "German") return "de-DE";
    if (language == "Portuguese") return "pt-BR";
    if (language == "Spanish") return "es-419";
    return "en-US";
}

std::string GetAggregatedExceptionMessage(const AggregateException& error) {
    std::vector<std::string> messages;
    // The aggregate's own message is not included, so one without inner errors gives empty text.
    CollectMessages(error, messages);
    std::string joined;
    for (size_t i = 0; i < messages.size(); ++i) {
        if (i) joined += ", ";
        joined += messages[i];
    }
    return joined;
}

void LogIf(bool condition, std::string_view message) {
    if (condition) eng::Log::Info(message);
}

void LogBlue(std::string_view message) { eng::Log::Info(message); }

bool True() { return true; }

}  // namespace Quorvin::SDK::Utilities::GameUtils

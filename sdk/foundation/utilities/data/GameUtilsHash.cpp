/*
 * Computes a 64-bit text hash and converts bytes to and from Base64 in standard, URI-safe and
 * slash-free forms. The variants are thin layers that swap characters or padding around
 * Base64EncodeBytes and Base64DecodeBytes, so validation happens in the decoder alone. Hash joins
 * both halves by encoding the hash's decimal digits.
 */
#include "sdk/foundation/utilities/data/GameUtilsHash.h"

#include <algorithm>

#include "sdk/foundation/components/Exceptions.h"
#include "sdk/foundation/components/Utf16.h"

namespace Quorvin::SDK::Utilities::GameUtils {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr const char* kBadBase64 =
    "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
    "characters, or an illegal character among the padding characters.";

int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsBase64Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string ReplaceAll(std::string text, char from, char to) {
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

}  // namespace

// Unsigned arithmetic wraps modulo 2^64, which the hash relies on. Adding before multiplying makes
// the order of characters count, and empty text returns the starting value.
uint64_t KnuthHash(std::u16string_view read) {
    uint64_t h = 3074457345618258791ULL;
    for (char16_t c : read) h = (h + c) * 3074457345618258799ULL;
    return h;
}

// Going through UTF-16 makes both overloads hash the same units, so a character outside the basic
// plane counts as two.
uint64_t KnuthHash(std::string_view read) { return KnuthHash(Utf16::FromUtf8(read)); }

std::string Hash(std::string_view s) {
    // The decimal text is encoded, not the eight raw bytes. Empty input gives 19 digits and so 26
    // characters once the padding is gone.
    const std::string digits = std::to_string(KnuthHash(s));
    return Base64UriSafeEncode(std::vector<uint8_t>(digits.begin(), digits.end()));
}

std::string Base64EncodeBytes(const std::vector<uint8_t>& data) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        // Three bytes form 24 bits, read as four sextets from the top: 77, 97, 110 give 19, 22, 5,
        // 46, or "TWFu".
        const uint32_t v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const size_t rest = data.size() - i;
    if (rest == 1) {
        // One byte fills two sextets, the second padded with zero bits: 0x41 gives 16 and 16, or
        // "QQ==".
        const uint32_t v = data[i] << 16;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const uint32_t v = (data[i] << 16) | (data[i + 1] << 8);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::vector<uint8_t> Base64DecodeBytes(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (!IsBase64Space(c)) clean += c;
    if (clean.size() % 4 != 0) throw FormatException("Invalid length for a Base-64 char array or string.");
    size_t padding = 0;
    while (padding < clean.size() && padding < 3 && clean[clean.size() - 1 - padding] == '=') ++padding;
    // The count runs to three just to detect this case. An '=' further forward is rejected by
    // SextetOf.
    if (padding > 2) throw FormatException(kBadBase64);
    std::vector<uint8_t> out;
    out.reserve(clean.size() / 4 * 3);
    const size_t dataChars = clean.size() - padding;
    uint32_t acc = 0;
    int bits = 0;
    for (size_t i = 0; i < dataChars; ++i) {
        const int v = SextetOf(clean[i]);
        if (v < 0) throw FormatException(kBadBase64);
        // Old bits shift out of the top of acc, and bits counts those not yet written. For "QQ=="
        // acc reaches 1040 with 12 bits; shifting by 4 gives 65, and the last 4 bits are dropped.
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
        }
    }
    return out;
}

std::string Base64UriSafeEncode(const std::vector<uint8_t>& data) {
    std::string text = Base64EncodeBytes(data);
    while (!text.empty() && base64Padding.find(text.back()) != std::string_view::npos) text.pop_back();
    return ReplaceAll(ReplaceAll(std::move(text), '/', '_'), '+', '-');
}

std::vector<uint8_t> Base64UriSafeDecode(std::string_view base64str) {
    std::string text = ReplaceAll(ReplaceAll(std::string(base64str), '_', '/'), '-', '+');
    // Restores the stripped padding: 26 characters leave 2 and get "==". A remainder of 1 gets
    // nothing and, without white space, fails the decoder's length check.
    switch (base64str.size() % 4) {
        case 2: text += "=="; break;
        case 3: text += "="; break;
        default: break;
    }
    return Base64DecodeBytes(text);
}

std::string Base64Encode(std::string_view plainText) {
    return Base64EncodeBytes(std::vector<uint8_t>(plainText.begin(), plainText.end()));
}

std::string Base64Decode(std::string_view base64EncodedData) {
    const std::vector<uint8_t> bytes = Base64DecodeBytes(base64EncodedData);
    // Decoded bytes need not be valid UTF-8, so callers wanting binary data should use
    // Base64DecodeBytes. The explicit size keeps zero bytes from ending the text.
    return Utf16::SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Unlike the URI-safe form, this keeps '+' and the padding, so the two decoders are not
// interchangeable.
std::string Base64NoSlashEncode(std::string_view plainText) { return ReplaceAll(Base64Encode(plainText), '/', '_'); }

std::string Base64NoSlashDecode(std::string_view base64WithSlashEncodedData) {
    return Base64Decode(ReplaceAll(std::string(base64WithSlashEncodedData), '_', '/'));
}

}  // namespace Quorvin::SDK::Utilities::GameUtils

#pragma once
// GameUtils, hashing and base64: a 64-bit string hash over UTF-16 code units (bit-exact; A/B
// group names depend on its decimal text), and the standard, URL-safe and no-slash base64 forms.
// Text is UTF-8.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvin::SDK::Utilities::GameUtils {

/// The padding characters the URL-safe form strips.
inline constexpr std::string_view base64Padding = "=";

/// h = 3074457345618258791, then h = (h + c) * 3074457345618258799 (mod 2^64) for each UTF-16
/// code unit c of the text (a character outside the basic plane counts as its two surrogates).
uint64_t KnuthHash(std::string_view read);
/// KnuthHash over code units given directly.
uint64_t KnuthHash(std::u16string_view read);
/// The URL-safe base64 form of the ASCII digits of KnuthHash(s) ("abc" gives
/// "NTIzNzk2NDM2ODc3MjA4OTY3MQ").
std::string Hash(std::string_view s);

/// Standard padded base64 (RFC 4648 alphabet) of the bytes.
std::string Base64EncodeBytes(const std::vector<uint8_t>& data);
/// The bytes of standard base64 text; white space is skipped. Raises FormatException for a
/// length that is not a multiple of 4, a character outside the alphabet or misplaced padding.
std::vector<uint8_t> Base64DecodeBytes(std::string_view text);

/// Standard base64 without the trailing "=", with "/" as "_" and "+" as "-".
std::string Base64UriSafeEncode(const std::vector<uint8_t>& data);
/// "_" back to "/", "-" to "+", padding restored from the length (2 mod 4: "==", 3 mod 4: "="),
/// then decoded; raises FormatException as Base64DecodeBytes (a length of 1 mod 4 always does).
std::vector<uint8_t> Base64UriSafeDecode(std::string_view base64str);
/// Standard padded base64 of the text's UTF-8 bytes.
std::string Base64Encode(std::string_view plainText);
/// The decoded bytes as UTF-8 text, ill-formed sequences as U+FFFD; raises FormatException.
std::string Base64Decode(std::string_view base64EncodedData);
/// Base64Encode with every "/" replaced by "_" ("+" and "=" stay).
std::string Base64NoSlashEncode(std::string_view plainText);
/// Every "_" back to "/", then Base64Decode.
std::string Base64NoSlashDecode(std::string_view base64WithSlashEncodedData);

}  // namespace Quorvin::SDK::Utilities::GameUtils

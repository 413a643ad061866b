#pragma once
// UTF-8 text to UTF-16 code units and back. Ill-formed input becomes U+FFFD, one per maximal
// ill-formed subpart (as the platform's decoders do).
#include <string>
#include <string_view>

namespace Quorvin::SDK::Utilities::Utf16 {

/// The UTF-16 code units of UTF-8 text (characters outside the basic plane as surrogate pairs).
std::u16string FromUtf8(std::string_view text);
/// UTF-8 text of UTF-16 code units; an unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view units);
/// The bytes as well-formed UTF-8: every ill-formed part replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view bytes);
/// True for a high or low surrogate code unit.
inline bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

}  // namespace Quorvin::SDK::Utilities::Utf16

/*
 * Turns dotted version text into comparable numbers and back. Parse cuts the text at its dots and
 * hands each piece to ParsePart; one refused piece refuses the whole text. Parts left out keep the
 * default -1, which ToString treats as absent.
 */
#include "shell/startup/AppVersion.h"

#include <charconv>
#include <vector>

namespace {

std::optional<int> ParsePart(std::string_view part) {
    if (part.empty()) return std::nullopt;
    // The digit check is needed because from_chars would accept a leading minus sign.
    for (char c : part)
        if (c < '0' || c > '9') return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // 2147483648 is all digits but overflows a 32-bit int, so from_chars reports an error here.
    if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<AppVersion> AppVersion::Parse(std::string_view text) {
    std::vector<int> parts;
    size_t start = 0;
    while (true) {
        size_t dot = text.find('.', start);
        auto part = ParsePart(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (!part) return std::nullopt;
        parts.push_back(*part);
        if (parts.size() > 4) return std::nullopt;
        if (dot == std::string_view::npos) break;
        // After a trailing dot start equals the text's length, so substr yields an empty part and
        // "1.2." is refused.
        start = dot + 1;
    }
    if (parts.size() < 2) return std::nullopt;
    AppVersion v;
    v.major = parts[0];
    v.minor = parts[1];
    if (parts.size() > 2) v.build = parts[2];
    if (parts.size() > 3) v.revision = parts[3];
    return v;
}

std::string AppVersion::ToString() const {
    std::string text = std::to_string(major) + "." + std::to_string(minor);
    if (build >= 0) text += "." + std::to_string(build);
    if (build >= 0 && revision >= 0) text += "." + std::to_string(revision);
    return text;
}

#include "platform/ui/Label.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace eng {

namespace {

constexpr std::array<std::string_view, 34> kTags = {
    "b", "i", "u", "s", "color", "size", "material", "quad", "sprite", "br", "mark", "sup", "sub",
    "alpha", "font", "align", "lowercase", "uppercase", "smallcaps", "cspace", "mspace", "voffset",
    "line-height", "indent", "nobr", "link", "style", "pos", "space", "width", "margin", "rotate",
    "gradient", "strikethrough"};

bool IsKnownTag(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return std::find(kTags.begin(), kTags.end(), lower) != kTags.end();
}

}  // namespace

std::string Label::StripRichText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string::npos) {
                std::string_view inner(text.data() + i + 1, close - i - 1);
                bool closing = !inner.empty() && inner.front() == '/';
                if (closing) inner.remove_prefix(1);
                size_t end = inner.find_first_of("= ");
                std::string_view name = inner.substr(0, end);
                if (!name.empty() && IsKnownTag(name)) {
                    if (!closing && (name == "br" || name == "BR")) out += '\n';
                    i = close + 1;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

}  // namespace eng

/*
 * Turns marked-up text into runs of one colour and size in a single left-to-right scan. Parse
 * finds each bracketed piece, ReadTag splits it into name and value, and ParseColor reads colour
 * values. Open colours and sizes live on two separate stacks, so their tags need not nest in each
 * other. Strip reuses the same scan and keeps only the text.
 */
#include "platform/ui/graphics/RichText.h"
#include "platform/engine/text/Text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <map>
#include <string_view>

namespace eng {

namespace {

constexpr std::array<std::string_view, 34> kTags = {
    "b", "i", "u", "s", "color", "size", "material", "quad", "sprite", "br", "mark", "sup", "sub",
    "alpha", "font", "align", "lowercase", "uppercase", "smallcaps", "cspace", "mspace", "voffset",
    "line-height", "indent", "nobr", "link", "style", "pos", "space", "width", "margin", "rotate",
    "gradient", "strikethrough"};


struct Tag {
    bool known = false;
    bool closing = false;
    std::string name;   // lower case
    std::string value;  // after '=', quotes removed
};

// Splits what stands between the brackets: color="#FF0000" gives the name color and the value
// #FF0000, and /color gives a closing tag. The name ends at the first '=' or space, and a value is
// read only when that character is '='.
Tag ReadTag(std::string_view inner) {
    Tag tag;
    tag.closing = !inner.empty() && inner.front() == '/';
    if (tag.closing) inner.remove_prefix(1);
    size_t end = inner.find_first_of("= ");
    tag.name = eng::Text::Lower(inner.substr(0, end));
    tag.known = !tag.name.empty() && std::find(kTags.begin(), kTags.end(), tag.name) != kTags.end();
    if (end != std::string_view::npos && inner[end] == '=') {
        std::string_view v = inner.substr(end + 1);
        // The length test keeps a lone quote from counting as both the opening and the closing
        // one.
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        tag.value = std::string(v);
    }
    return tag;
}

bool IsHex(const std::string& s, size_t from) {
    // The unsigned char parameter matters, since isxdigit is undefined for negative values other
    // than EOF.
    return std::all_of(s.begin() + static_cast<std::ptrdiff_t>(from), s.end(),
                       [](unsigned char c) { return std::isxdigit(c) != 0; });
}

}  // namespace

// Names match in any letter case. On failure out is left untouched and the result is false.
bool RichText::ParseColor(const std::string& v, Color& out) {
    static const std::map<std::string, Color> names = {
        {"white", Color::White()}, {"black", Color::Black()},   {"red", Color::Red()},         {"green", Color::Green()},
        {"blue", Color::Blue()},   {"yellow", Color::Yellow()}, {"orange", Color(1, 0.5f, 0)}};
    if (auto it = names.find(eng::Text::Lower(v)); it != names.end()) {
        out = it->second;
        return true;
    }
    if ((v.size() != 7 && v.size() != 9) || v[0] != '#' || !IsHex(v, 1)) return false;
    unsigned long raw = std::strtoul(v.c_str() + 1, nullptr, 16);
    // Six digits get an opaque alpha byte so both forms share one layout: #ff8000 becomes
    // 0xff8000ff, giving red 1, green 128/255, blue 0 and alpha 1.
    if (v.size() == 7) raw = (raw << 8) | 0xff;
    out = Color(((raw >> 24) & 0xff) / 255.0f, ((raw >> 16) & 0xff) / 255.0f, ((raw >> 8) & 0xff) / 255.0f,
                (raw & 0xff) / 255.0f);
    return true;
}

std::vector<RichTextRun> RichText::Parse(const std::string& text, const Color& baseColor) {
    std::vector<RichTextRun> runs;
    // The bottom entry of each stack is the base style and is not popped, so back() is valid even
    // after stray closing tags.
    std::vector<Color> colors{baseColor};
    std::vector<int> sizes{0};
    std::string cur;
    auto flush = [&] {
        if (!cur.empty()) runs.push_back({cur, colors.back(), sizes.back()});
        cur.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            // With no '>' or an unknown name, only the '<' is copied and scanning resumes right
            // after it. In "1 < 2 <b>" the first '<' stays as text and the later <b> is still
            // recognised.
            size_t close = text.find('>', i + 1);
            if (close != std::string::npos) {
                Tag tag = ReadTag(std::string_view(text).substr(i + 1, close - i - 1));
                if (tag.known) {
                    if (tag.name == "br") {
                        if (!tag.closing) cur += '\n';
                    } else if (tag.name == "color" || tag.name == "size") {
                        // Text gathered so far must leave with the old style before a stack
                        // changes: "a<size=20>b</size>c" gives a at 0, b at 20 and c at 0. Other
                        // known tags vanish without splitting the run.
                        flush();
                        if (tag.name == "color" && !tag.closing) {
                            Color c = colors.back();
                            ParseColor(tag.value, c);
                            c.a *= baseColor.a;
                            colors.push_back(c);
                        } else if (tag.name == "color" && colors.size() > 1) {
                            colors.pop_back();
                        } else if (tag.name == "size" && !tag.closing) {
                            // A value without a leading number reads as 0, which means the label's
                            // own size.
                            sizes.push_back(std::atoi(tag.value.c_str()));
                        } else if (tag.name == "size" && sizes.size() > 1) {
                            sizes.pop_back();
                        }
                    }
                    i = close + 1;
                    continue;
                }
            }
        }
        cur += text[i++];
    }
    flush();
    return runs;
}

std::string RichText::Strip(const std::string& text) {
    std::string out;
    // The base colour has no effect here because only the text of each run is used.
    for (const RichTextRun& run : Parse(text, Color::White())) out += run.text;
    return out;
}

}  // namespace eng

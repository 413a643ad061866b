#pragma once
// The one reader of rich-text markup, shared by Label (its plain text) and the renderer (its
// styled runs). Known tags (<b>, <color=...>, <size=...>, <br>, ...) are markup; "<br>" is a line
// break; a tag that is not known stays literal text. Colours are a name (white, black, red, green,
// blue, yellow, orange) or #rrggbb / #rrggbbaa, optionally quoted; an unreadable colour keeps the
// current one.
#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace eng {

struct RichTextRun {
    std::string text;
    Color color;
    /// The <size=N> in effect, 0 for the label's own size.
    int absoluteSize = 0;
};

class RichText {
public:
    /// The text split into runs of one style, starting with baseColor; the alpha of a
    /// <color> tag is multiplied by the base alpha.
    static std::vector<RichTextRun> Parse(const std::string& text, const Color& baseColor);
    /// The text without its markup ("<br>" as '\n').
    static std::string Strip(const std::string& text);
    /// Reads a colour value of a <color> tag.
    static bool ParseColor(const std::string& value, Color& out);
};

}  // namespace eng

#pragma once
// A text label: the text (optionally with rich-text tags), font size, colour, alignment and
// auto-sizing between a minimum and a maximum size.
#include <string>

#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/graphics/TextAnchor.h"

namespace eng {

class Label : public Graphic {
public:
    const std::string& Text() const { return text_; }
    void SetText(const std::string& t) { text_ = t; }
    /// Whether tags such as <b> or <color=#ff0000> are markup (true) or literal text.
    bool RichText() const { return richText_; }
    void SetRichText(bool v) { richText_ = v; }
    /// The text as shown, without markup (the text itself when rich text is off).
    std::string PlainText() const { return richText_ ? StripRichText(text_) : text_; }

    float FontSize() const { return fontSize_; }
    void SetFontSize(float s) { fontSize_ = s; }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    /// Auto-size: the front end fits the text between the minimum and maximum font size.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v) { autoSize_ = v; }
    float FontSizeMin() const { return fontSizeMin_; }
    void SetFontSizeMin(float s) { fontSizeMin_ = s; }
    float FontSizeMax() const { return fontSizeMax_; }
    void SetFontSizeMax(float s) { fontSizeMax_ = s; }

    /// Removes the known rich-text tags; "<br>" becomes a line break, unknown tags stay as text.
    static std::string StripRichText(const std::string& text);

private:
    std::string text_;
    bool richText_ = true;
    float fontSize_ = 36.f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool autoSize_ = false;
    float fontSizeMin_ = 18.f;
    float fontSizeMax_ = 72.f;
};

}  // namespace eng

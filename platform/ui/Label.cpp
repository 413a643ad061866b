/*
 * Removes rich text markup from a string by passing it to RichText.
 */
#include "platform/ui/Label.h"

#include "platform/ui/RichText.h"

namespace eng {

std::string Label::StripRichText(const std::string& text) { return RichText::Strip(text); }

}  // namespace eng

/*
 * Hands markup removal to RichText::Strip, which joins the parsed runs.
 */
#include "platform/ui/graphics/Label.h"

#include "platform/ui/graphics/RichText.h"

namespace eng {

std::string Label::StripRichText(const std::string& text) { return RichText::Strip(text); }

}  // namespace eng

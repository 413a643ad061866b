#pragma once
// GameUtils, translated labels.
#include <optional>
#include <string>

#include "platform/ui/graphics/Label.h"

namespace Quorvin::SDK::Utilities::GameUtils {

/// Shows the translation named text on the label through its object's LocalizedText: sets the
/// translation name, the fallback (fallbackText, or text when none), and, when suffix or prefix
/// is not empty and the object has a LeanLocalizedPartialText, both of them; then updates the
/// shown text at once. Without a LocalizedText it raises MissingMemberException and changes
/// nothing.
void SetTranslatedText(eng::Label* label, const std::string& text,
                       const std::optional<std::string>& fallbackText = std::nullopt, const std::string& suffix = "",
                       const std::string& prefix = "");

}  // namespace Quorvin::SDK::Utilities::GameUtils

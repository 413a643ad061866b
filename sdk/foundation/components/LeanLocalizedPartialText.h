#pragma once
// A translated label that puts a fixed prefix and suffix around the translated text. The
// prefix and suffix are set in the scene or by GameUtils::SetTranslatedText.
#include <string>

#include "platform/ui/localization/LocalizedText.h"

namespace Quorvin::SDK::Components {

class LeanLocalizedPartialText : public eng::LocalizedText {
public:
    std::string nPrefix;
    std::string nSuffix;

    /// Shows the translation as the plain translated text does, then adds prefix and suffix.
    void UpdateTranslation(const std::string* translation) override;
    /// The label's text becomes nPrefix + text + nSuffix; nothing when both are empty.
    void SetText();
};

}  // namespace Quorvin::SDK::Components

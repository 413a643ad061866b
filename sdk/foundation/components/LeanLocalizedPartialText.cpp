/*
 * Wraps whatever the label shows once the base class has applied the translation, so the base call
 * has to run first.
 */
#include "sdk/foundation/components/LeanLocalizedPartialText.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/graphics/Label.h"

namespace Quorvin::SDK::Components {

void LeanLocalizedPartialText::UpdateTranslation(const std::string* translation) {
    eng::LocalizedText::UpdateTranslation(translation);
    SetText();
}

void LeanLocalizedPartialText::SetText() {
    if (nPrefix.empty() && nSuffix.empty()) return;
    // Reads the current text, so a second call without a fresh translation wraps it again.
    if (eng::Label* label = GetComponent<eng::Label>()) label->SetText(nPrefix + label->Text() + nSuffix);
}

}  // namespace Quorvin::SDK::Components

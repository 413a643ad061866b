#include "sdk/foundation/components/LeanLocalizedPartialText.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Label.h"

namespace Quorvin::SDK::Components {

void LeanLocalizedPartialText::UpdateTranslation(const std::string* translation) {
    eng::LocalizedText::UpdateTranslation(translation);
    SetText();
}

void LeanLocalizedPartialText::SetText() {
    if (nPrefix.empty() && nSuffix.empty()) return;
    if (eng::Label* label = GetComponent<eng::Label>()) label->SetText(nPrefix + label->Text() + nSuffix);
}

}  // namespace Quorvin::SDK::Components

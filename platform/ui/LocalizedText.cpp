/*
 * Shows the translation of translationName_ in the label on the same object, looked up on enable
 * and again whenever the language changes until it is disabled.
 */
#include "platform/ui/LocalizedText.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localization.h"

namespace eng {

void LocalizedText::UpdateLocalization() { UpdateTranslation(Localization::Find(translationName_)); }

void LocalizedText::UpdateTranslation(const std::string* translation) {
    // A null translation selects the fallback text; without a label the call does nothing.
    if (Label* label = GetComponent<Label>()) label->SetText(translation ? *translation : fallbackText_);
}

void LocalizedText::OnEnable() {
    // Captured in place of this, so a callback that outlives the component finds null and does
    // nothing.
    Ref<LocalizedText> self(this);
    languageChanged_ = Localization::OnLanguageChanged().Subscribe([self] {
        if (LocalizedText* t = self.Get()) Engine::Guard("LocalizedText", t, [&] { t->UpdateLocalization(); });
    });
    UpdateLocalization();
}

void LocalizedText::OnDisable() { languageChanged_.Reset(); }

}  // namespace eng

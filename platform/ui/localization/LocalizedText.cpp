/*
 * Keeps a Label's text in step with the current language. Enabling subscribes to language and
 * table changes and looks the text up at once, which also catches changes made while disabled;
 * disabling ends the subscription.
 */
#include "platform/ui/localization/LocalizedText.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Ref.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/localization/Localization.h"

namespace eng {

void LocalizedText::UpdateLocalization() { UpdateTranslation(Localization::Find(translationName_)); }

void LocalizedText::UpdateTranslation(const std::string* translation) {
    if (Label* label = GetComponent<Label>()) label->SetText(translation ? *translation : fallbackText_);
}

void LocalizedText::OnEnable() {
    // The callback holds a Ref and checks it before use, rather than capturing a bare this.
    Ref<LocalizedText> self(this);
    languageChanged_ = Localization::OnLanguageChanged().Subscribe([self] {
        if (LocalizedText* t = self.Get()) Engine::Guard("LocalizedText", t, [&] { t->UpdateLocalization(); });
    });
    UpdateLocalization();
}

void LocalizedText::OnDisable() { languageChanged_.Reset(); }

}  // namespace eng

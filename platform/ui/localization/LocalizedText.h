#pragma once
// Shows the translation of translationName on the Label of its object, or fallbackText when
// the current language has none. It updates when enabled and whenever the language or the
// table changes.
#include <string>

#include "platform/engine/scene/Component.h"
#include "platform/engine/core/Event.h"

namespace eng {

class LocalizedText : public Behaviour {
public:
    const std::string& TranslationName() const { return translationName_; }
    void SetTranslationName(const std::string& n) { translationName_ = n; }
    const std::string& FallbackText() const { return fallbackText_; }
    void SetFallbackText(const std::string& t) { fallbackText_ = t; }

    /// Looks the translation up now and shows it.
    void UpdateLocalization();
    /// Shows a translation (null: the fallback). Subclasses that decorate the text call this
    /// first.
    virtual void UpdateTranslation(const std::string* translation);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::string translationName_;
    std::string fallbackText_;
    Subscription languageChanged_;
};

}  // namespace eng

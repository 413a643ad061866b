/*
 * Writes the translation name, fallback and optional affixes into the components beside a label,
 * then refreshes the shown text once.
 */
#include "sdk/foundation/utilities/scene/GameUtilsLabel.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/localization/LocalizedText.h"
#include "sdk/foundation/components/Exceptions.h"
#include "sdk/foundation/components/LeanLocalizedPartialText.h"

namespace Quorvin::SDK::Utilities::GameUtils {

void SetTranslatedText(eng::Label* label, const std::string& text, const std::optional<std::string>& fallbackText,
                       const std::string& suffix, const std::string& prefix) {
    if (!label) throw NullReferenceException("SetTranslatedText: the label is none");
    auto* localized = label->GetComponent<eng::LocalizedText>();
    // Checked before the first setter, so a raise leaves the label as it was.
    if (!localized)
        throw MissingMemberException("SetTranslatedText: '" + label->Owner()->Name() +
                                     "' has no localized text component");
    localized->SetTranslationName(text);
    localized->SetFallbackText(fallbackText ? *fallbackText : text);
    // With both empty, affixes from an earlier call stay; with one given, the other is overwritten
    // by its empty value.
    if (!suffix.empty() || !prefix.empty()) {
        if (auto* partial = label->GetComponent<Components::LeanLocalizedPartialText>()) {
            partial->nSuffix = suffix;
            partial->nPrefix = prefix;
        }
    }
    // Comes last so that the refresh follows all the new values.
    localized->UpdateLocalization();
}

}  // namespace Quorvin::SDK::Utilities::GameUtils

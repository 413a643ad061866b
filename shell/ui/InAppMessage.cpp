/*
 * Shows a text, an image or both on one shared toast panel. Init registers its own object as that
 * panel and hides it, so it has to run before a Show can display anything. The shorter overloads
 * end in the full Show, which fills the panel before activating it.
 */
#include "shell/ui/InAppMessage.h"

#include "platform/anim/Animator.h"
#include "platform/engine/core/Log.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "platform/engine/core/RunState.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
InAppMessage::Statics& InAppMessage::S() { return eng::RunState<Statics>(); }


void InAppMessage::Init() {
    S().panel_ = Owner();
    Owner()->SetActive(false);
    ready_ = true;
}

void InAppMessage::Show(const std::string& content) { Show(content, false, nullptr, 1); }

void InAppMessage::ShowRichText(const std::string& content) {
    std::string text = content;
    // Only the exact lowercase tag is replaced: "a<br>b" becomes two lines.
    for (size_t at = text.find("<br>"); at != std::string::npos; at = text.find("<br>", at + 1))
        text.replace(at, 4, "\n");
    Show(text, true, nullptr, 1);
}

void InAppMessage::Show(const std::string& content, bool supportRichText, eng::Image* image, float animSpeed) {
    if (content.empty() && !image) return;
    eng::SceneObject* p = S().panel_.Get();
    if (!p) {
        eng::Log::Warning("InAppMessage: no toast panel to show \"" + content + "\"");
        return;
    }
    if (auto* label = p->GetComponentInChildren<eng::Label>(true)) {
        label->SetRichText(supportRichText);
        label->SetText(content);
    }
    if (auto* shown = GameUtils::DeepChild<eng::Image>(p, "Image")) {
        // Without an image the picture is switched off, so one from an earlier message doesn't
        // linger.
        shown->Owner()->SetActive(image != nullptr);
        if (image) shown->SetOverrideSprite(image->GetSprite());
    }
    p->SetActive(true);
    // Set on every Show, so an earlier message's speed doesn't carry over.
    if (auto* animator = p->GetComponent<eng::Animator>()) animator->SetSpeed(animSpeed);
}

#include "content/scenes/MergeScene.h"

#include "games/merge/MergeManager.h"
#include "content/scenes/ScreenPlaceholder.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "shell/navigation/FlowManager.h"

namespace content {
namespace {

// The board's way into the pet-jump game.
void AddPetJumpButton(eng::SceneObject* root) {
    eng::Transform* canvas = root->GetTransform()->Find("ScreenCanvas");
    if (!canvas) return;
    eng::SceneObject* go = eng::CreateUIObject("PetJumpButton", canvas);
    auto* rt = go->GetComponent<eng::RectTransform>();
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    rt->SetAnchoredPosition({0, 140});
    rt->SetSizeDelta({300, 96});
    go->AddComponent<eng::Image>()->SetColor({0.93f, 0.55f, 0.25f, 1});
    go->AddComponent<eng::Button>()->onClick.Add([] { FlowManager::OpenPetJumpGame(false); });
    eng::SceneObject* text = eng::CreateUIObject("Text", go->GetTransform());
    auto* trt = text->GetComponent<eng::RectTransform>();
    trt->SetAnchors({0, 0}, {1, 1});
    trt->SetOffsetMin({0, 0});
    trt->SetOffsetMax({0, 0});
    auto* label = text->AddComponent<eng::Label>();
    label->SetText("Pet jump");
    label->SetFontSize(36);
    label->SetAlignment(eng::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
}

}  // namespace

void RegisterMergeScene() {
    eng::SceneManager::RegisterScene(MergeManager::kSceneName, [](eng::Scene&) {
        eng::SceneObject* root = AddScreenRoot("MergeManager", "Merge board");
        root->AddComponent<MergeManager>();
        AddPetJumpButton(root);
    });
}

}  // namespace content

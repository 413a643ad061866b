#include "content/scenes/CommonUIScene.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/render/camera/Camera.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/scene/Scene.h"
#include "platform/ui/controls/Button.h"
#include <set>
#include <string>
#include "shell/audio/ButtonSound.h"

#include <string>

#include "shell/navigation/AndroidBackListener.h"
#include "shell/navigation/CommonUIManager.h"
#include "shell/ui/ModalPanel.h"
#include "shell/ui/RatePopup.h"
#include "shell/ui/SettingsPopup.h"
#include "content/templates/board/BoardPopups.h"
#include "content/templates/shell/FlyCoinsTemplates.h"
#include "content/templates/board/LuckyWheelPopup.h"
#include "content/templates/shell/ShellServicesUI.h"
#include "content/templates/shell/UiBuild.h"
#include "platform/engine/resources/Resources.h"
#include "shell/audio/VFXElement.h"
#include "games/merge/bonus/LuckyWheel.h"
#include "games/merge/popups/UIFeverCompletePopup.h"
#include "games/merge/popups/UIGameCompleteMessage.h"
#include "games/merge/popups/UINoMoneyMessage.h"
#include "games/merge/popups/UIOfflineEarning.h"
#include "games/petjump/popups/GameQuitWithOptionsPopup.h"
#include "content/templates/petjump/PetjumpPopups.h"
#include "games/petjump/popups/GameTryAgainPopup.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"

namespace content {
namespace {

// A modal popup: a dimmed full-screen backdrop with a caption, inactive until it is opened.
// Its own controls, when it has any, come from a content template built inside it first.
template <class Popup>
eng::SceneObject* AddPopup(eng::Transform* parent, const char* name, const std::string& caption,
                          const char* contentTemplate = nullptr) {
    eng::SceneObject* object = eng::CreateUIObject(name, parent);
    Stretch(object);
    object->AddComponent<eng::Image>()->SetColor({0, 0, 0, 0.6f});
    eng::SceneObject* text = eng::CreateUIObject("Title", object->GetTransform());
    Stretch(text);
    auto* label = text->AddComponent<eng::Label>();
    label->SetText(caption);
    label->SetAlignment(eng::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    if (contentTemplate) eng::Instantiate(contentTemplate, object->GetTransform());
    object->AddComponent<ModalPanel>();
    object->AddComponent<Popup>();
    object->SetActive(false);
    return object;
}

void Build(eng::Scene&) {
    eng::SceneObject* root = eng::SceneObject::Create("QmergeCommonUI");
    root->AddComponent<CommonUIManager>();
    root->AddComponent<AndroidBackListener>();

    // The popups are drawn by their own camera, above every screen's cameras and below the coin
    // flights' camera, so flying coins pass over an open popup.
    if (eng::LayerMask::NameToLayer(kCommonUILayerName) != kCommonUILayer)
        eng::LayerMask::DefineLayer(kCommonUILayer, kCommonUILayerName);
    eng::SceneObject* camObject = eng::SceneObject::Create(kCommonUICamera, root->GetTransform());
    camObject->GetTransform()->SetPosition(eng::Vector3(0, 2000, 0));
    auto* cam = FrameForLayout(camObject->AddComponent<eng::Camera>());
    cam->SetDepth(kCommonUIDepth);
    cam->SetCullingMask(1 << kCommonUILayer);
    cam->SetClearFlags(eng::ClearMode::Depth);
    eng::SceneObject* canvasObject = eng::CreateUIObject("CommonUICanvas", root->GetTransform());
    auto* canvas = canvasObject->AddComponent<eng::Canvas>();
    canvas->SetRenderMode(eng::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    canvas->SetPlaneDistance(10);
    canvas->SetSortingOrder(50);
    AddScreenScaler(canvasObject);
    eng::Transform* ui = canvasObject->GetTransform();

    AddPopup<SettingsPopup>(ui, CommonUIManager::kSettingsPopup, "Settings", kSettingsPopupContent);
    AddPopup<UIOfflineEarning>(ui, CommonUIManager::kOfflineEarning, "", kOfflineEarningContent);
    AddPopup<UINoMoneyMessage>(ui, CommonUIManager::kNoMoneyMessage, "", kNoMoneyContent);
    AddPopup<UIGameCompleteMessage>(ui, CommonUIManager::kGameCompleteMessage, "", kGameCompleteContent);
    AddPopup<UIFeverCompletePopup>(ui, CommonUIManager::kFeverCompletePopup, "", kFeverCompleteContent);
    AddPopup<RatePopup>(ui, CommonUIManager::kRatePopup, "Enjoying the game?", kRatePopupContent);

    eng::SceneObject* games = eng::CreateUIObject(CommonUIManager::kGamesUI, ui);
    Stretch(games);
    AddPopup<GameQuitWithOptionsPopup>(games->GetTransform(), CommonUIManager::kGameQuitPopup, "Quit the game?",
                                       kGameQuitPopupContent);
    AddPopup<GameTryAgainPopup>(games->GetTransform(), CommonUIManager::kGameTryAgainPopup, "Try again?",
                                kGameFailedPopupContent);
    games->SetActive(false);

    eng::SceneObject* unlock = eng::SceneObject::Create(CommonUIManager::kUnlockVFX, root->GetTransform());
    auto* particles = unlock->AddComponent<eng::ParticleSystem>();
    particles->SetLoop(false);
    particles->SetPlayOnCreate(false);
    unlock->AddComponent<VFXElement>();

    AddFlyCoins(root->GetTransform());
    // The root canvas's layer decides which camera draws the popups; what lies below keeps its
    // own layers (a popup with its own camera draws its parts itself).
    canvasObject->SetLayer(kCommonUILayer);
    // The wheel draws through its own camera (its creatures are 3D views).
    BuildLuckyWheelPopup(root->GetTransform());
}

}  // namespace

// Buttons that play their own sound or only block touches.
const std::set<std::string> kOwnSound = {"MusicToggle", "QuitMusicToggle", "SFXToggle", "DeviceId"};

void RegisterCommonUIScene() {
    RegisterBoardPopups();
    eng::SceneManager::RegisterScene(CommonUIManager::kSceneName, [](eng::Scene& scene) {
        Build(scene);
        // Every button of the common popups clicks; the shell's sound toggles play their own.
        for (eng::SceneObject* root : scene.GetRootSceneObjects())
            for (eng::Button* b : root->GetComponentsInChildren<eng::Button>(true))
                if (!b->Owner()->GetComponent<ButtonSound>() && !kOwnSound.count(b->Owner()->Name()))
                    b->Owner()->AddComponent<ButtonSound>();
    });
}

}  // namespace content

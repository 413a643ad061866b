/*
 * Builds the application scene under one root object: SDK and application components on the root
 * itself, then cameras, data and sound managers, and the overlay canvases. The builder runs from
 * top to bottom and later steps rely on earlier ones, since managers must exist before they enter
 * the root's managersByOrder list and panels are added to a canvas from back to front.
 * Registration only stores the builder under the scene's name; the objects are made when the scene
 * manager runs it.
 */
#include "content/scenes/AppBasicsScene.h"

#include "shell/startup/AppManager.h"
#include "shell/fitting/DynamicQuality.h"
#include "shell/notifications/NotificationsManager.h"
#include "shell/notifications/RatingHelper.h"
#include "content/templates/shell/FingerPanelTemplate.h"
#include "content/templates/shell/ShellPanels.h"
#include "content/templates/shell/ShellServicesUI.h"
#include "shell/startup/ApplicationHelper.h"
#include "content/templates/shell/CrossPromotionTemplates.h"
#include "content/templates/shell/GatePanels.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "content/templates/shell/UiBuild.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/render/camera/Camera.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/ads/manager/AppAdManagerDebugUI.h"
#include "platform/services/consent/DesktopConsentEndpoint.h"
#include "sdk/foundation/consent/GDPRValidation.h"
#include "sdk/foundation/dispatch/MainThreadDispatcher.h"
#include "sdk/foundation/tracking/DebugTrackingRequestPanel.h"
#include "shell/audio/ButtonSound.h"
#include "sdk/foundation/tracking/TrackingManager.h"

namespace content {
namespace {

// The clear colour equals the loader's backdrop, so the screen keeps one colour whether or not the
// loader is drawn. Change the two together.
eng::Camera* AddCamera(const char* name, eng::Transform* parent, float depth) {
    eng::SceneObject* object = eng::SceneObject::Create(name, parent);
    auto* camera = FrameForLayout(object->AddComponent<eng::Camera>());
    camera->SetDepth(depth);
    camera->SetClearFlags(eng::ClearMode::SolidColor);
    camera->SetBackgroundColor({0.11f, 0.13f, 0.2f, 1.0f});
    return camera;
}

// The loading animation: a full-screen backdrop with a caption, shown until the first screen.
void AddLoader(eng::Transform* canvas) {
    eng::SceneObject* loader = eng::CreateUIObject("LoaderAnim", canvas);
    Stretch(loader);
    loader->AddComponent<eng::Image>()->SetColor({0.11f, 0.13f, 0.2f, 1.0f});
    eng::SceneObject* caption = eng::CreateUIObject("LoaderLabel", loader->GetTransform());
    Stretch(caption);
    auto* label = caption->AddComponent<eng::Label>();
    label->SetText("Loading...");
    label->SetAlignment(eng::TextAnchor::MiddleCenter);
    // The caption is stretched over the whole loader, so it is kept out of hit testing and leaves
    // presses to what lies beneath it.
    label->SetRaycastTarget(false);
}

// The busy panel: a full-screen input blocker; the root hides it at creation.
void AddBusyPanel(eng::Transform* canvas) {
    eng::SceneObject* panel = eng::CreateUIObject("BusyPanel", canvas);
    Stretch(panel);
    // The colour is the root's own constant, so the panel starts with the look the root defines
    // for its visible state.
    panel->AddComponent<eng::Image>()->SetColor(AppManager::BusyVisibleColor);
    panel->AddComponent<eng::CanvasGroup>();
    // No click handler is attached: the button is there to absorb presses that would otherwise
    // reach the controls underneath.
    panel->AddComponent<eng::Button>();
}

// The imitation of the platform's tracking prompt, found and hidden by the tracker at start-up.
void AddTrackingRequestPanel(eng::Transform* canvas) {
    // The name must stay this constant, because the panel is found by it.
    eng::SceneObject* panel = eng::CreateUIObject(Quorvin::SDK::Tracking::Utilities::DebugTrackingRequestPanel::kPanelName, canvas);
    Stretch(panel);
    panel->AddComponent<eng::Image>()->SetColor({0, 0, 0, 0.7f});
    auto label = [panel](const char* name, const char* text, float y) {
        eng::SceneObject* object = eng::CreateUIObject(name, panel->GetTransform());
        auto* rt = object->GetComponent<eng::RectTransform>();
        rt->SetSizeDelta({440, 60});
        rt->SetAnchoredPosition({0, y});
        auto* l = object->AddComponent<eng::Label>();
        l->SetText(text);
        l->SetAlignment(eng::TextAnchor::MiddleCenter);
        l->SetRaycastTarget(false);
    };
    label("Title", "Allow tracking?", 120);
    label("Subtitle", "", 50);
    // Buttons are placed by the y of their anchored position. At a height of 64, the two at -40
    // and -120 are 80 apart, which leaves a gap of 16 between them; a taller button needs new
    // positions too. Click handlers are not attached here.
    auto button = [panel](const char* name, const char* text, float y) {
        eng::SceneObject* object = eng::CreateUIObject(name, panel->GetTransform());
        auto* rt = object->GetComponent<eng::RectTransform>();
        rt->SetSizeDelta({320, 64});
        rt->SetAnchoredPosition({0, y});
        object->AddComponent<eng::Image>()->SetColor({0.2f, 0.45f, 0.8f, 1});
        object->AddComponent<eng::Button>();
        object->AddComponent<ButtonSound>();
        eng::SceneObject* caption = eng::CreateUIObject("Text", object->GetTransform());
        Stretch(caption);
        auto* l = caption->AddComponent<eng::Label>();
        l->SetText(text);
        l->SetAlignment(eng::TextAnchor::MiddleCenter);
        // The caption covers the whole button, so it is taken out of hit testing and presses land
        // on the button's own image.
        l->SetRaycastTarget(false);
    };
    button("BtnAllow", "Allow", -40);
    button("BtnDecline", "Ask App Not to Track", -120);
    // Hidden only after its children are in place. A search for the panel therefore has to include
    // inactive objects.
    panel->SetActive(false);
}

void Build(eng::Scene&) {
    // Comes before any component is added, so whatever posts work to the main thread during
    // creation finds the dispatcher in place.
    Quorvin::SDK::MainThreadDispatcher::Ensure();
    // The EU check asks the desktop stand-in of the consent endpoint.
    Quorvin::SDK::Ads::Utilities::GDPRValidation::SetBaseUrl(eng::DesktopConsentEndpoint::BaseUrl());

    eng::SceneObject* root = eng::SceneObject::Create("AppBasics");
    root->AddComponent<ApplicationHelper>();
    root->AddComponent<Quorvin::SDK::Ads::AppAdManagerDebugUI>();
    root->AddComponent<Quorvin::SDK::AdManager>();
    // The ids are assigned after AddComponent has returned, so code the tracker runs while it is
    // being created cannot read them yet.
    auto* tracker = root->AddComponent<Quorvin::SDK::Tracking::TrackingManager>();
    tracker->IOSAppId = "6400000000";
    tracker->IOSDevKey = "quorvin-merge-ios";
    tracker->AndroidDevKey = "quorvin-merge-android";
    auto* app = root->AddComponent<AppManager>();

    eng::Camera* baseCam = AddCamera("BaseCam", root->GetTransform(), 0);
    // The tag lets main-camera lookups find this camera. It is not unique to it, as the flight
    // scene tags a camera of its own.
    baseCam->Owner()->SetTag(eng::Camera::kMainCameraTag);
    // Depth 10 against 0 makes this camera draw after the base camera, and its solid clear covers
    // that picture for as long as it is enabled.
    AddCamera("SplashCam", root->GetTransform(), 10);

    eng::SceneObject* managers = eng::SceneObject::Create("Managers", root->GetTransform());
    eng::SceneObject* userData = eng::SceneObject::Create("UserData", managers->GetTransform());
    userData->AddComponent<UserData>();
    eng::SceneObject* mergeData = eng::SceneObject::Create("MergeData", managers->GetTransform());
    mergeData->AddComponent<MergeData>();
    // The three sound and effect managers come from templates and, unlike the data managers, are
    // not put in managersByOrder.
    eng::Instantiate("Managers/AudioManager", managers->GetTransform());
    eng::Instantiate("Managers/MusicManager", managers->GetTransform());
    eng::Instantiate("Managers/VFXManager", managers->GetTransform());
    eng::SceneObject::Create("NotificationsManager", managers->GetTransform())->AddComponent<NotificationsManager>();
    eng::SceneObject* rating = eng::SceneObject::Create("RatingHelper", managers->GetTransform());
    rating->AddComponent<RatingHelper>();
    eng::SceneObject::Create("DynamicQuality", managers->GetTransform())->AddComponent<DynamicQuality>();
    // This assigns the whole list, so it has to run before the additions further down, which it
    // would otherwise wipe out. User data stands ahead of merge data.
    app->managersByOrder = {userData, mergeData};

    eng::SceneObject* front = OverlayCanvas("FrontCanvas", root->GetTransform(), 100);
    AddLoader(front->GetTransform());
    // The gate shows over the loader during the launch flow; the busy panel covers both.
    eng::Instantiate(kGatePanelTemplate, front->GetTransform());
    // Later siblings draw over earlier ones: the finger panel and the tracking prompt lie above
    // the gate but still under the busy panel, which must stay last.
    eng::Instantiate(kFingerPanelTemplate, front->GetTransform());
    AddTrackingRequestPanel(front->GetTransform());
    AddBusyPanel(front->GetTransform());
    // Cross-promotion adverts show while the busy panel and the transition cover the game, so
    // they sort above both.
    eng::SceneObject* cross = OverlayCanvas("CrossProCanvas", root->GetTransform(), kCrossPromoCanvasSortingOrder);
    AddCrossPromotion(cross->GetTransform());

    // Navigation, curves, the transition panel and toasts; then the developer overlay.
    AddShellPanels(root->GetTransform());
    app->managersByOrder.emplace_back(rating);
    // A template that cannot be instantiated gives null and is skipped, so no empty entry enters
    // the list. With both overlays the list holds five objects, with neither it holds three.
    for (const char* overlay : {kDebugPanelTemplate, kDebugMenuTemplate})
        if (eng::SceneObject* object = eng::Instantiate(overlay, root->GetTransform())) app->managersByOrder.emplace_back(object);
}

}  // namespace

void RegisterAppBasicsScene() { eng::SceneManager::RegisterScene(AppManager::SCENE_BASIC, Build); }

}  // namespace content

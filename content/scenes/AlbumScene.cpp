#include "content/scenes/AlbumScene.h"
#include "content/templates/UiBuilder.h"

#include "content/BoardLayers.h"
#include "content/templates/board/AlbumTemplates.h"
#include "content/templates/board/BoardUi.h"
#include "content/templates/art/MeshArt.h"
#include "content/templates/shell/UiBuild.h"
#include "games/merge/album/MergeAlbum.h"
#include "games/merge/album/MergeAlbumManager.h"
#include "games/merge/album/ObjectRotator.h"
#include "games/merge/album/UIShowCreature.h"
#include "platform/engine/resources/Resources.h"
#include "platform/render/assets/Material.h"
#include "platform/anim/Animator.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/spatial/BoxCollider.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/render/camera/Camera.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectMask.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/controls/ScrollView.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"
#include "shell/ui/AnimationUtils.h"

namespace content {
namespace {

using namespace board;
using eng::SceneObject;
using eng::Transform;

// The album camera sits where the application's main camera does (at the origin, 60 degrees),
// so the album's visibility test through the main camera sees what this camera draws.
constexpr float kFieldOfView = 60;
constexpr float kAlbumDepth = 2, kWindowDepth = 3;
constexpr float kPlaneDistance = 10;

eng::Camera* AddAlbumCamera(Transform* parent, const char* name, float depth, int mask, bool clear) {
    SceneObject* object = SceneObject::Create(name, parent);
    auto* camera = FrameForLayout(object->AddComponent<eng::Camera>());
    camera->SetFieldOfView(kFieldOfView);
    camera->SetDepth(depth);
    camera->SetCullingMask(mask);
    camera->SetClearFlags(clear ? eng::ClearMode::SolidColor : eng::ClearMode::Depth);
    camera->SetBackgroundColor({0.98f, 0.9f, 0.78f, 1});
    return camera;
}

// The header lies over the list: the models of a row scrolled under it stay behind it.
void BuildHeader(Transform* canvas) {
    SceneObject* header = AddBox(canvas, {.name = "AlbumHeader", .size = {540, 110}, .anchor = {0.5f, 1}});
    header->AddComponent<eng::Image>()->SetColor({0.93f, 0.4f, 0.45f});
    AddLabel(T(header), {.name = "Title", .text = "ALBUM", .size = {300, 80}, .fontSize = 48,
                         .color = eng::Color::White()});
    AddButton(T(header), {.name = "BackButton", .text = "<", .position = {-210, 0}, .size = {90, 80},
                          .color = kShade, .fontSize = 48})
        ->onClick.Add([] {
            if (MergeAlbumManager* manager = MergeAlbumManager::Instance()) manager->ShowMergePage();
        });
}

void BuildScroll(Transform* canvas) {
    SceneObject* scroll = AddFill(canvas, "ScrollAlbum");
    Rect(scroll)->SetOffsetMax({0, -110});
    auto* view = scroll->AddComponent<eng::ScrollView>();
    auto* album = scroll->AddComponent<MergeAlbum>();
    album->seriesGroupPrefab = eng::Resources::Load<eng::Template>(kAlbumSeriesGroupTemplate);
    album->creatureItemPrefab = eng::Resources::Load<eng::Template>(kAlbumCreatureItemTemplate);
    album->UnopenedCreatureMaterial = eng::Material::Create("UnopenedCreature", {0.12f, 0.13f, 0.2f, 1});
    SceneObject* viewport = AddFill(T(scroll), "Viewport");
    viewport->AddComponent<eng::RectMask>();
    SceneObject* content = AddBox(T(viewport), {.name = "Content", .size = {540, 0}, .anchor = {0.5f, 1}});
    Rect(content)->SetAnchors({0, 1}, {1, 1});
    Rect(content)->SetPivot({0.5f, 1});
    Rect(content)->SetSizeDelta({0, 1300});
    auto* layout = content->AddComponent<eng::VerticalLayoutGroup>();
    layout->SetSpacing(14);
    layout->SetPadding({.left = 10, .right = 10, .top = 12, .bottom = 12});
    // The content grows with the series, so the last one scrolls into view.
    layout->SetFitsContent(true);
    // Groups keep their width and stand in the middle.
    layout->SetChildControlWidth(false);
    layout->SetChildAlignment(eng::TextAnchor::UpperCenter);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    view->SetContent(Rect(content));
    view->SetViewport(Rect(viewport));
    view->SetHorizontal(false);
    view->SetVertical(true);
}

// The creature window: the model turns on "CreaturePlaceholder" and stands before its egg on
// "IncubatorPlaceholder"; both draw on the "LevelUp" layer through the window's camera.
void BuildCreatureWindow(Transform* canvas, SceneObject* root) {
    SceneObject* window = AddFill(canvas, "ShowCreaturePanelRoot");
    window->AddComponent<eng::Image>()->SetColor({0.06f, 0.08f, 0.14f, 0.7f});
    window->AddComponent<eng::CanvasGroup>();
    window->AddComponent<eng::Animator>()->SetController("Animators/ShowCreature");
    auto* relay = window->AddComponent<AnimationUtils>();
    // Event 0 of the opening clip: the album hides its list and lets the model turn.
    relay->eventHandlers.push_back([] {
        if (MergeAlbumManager* manager = MergeAlbumManager::Instance()) manager->OnShowCreatureAnimFinished();
    });
    (void)root;
    Transform* w = T(window);
    AddImage(w, {.name = "Card", .size = {480, 640}, .color = kCream});
    SceneObject* name = AddBox(w, {.name = "CreatureName", .position = {0, 250}, .size = {440, 60}});
    AddLabel(T(name), {.name = "Text", .size = {440, 60}, .fontSize = 44});
    SceneObject* series = AddBox(w, {.name = "SeriesName", .position = {0, 200}, .size = {440, 44}});
    AddLabel(T(series), {.name = "Text", .size = {440, 44}, .fontSize = 30, .color = {0.45f, 0.45f, 0.55f}});

    // The creature is shrunk to its egg's height when taller: the egg's scale sets its size.
    SceneObject* creature = AddAnchor(w, "CreaturePlaceholder", {-30, -150, -60}, {-8, 180, 0});
    T(creature)->SetLocalScale({460, 460, 460});
    auto* touch = creature->AddComponent<eng::BoxCollider>();
    touch->SetCenter({0, 0.5f, 0});
    touch->SetSize({1.2f, 1.2f, 1.2f});
    creature->AddComponent<ObjectRotator>();
    SceneObject* egg = AddAnchor(w, "IncubatorPlaceholder", {160, -250, 0}, {-8, 180, 0});
    T(egg)->SetLocalScale({240, 240, 240});
    PressedByBack(AddButton(w, {.name = "CloseButton", .text = "X", .position = {200, 280}, .size = {70, 70},
                                .color = {0.85f, 0.3f, 0.3f}, .fontSize = 40}))
        ->onClick.Add([] {
            if (MergeAlbumManager* manager = MergeAlbumManager::Instance()) manager->CloseCreatureWindow();
        });
    // The album's window stays open until it is closed.
    window->AddComponent<UIShowCreature>()->timeLimit = false;
    window->SetActive(false);
}

void Build(eng::Scene&) {
    DefineBoardLayers();
    const int ui = eng::LayerMask::NameToLayer("UI");
    const int levelUp = eng::LayerMask::NameToLayer("LevelUp");

    SceneObject* root = SceneObject::Create("MergeAlbumManager");
    eng::Camera* cam = AddAlbumCamera(T(root), "AlbumCam", kAlbumDepth, 1 << 0 | 1 << ui, true);
    eng::Camera* windowCam = AddAlbumCamera(T(root), "ShowCreatureCam", kWindowDepth, 1 << levelUp, false);
    eng::Canvas* canvas = AddCameraCanvas(T(root), "AlbumCanvas", cam, kPlaneDistance, 20);
    BuildScroll(T(canvas->Owner()));
    SetLayerRecursively(canvas->Owner(), ui);
    // The header and the creature window are drawn by their own camera after the album, so the
    // album's models stay behind them.
    eng::Canvas* windowCanvas = AddCameraCanvas(T(root), "ShowCreatureCanvas", windowCam, kPlaneDistance, 21);
    BuildHeader(T(windowCanvas->Owner()));
    BuildCreatureWindow(T(windowCanvas->Owner()), root);
    SetLayerRecursively(windowCanvas->Owner(), levelUp);
    root->AddComponent<MergeAlbumManager>();
}

}  // namespace

void RegisterAlbumScene() {
    RegisterAlbumTemplates();
    eng::SceneManager::RegisterScene(MergeAlbumManager::kSceneName, Build);
}

}  // namespace content

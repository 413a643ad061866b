/*
 * Builds the cross-promotion banner, the full-screen carousel and its campaign pages, and
 * registers a texture for each creative described on disk. RegisterCrossPromotion must run first;
 * AddCrossPromotion then creates the banner and the hidden carousel under a canvas. The carousel
 * starts with an empty scroll content and knows the page template only by its path. A video layer
 * lies over the pages, and its presses go to the CrossVideoController on the same layer.
 */
#include "content/templates/shell/CrossPromotionTemplates.h"
#include "content/templates/UiBuilder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/templates/art/SpriteArtCatalogue.h"
#include "content/templates/shell/UiBuild.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/text/JsonReader.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/assets/Sprite.h"
#include "platform/render/video/VideoPlayer.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/localization/LocalizedText.h"
#include "platform/ui/canvas/RectMask.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/controls/ScrollView.h"
#include "sdk/ads/crosspromo/CrossPromoBanner.h"
#include "sdk/ads/crosspromo/CrossPromoCarousel.h"
#include "sdk/ads/crosspromo/CrossVideoController.h"
#include "sdk/ads/crosspromo/FingerTweener.h"
#include "shell/fitting/ResizeBySafeAreaBottom.h"
#include "shell/fitting/ResizeBySafeAreaTop.h"

namespace content {
namespace {

using Quorvin::SDK::Components::CrossPromoCarousel;
using Quorvin::SDK::Components::CrossVideoController;
using Quorvin::SDK::Components::FingerTweener;

const Color kBackdrop{0.04f, 0.05f, 0.10f, 0.96f};
const Color kCard{0.14f, 0.16f, 0.26f, 1.0f};
const Color kArrow{1.0f, 1.0f, 1.0f, 0.85f};
const Color kClose{0.85f, 0.28f, 0.28f, 1.0f};
const Color kRed{0.86f, 0.22f, 0.24f, 1.0f};
const Color kBlue{0.20f, 0.46f, 0.88f, 1.0f};
const Color kPurple{0.55f, 0.28f, 0.82f, 1.0f};

SceneObject* Box(Transform* parent, const std::string& name, Vector2 size, Vector2 position = {0, 0}) {
    return AddBox(parent, {.name = name, .position = position, .size = size});
}

eng::Label* Text(Transform* parent, const std::string& name, const std::string& text, Vector2 size, float fontSize,
                 Color color = Color::White()) {
    return AddLabel(parent, {.name = name, .text = text, .size = size, .fontSize = fontSize, .color = color});
}

eng::Button* RoundButton(Transform* parent, const std::string& name, const std::string& caption, Vector2 size,
                         Vector2 position, Color color) {
    eng::Button* button = AddButton(parent, {.name = name, .position = position, .size = size, .color = color});
    // The caption is half as high as the button: 44 for an arrow 88 high, 28 for the video's close
    // button of 56.
    Text(button->Owner()->GetTransform(), "Caption", caption, size, size.y * 0.5f, Color(0.1f, 0.1f, 0.15f, 1.0f));
    return button;
}

// One page: the creative, the call-to-action with its three backgrounds, the close button below
// the top inset and the maker footer above the bottom one.
SceneObject* BuildCampaignPanel(Transform* parent) {
    SceneObject* page = eng::CreateUIObject("CrossPromotionCampaignPanel", parent);
    Stretch(page);
    SceneObject* card = Box(page->GetTransform(), "Card", {470, 820}, {0, -10});
    card->AddComponent<eng::Image>()->SetColor(kCard);
    // The creatives are 1080 x 1920 pictures.
    Box(card->GetTransform(), "CampaignImage", {338, 600}, {0, 60})->AddComponent<eng::Image>()->SetRaycastTarget(false);

    SceneObject* select = Box(card->GetTransform(), "SelectButton", {360, 90}, {0, -320});
    // The invisible image is what receives the press. The coloured backgrounds have their raycasts
    // off, so the press reaches SelectButton whichever of them is showing.
    auto* hit = select->AddComponent<eng::Image>();
    hit->SetColor(Color(0, 0, 0, 0));
    select->AddComponent<eng::Button>()->SetTargetGraphic(hit);
    // The three backgrounds lie on the same spot and are all created active, so purple covers the
    // others until some are hidden.
    for (auto [name, color] : {std::pair{"RedBtn", kRed}, std::pair{"BlueBtn", kBlue}, std::pair{"PurpleBtn", kPurple}}) {
        SceneObject* background = Box(select->GetTransform(), name, {360, 90});
        auto* image = background->AddComponent<eng::Image>();
        image->SetColor(color);
        image->SetRaycastTarget(false);
        eng::Label* label = Text(background->GetTransform(), "Text", "DOWNLOAD NOW", {340, 80}, 34);
        auto* localized = label->Owner()->AddComponent<eng::LocalizedText>();
        // The English caption serves as the translation key and as the fallback, so the button
        // still reads sensibly without a translation.
        localized->SetTranslationName("DOWNLOAD NOW");
        localized->SetFallbackText("DOWNLOAD NOW");
    }

    SceneObject* top = eng::CreateUIObject("TopBar", page->GetTransform());
    // The bar is anchored along the page's top edge: a size delta of 0 in x means the full width,
    // and 80 is the height. With the pivot at the top, a change of height moves only the lower
    // side.
    Rect(top)->SetAnchors({0, 1}, {1, 1});
    Rect(top)->SetPivot({0.5f, 1});
    Rect(top)->SetSizeDelta({0, 80});
    auto* topFit = top->AddComponent<ResizeBySafeAreaTop>();
    topFit->resizeTop = topFit->resizeBottom = true;
    SceneObject* close = Box(top->GetTransform(), "CloseButton", {64, 64}, {220, -6});
    // Anchored to the top centre, the button spans x 188 to 252, across the card's right edge at
    // 235.
    Rect(close)->SetAnchors({0.5f, 1}, {0.5f, 1});
    Rect(close)->SetPivot({0.5f, 1});
    auto* closeImage = close->AddComponent<eng::Image>();
    closeImage->SetColor(kClose);
    PressedByBack(close->AddComponent<eng::Button>())->SetTargetGraphic(closeImage);
    Text(close->GetTransform(), "Caption", "X", {64, 64}, 34);

    SceneObject* footer = eng::CreateUIObject("ByQuorvinPanel", page->GetTransform());
    // This mirrors the top bar: anchored along the bottom edge with the pivot there, so a change
    // of height moves only the upper side.
    Rect(footer)->SetAnchors({0, 0}, {1, 0});
    Rect(footer)->SetPivot({0.5f, 0});
    Rect(footer)->SetSizeDelta({0, 40});
    auto* bottomFit = footer->AddComponent<ResizeBySafeAreaBottom>();
    bottomFit->resizeTop = bottomFit->resizeBottom = true;
    Text(footer->GetTransform(), "Text", "by Quorvin", {300, 40}, 24, Color(1, 1, 1, 0.7f));
    return page;
}

// The video above the pages: player surface, ring, close button and the finger hint.
void AddVideo(Transform* parent) {
    SceneObject* video = eng::CreateUIObject("CrossVideo", parent);
    // The child count already includes the video, so the count minus one is the last index. That
    // puts the video over the pages and the arrows.
    Stretch(video)->SetSiblingIndex(parent->ChildCount() - 1);
    video->AddComponent<eng::Image>()->SetColor(Color(0, 0, 0, 0.9f));
    auto* controller = video->AddComponent<CrossVideoController>();
    // The click handlers keep this reference and test it before use, so a press that comes after
    // the controller is gone does nothing.
    eng::Ref<CrossVideoController> ref = controller;

    SceneObject* surface = Box(video->GetTransform(), "VideoTexture", {420, 760}, {0, -20});
    surface->AddComponent<eng::Image>()->SetColor(Color::White());
    auto* player = surface->AddComponent<eng::VideoPlayer>();
    player->SetTargetTexture("CrossVideoTexture");
    surface->AddComponent<eng::Button>()->onClick.Add([ref] {
        if (ref) ref->VideoClicked();
    });

    // The hint has no size of its own; it is a point from which the finger picture is offset by
    // {24, -40}.
    SceneObject* hint = Box(video->GetTransform(), "FingerHint", {0, 0}, {0, -20});
    auto* finger = hint->AddComponent<FingerTweener>();
    finger->fingerDown = "finger-down";
    finger->fingerNormal = "finger-normal";
    SceneObject* fingerImage = Box(hint->GetTransform(), "Finger", {72, 96}, {24, -40});
    auto* fingerSprite = fingerImage->AddComponent<eng::Image>();
    fingerSprite->SetSprite("finger-normal");
    // The finger lies over the video surface, so it must let presses through to the surface's
    // button.
    fingerSprite->SetRaycastTarget(false);
    fingerImage->SetActive(false);

    // The ring and the close button share one centre. At 64 against 56 the ring shows a rim of 4
    // around the button, and its raycast is off so that it takes no presses.
    SceneObject* ring = Box(video->GetTransform(), "CircleFilling", {64, 64}, {220, 420});
    auto* ringImage = ring->AddComponent<eng::Image>();
    ringImage->SetColor(Color(1, 1, 1, 0.9f));
    // A filled radial image draws only the sector given by its fill amount, which lets the ring
    // show progress.
    ringImage->SetType(eng::Image::Type::Filled);
    ringImage->SetFillMethod(eng::Image::FillMethod::Radial360);
    ringImage->SetRaycastTarget(false);
    eng::Button* close = PressedByBack(
        RoundButton(video->GetTransform(), "VideoCloseButton", "X", {56, 56}, {220, 420}, Color(1, 1, 1, 0.25f)));
    close->onClick.Add([ref] {
        if (ref) ref->CloseClicked();
    });
    // The whole layer starts hidden, with the handlers already attached.
    video->SetActive(false);
}

SceneObject* BuildCarousel(Transform* parent) {
    SceneObject* root = eng::CreateUIObject("CrossPromoCarousel", parent);
    Stretch(root);
    root->AddComponent<eng::Image>()->SetColor(kBackdrop);

    SceneObject* frame = eng::CreateUIObject("Content", root->GetTransform());
    Stretch(frame);
    SceneObject* scroll = eng::CreateUIObject("CrossPromoScrollRect", frame->GetTransform());
    Stretch(scroll);
    // The transparent image gives the scroll view a surface that drags can hit where no page
    // graphic lies.
    scroll->AddComponent<eng::Image>()->SetColor(Color(0, 0, 0, 0));
    auto* view = scroll->AddComponent<eng::ScrollView>();
    view->SetHorizontal(true);
    view->SetVertical(false);
    // Clamped movement stops at the first and last page without running past them.
    view->SetMovementType(eng::ScrollView::MovementType::Clamped);
    SceneObject* viewport = eng::CreateUIObject("CrossPromoViewport", scroll->GetTransform());
    Stretch(viewport);
    // Off-page panels are neither drawn nor hit outside the viewport.
    viewport->AddComponent<eng::RectMask>();
    SceneObject* pages = eng::CreateUIObject("CrossPromoContent", viewport->GetTransform());
    Stretch(pages);
    // The scroll view needs both rectangles: the viewport is the fixed window and the content is
    // what moves inside it.
    view->SetViewport(Rect(viewport));
    view->SetContent(Rect(pages));

    // The arrows lie inside the page's card, at its sides.
    RoundButton(frame->GetTransform(), "MoveLeftButton", "<", {56, 88}, {-198, 0}, kArrow);
    // The arrow spans x 170 to 226, short of the card's edge at 235, and the left one mirrors it.
    // Both come after the scroll view and so lie over the pages.
    RoundButton(frame->GetTransform(), "MoveRightButton", ">", {56, 88}, {198, 0}, kArrow);
    // AddVideo takes the last place among the children present at that moment, so anything added
    // to this frame afterwards would cover the video.
    AddVideo(frame->GetTransform());

    auto* carousel = root->AddComponent<CrossPromoCarousel>();
    // This is the path under which BuildCampaignPanel is registered, so both places must keep
    // using the same constant.
    carousel->CrossPromoPrefab = kCrossPromoPanelTemplate;
    // An instance of the template stays invisible until something activates it.
    root->SetActive(false);
    return root;
}

SceneObject* BuildBanner(Transform* parent) {
    SceneObject* object = eng::CreateUIObject("CrossPromoBanner", parent);
    // The banner is docked to the bottom edge over the full width, 84 high.
    Rect(object)->SetAnchors({0, 0}, {1, 0});
    Rect(object)->SetPivot({0.5f, 0});
    Rect(object)->SetSizeDelta({0, 84});
    auto* image = object->AddComponent<eng::Image>();
    auto* banner = object->AddComponent<Quorvin::SDK::Ads::CrossPromoBanner>();
    auto* button = object->AddComponent<eng::Button>();
    button->SetTargetGraphic(image);
    eng::Ref<Quorvin::SDK::Ads::CrossPromoBanner> ref = banner;
    button->onClick.Add([ref] {
        if (ref) ref->OnPressBanner();
    });
    return object;
}

// Each texture of Images, Icons and Banners is a JSON record of its size in pixels.
void RegisterCreativeTextures() {
    namespace fs = std::filesystem;
    const fs::path data = fs::path(eng::Application::ContentPath()) / "data";
    std::error_code ec;
    // A missing folder is no error: the function leaves quietly and no creative is registered.
    if (!fs::is_directory(data / "CrossPromotion", ec)) return;
    for (auto& entry : fs::recursive_directory_iterator(data / "CrossPromotion", ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // The kind is the name of the folder directly around the file. JSON files in other folders
        // are skipped without a log entry.
        const std::string kind = entry.path().parent_path().filename().string();
        if (kind != "Images" && kind != "Icons" && kind != "Banners") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const nlohmann::json json = eng::JsonReader::Parse(text.str());
        const std::string name = entry.path().stem().string();
        // A size is a positive number; anything else leaves the texture out.
        auto size = [&](const char* key) {
            // The type test comes before the reads, so a text such as "512" gives 0 instead of
            // throwing. Values of 1e6 and above also give 0.
            const auto it = json.is_object() ? json.find(key) : json.end();
            return it != json.end() && it->is_number() && it->get<double>() > 0 && it->get<double>() < 1e6
                       ? it->get<float>()
                       : 0.0f;
        };
        const float width = size("width"), height = size("height");
        if (width <= 0 || height <= 0) {
            // One bad record is logged and skipped, and the loop goes on with the others.
            eng::Log::Error("Cross-promotion texture '" + entry.path().string() +
                            "' needs a width and a height in pixels; left out");
            continue;
        }
        // The key is the path below data without its extension, with forward slashes on every
        // platform: data/CrossPromotion/AppA/Icons/one.json becomes
        // "CrossPromotion/AppA/Icons/one".
        fs::path rel = fs::relative(entry.path(), data, ec);
        rel.replace_extension();
        eng::Resources::Register(rel.generic_string(), eng::Sprite::Create(name, Vector2(width, height)));
        // CrossPromotion/<app>/<kind>/<name>: the picture carries the app's name.
        const std::string app = entry.path().parent_path().parent_path().filename().string();
        // The last argument is the aspect ratio, 0.5625 for a 1080 by 1920 picture. The check
        // above has already ruled out a height of 0.
        RegisterCreativeArt(name, app, kind, width / height);
    }
}

}  // namespace

void RegisterCrossPromotion() {
    eng::Resources::RegisterTemplate(kCrossPromoCarouselTemplate, BuildCarousel);
    eng::Resources::RegisterTemplate(kCrossPromoPanelTemplate, BuildCampaignPanel);
    eng::Resources::RegisterTemplate(kCrossPromoBannerTemplate, BuildBanner);
    // The video hint's hand, up and pressed.
    eng::Sprite::Register(kHandSprite, kHandSprite, {kHandWidth, kHandHeight});
    eng::Sprite::Register(kHandDownSprite, kHandDownSprite, {kHandWidth, kHandHeight});
    RegisterCreativeTextures();
}

void AddCrossPromotion(Transform* canvas) {
    // The banner goes in first, so the carousel, a later sibling, covers it once it is shown.
    eng::Instantiate(kCrossPromoBannerTemplate, canvas);
    eng::Instantiate(kCrossPromoCarouselTemplate, canvas);
}

}  // namespace content

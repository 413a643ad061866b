/*
 * Builds the flight game's canvas and registers it as one template. BuildCanvas sets up the root
 * and then adds four parts: the HUD, the steering hints, the upgrades screen and the win window.
 * Small helpers place boxes, images and texts by anchor and offset, and the counter panels and the
 * world bar are shared between the parts. Screen behaviours are added after the children they
 * belong with, and click handlers hold a reference that they test before each call. The hints and
 * the win window start inactive, the HUD and the upgrades screen active.
 */
#include "content/templates/flight/CanonGameCanvas.h"

#include <memory>
#include <string>

#include "content/templates/art/SpriteArtCatalogue.h"
#include "content/templates/shell/UiBuild.h"
#include "games/flight/screens/ProgressBar.h"
#include "games/flight/screens/StatBar.h"
#include "games/flight/screens/UIProgress.h"
#include "games/flight/screens/UIStatsBar.h"
#include "games/flight/screens/UIUpgradeButton.h"
#include "games/flight/screens/UIUpgrades.h"
#include "games/flight/screens/UiWinMessage.h"
#include "games/flight/screens/UpgradeProgressBar.h"
#include "platform/anim/Animator.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"
#include "shell/ui/AnimationUtils.h"
#include "shell/ui/CreditTextView.h"

namespace content {
namespace {

const Color kPanel{0.08f, 0.1f, 0.2f, 0.85f};
const Color kWindow{0.16f, 0.2f, 0.42f, 1};
const Color kGold{1, 0.8f, 0.2f, 1};
const Color kGem{0.35f, 0.85f, 1, 1};
const Color kGreen{0.2f, 0.72f, 0.36f, 1};
const Color kPurple{0.6f, 0.3f, 0.85f, 1};

// Creates a new sprite on each call, even for a name used before, so two images with the same icon
// hold separate sprite objects.
std::shared_ptr<eng::Sprite> Icon(const std::string& name) { return eng::Sprite::Create(name, {128, 128}); }

// A UI object anchored at a point of its parent, centred on its position, of a size.
SceneObject* Box(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    return AddBox(parent, {.name = name, .position = pos, .size = size, .anchor = anchor,
                           .pivot = Vector2(0.5f, 0.5f)});
}

// Without a sprite the image is left as a plain rectangle of the colour. The image is returned so
// that callers can go on to set its fill or its raycast flag.
eng::Image* AddImage(SceneObject* object, const Color& color, std::shared_ptr<eng::Sprite> sprite = nullptr) {
    auto* image = object->AddComponent<eng::Image>();
    image->SetColor(color);
    if (sprite) image->SetSprite(std::move(sprite));
    return image;
}

eng::Label* TextBox(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                    const std::string& text, float fontSize) {
    return AddText(Box(name, parent, anchor, pos, size), text, fontSize);
}

// Also adds the Animator, so it should be called once for an object. A missing controller is
// logged with its path and building goes on.
void SetController(SceneObject* object, const char* path) {
    if (!object->AddComponent<eng::Animator>()->SetController(path))
        eng::Log::Error(std::string("CanonGameCanvas: the controller ") + path + " is missing");
}

// A counter panel: background, the icon under iconName, the counter label "Text".
SceneObject* CounterPanel(const char* name, Transform* parent, Vector2 anchor, Vector2 pos, const char* iconName,
                          const char* sprite) {
    // The icon's object name is a parameter because the screens differ: the HUD uses "CoinIcon"
    // and the others "Icon". At anchor {0, 1} and offset {120, -50}, the 200 x 64 panel begins 20
    // units from the left and 18 from the top; {1, 1} with -120 mirrors it.
    SceneObject* panel = Box(name, parent, anchor, pos, {200, 64});
    AddImage(panel, kPanel);
    AddImage(Box(iconName, panel->GetTransform(), {0, 0.5f}, {32, 0}, {52, 52}), Color::White(), Icon(sprite));
    // Measured from the panel's left edge, the icon covers 6 to 58 and this text 63 to 193. The
    // digits are aligned right, so a growing number extends towards the icon.
    SceneObject* text = Box("Text", panel->GetTransform(), {0.5f, 0.5f}, {28, 0}, {130, 56});
    AddText(text, "0", 32, Color::White(), eng::TextAnchor::MiddleRight);
    text->AddComponent<CreditTextView>();
    return panel;
}

// The world-progress bar: track, the fill from "FillMin" to "FillMax", the fill "ProgressFill".
SceneObject* WorldBar(Transform* parent, Vector2 anchor, Vector2 pos, float width) {
    // For a width of 400 the track is 416 wide, which leaves a border of 8 at either end, and the
    // markers stand at -200 and 200. The markers have no image; they only mark positions.
    SceneObject* bar = Box("PetjumpProgressBar", parent, anchor, pos, {width + 16, 28});
    AddImage(bar, {0, 0, 0, 0.5f});
    const float half = width / 2;
    Box("FillMin", bar->GetTransform(), {0.5f, 0.5f}, {-half, 0}, {2, 2});
    Box("FillMax", bar->GetTransform(), {0.5f, 0.5f}, {half, 0}, {2, 2});
    SceneObject* fill = Box("ProgressFill", bar->GetTransform(), {0.5f, 0.5f}, {-half, 0}, {0, 18});
    // Box centres the pivot, so it is moved to the left edge here to make a wider fill grow
    // rightwards from "FillMin". At a width of 100 it covers -200 to -100; with a centred pivot it
    // would cover -250 to -150. The fill starts with no width, so the bar opens empty.
    fill->GetComponent<eng::RectTransform>()->SetPivot({0, 0.5f});
    AddImage(fill, kGreen);
    bar->AddComponent<ProgressBar>();
    return bar;
}

// Stretched over the whole canvas, so its children anchor to the screen's corners and top edge.
// The gem counter's icon is named "CoinIcon" as well; the parent panel's name is what tells the
// two apart.
SceneObject* BuildHud(Transform* canvas) {
    SceneObject* hud = eng::CreateUIObject("Progress", canvas);
    Stretch(hud);
    hud->AddComponent<eng::CanvasGroup>();
    CounterPanel("CoinsPanel", hud->GetTransform(), {0, 1}, {120, -50}, "CoinIcon", kCoinSprite);
    CounterPanel("DiamondsPanel", hud->GetTransform(), {1, 1}, {-120, -50}, "CoinIcon", kGemSprite);
    TextBox("MetersText", hud->GetTransform(), {0.5f, 1}, {0, -130}, {300, 70}, "0M", 56);
    WorldBar(hud->GetTransform(), {0.5f, 1}, {0, -180}, 400);
    SetController(hud, "Animators/CanonGameHUD");
    hud->AddComponent<UIProgress>();
    return hud;
}

// Makes two separate objects, the steering hint at 30% of the screen's height and "FTUE" at 62%.
// Both start inactive, and only the first has an Animator and a panel behind it.
void BuildHint(Transform* canvas) {
    SceneObject* hint = Box("Hint", canvas, {0.5f, 0.3f}, {0, 0}, {420, 90});
    AddImage(hint, kPanel);
    AddText(eng::CreateUIObject("Text", hint->GetTransform()), "Swipe left and right to steer", 28);
    // AddText returns the label, so the object is fetched again by its name. Stretching it makes
    // the text area follow the 420 x 90 panel.
    Stretch(hint->GetTransform()->Find("Text")->Owner());
    hint->AddComponent<eng::CanvasGroup>();
    SetController(hint, "Animators/CanonGameHint");
    hint->AddComponent<AnimationUtils>();
    hint->SetActive(false);

    SceneObject* ftue = Box("FTUE", canvas, {0.5f, 0.62f}, {0, 0}, {420, 80});
    AddText(ftue, "Hold to fly!", 48, kGold);
    ftue->SetActive(false);
}

// One stat: caption and the radial fill "BadgeFill" on a dark badge.
void Stat(const char* name, const char* caption, Transform* parent, float x, const Color& color) {
    SceneObject* stat = Box(name, parent, {0.5f, 0.5f}, {x, 0}, {110, 110});
    // The badge and the fill share one place and size. The dark badge shows through wherever the
    // radial fill hasn't reached, and so marks the empty part of the stat.
    AddImage(Box("Badge", stat->GetTransform(), {0.5f, 1}, {0, -38}, {64, 64}), {0, 0, 0, 0.45f});
    auto* fill = AddImage(Box("BadgeFill", stat->GetTransform(), {0.5f, 1}, {0, -38}, {64, 64}), color);
    // The fill method applies to filled images only, so the type has to be set along with it.
    fill->SetType(eng::Image::Type::Filled);
    fill->SetFillMethod(eng::Image::FillMethod::Radial360);
    TextBox("Caption", stat->GetTransform(), {0.5f, 0}, {0, 17}, {110, 30}, caption, 22);
    stat->AddComponent<StatBar>()->lerpSpeed = 0.5f;
}

// An upgrade's card; its icons are the sprites `icon` + "1" to "3" (one per level step); `caption`
// is what the card shows.
void UpgradeButton(const char* name, const char* caption, UpgradeType type, Transform* parent, float x,
                   const char* icon) {
    // A card shows either its price or the free offer, and may lie under the locked shade. All of
    // these are built here and the component on the card is given its type, its icons and the
    // click.
    SceneObject* button = Box(name, parent, {0.5f, 0}, {x, 330}, {160, 250});
    AddImage(button, kWindow);
    button->AddComponent<eng::Button>();
    TextBox("Title", button->GetTransform(), {0.5f, 1}, {0, -22}, {150, 36}, caption, 22);
    const std::string base(icon);
    AddImage(Box("Icon", button->GetTransform(), {0.5f, 1}, {0, -92}, {96, 96}), Color::White(), Icon(base + "1"));
    SceneObject* level = Box("LevelBadge", button->GetTransform(), {1, 1}, {-24, -58}, {40, 40});
    AddImage(level, kPurple);
    TextBox("LevelText", level->GetTransform(), {0.5f, 0.5f}, {0, 0}, {40, 40}, "1", 24);
    SceneObject* bars = Box("BarsHolder", button->GetTransform(), {0.5f, 0}, {0, 84}, {150, 16});
    // Six bars at x = 14, 38.5, 63, 87.5, 112 and 136.5, each 20 wide, run from 4 to 146.5 in the
    // 150 wide holder. Another count needs a new step to fit.
    for (int i = 0; i < 6; ++i) AddImage(Box("bar", bars->GetTransform(), {0, 0.5f}, {14.0f + 24.5f * i, 0}, {20, 12}), kPanel);
    bars->AddComponent<UpgradeProgressBar>();
    SceneObject* priceTag = Box("PriceTag", button->GetTransform(), {0.5f, 0}, {0, 40}, {140, 50});
    AddImage(priceTag, kGreen);
    AddImage(Box("GemIcon", priceTag->GetTransform(), {0, 0.5f}, {24, 0}, {34, 34}), Color::White(), Icon(kGemSprite));
    TextBox("Price", priceTag->GetTransform(), {0.5f, 0.5f}, {16, 0}, {90, 46}, "0", 28);
    // Takes the same place and size as the price tag, so the two must not be shown together. The
    // price is the one visible at first.
    SceneObject* rvTag = Box("RVTag", button->GetTransform(), {0.5f, 0}, {0, 40}, {140, 50});
    AddImage(rvTag, kPurple);
    TextBox("Text", rvTag->GetTransform(), {0.5f, 0.5f}, {0, 0}, {140, 46}, "Free (ad)", 26);
    rvTag->SetActive(false);
    SceneObject* locked = Box("Locked", button->GetTransform(), {0.5f, 0.5f}, {0, 0}, {160, 250});
    // The shade covers the whole 160 x 250 card but takes no touches, so a locked card's button
    // can still be pressed and OnBuy has to deal with that case.
    AddImage(locked, {0, 0, 0, 0.45f})->SetRaycastTarget(false);
    locked->SetActive(false);
    SetController(button, "Animators/UpgradeButton");
    auto* upgrade = button->AddComponent<UIUpgradeButton>();
    upgrade->upgradeType = type;
    // Index 0 holds the sprite ending in "1" and index 2 the one ending in "3". The card's "Icon"
    // shows its own sprite of the first name until something replaces it.
    upgrade->spritesPerLevel = std::vector<std::shared_ptr<eng::Sprite>>{Icon(base + "1"), Icon(base + "2"),
                                                                        Icon(base + "3")};
    // The click handler lives in the button and the reference lets it notice when the upgrade
    // component no longer exists; the click is then ignored.
    eng::Ref<UIUpgradeButton> ref(upgrade);
    button->GetComponent<eng::Button>()->onClick.Add([ref] {
        if (ref) ref->OnBuy();
    });
}

// Runs from top to bottom: counters and title, the stats panel, the three cards, then the play
// button. UIUpgrades goes on last, when all of these are in place. The play button gets no click
// handler in this function, while each card sets up its own.
void BuildUpgrades(Transform* canvas) {
    SceneObject* screen = eng::CreateUIObject("UpgradesUI", canvas);
    Stretch(screen);
    screen->AddComponent<eng::CanvasGroup>();
    CounterPanel("CoinsPanel", screen->GetTransform(), {0, 1}, {120, -50}, "Icon", kCoinSprite);
    CounterPanel("DiamondsPanel", screen->GetTransform(), {1, 1}, {-120, -50}, "Icon", kGemSprite);
    TextBox("Title", screen->GetTransform(), {0.5f, 1}, {0, -122}, {500, 60}, "Upgrades", 48);
    // The stats stand between the title and the creature on the slingshot.
    SceneObject* performance = Box("Performance", screen->GetTransform(), {0.5f, 1}, {0, -220}, {500, 112});
    AddImage(performance, kPanel);
    // Four stats 110 wide at a spacing of 120 leave gaps of 10 and reach 235 on either side,
    // inside the panel's half width of 250.
    Stat("Fuel", "Fuel", performance->GetTransform(), -180, {1, 0.55f, 0.2f, 1});
    Stat("Speed", "Speed", performance->GetTransform(), -60, {1, 0.3f, 0.3f, 1});
    Stat("Gliding", "Gliding", performance->GetTransform(), 60, kGem);
    Stat("Steering", "Steering", performance->GetTransform(), 180, kGreen);
    performance->AddComponent<UIStatsBar>();
    // Cards 160 wide at a spacing of 175 leave gaps of 15. The outer edges lie at -255 and 255, so
    // the row takes 510 units.
    UpgradeButton("ButtonSlingshot", "Slingshot", UpgradeType::Slingshot, screen->GetTransform(), -175, "Slingshot");
    UpgradeButton("ButtonIncome", "Income", UpgradeType::Income, screen->GetTransform(), 0, "Income");
    UpgradeButton("ButtonSpawnLevel", "Spawn Level", UpgradeType::SpawnLevel, screen->GetTransform(), 175,
                  "SpawnLevel");
    SceneObject* play = Box("ButtonPlay", screen->GetTransform(), {0.5f, 0}, {0, 110}, {300, 100});
    AddImage(play, kGreen);
    play->AddComponent<eng::Button>();
    TextBox("Text", play->GetTransform(), {0.5f, 0.5f}, {0, 0}, {300, 90}, "PLAY", 52);
    SetController(screen, "Animators/CanonGameUpgrades");
    screen->AddComponent<AnimationUtils>();
    screen->AddComponent<UIUpgrades>();
}

// A figure of the window: caption and "TextContainer"/"Text".
void Figure(const char* name, const char* caption, Transform* parent, float y) {
    // In the 420 wide row the caption covers 0 to 220 and the value 240 to 420. The value's text
    // sits in a container of its own, so it can be moved or scaled apart from the caption.
    SceneObject* row = Box(name, parent, {0.5f, 1}, {0, y}, {420, 56});
    AddText(Box("Caption", row->GetTransform(), {0, 0.5f}, {110, 0}, {220, 50}), caption, 30, Color::White(),
            eng::TextAnchor::MiddleLeft);
    SceneObject* container = Box("TextContainer", row->GetTransform(), {1, 0.5f}, {-90, 0}, {180, 50});
    AddText(Box("Text", container->GetTransform(), {0.5f, 0.5f}, {0, 0}, {180, 50}), "0", 36, kGold,
            eng::TextAnchor::MiddleRight);
}

// A prize row: icon and "Text".
void Prize(const char* name, Transform* parent, float x, const char* sprite) {
    // Both rows share a fixed height in the window and differ in x alone. At -100 and 100 with a
    // width of 190, they leave 10 between them.
    SceneObject* row = Box(name, parent, {0.5f, 1}, {x, -440}, {190, 80});
    AddImage(row, kPanel);
    AddImage(Box("Icon", row->GetTransform(), {0, 0.5f}, {40, 0}, {60, 60}), Color::White(), Icon(sprite));
    AddText(Box("Text", row->GetTransform(), {0.5f, 0.5f}, {30, 0}, {110, 70}), "0", 44);
}

// Anchored at the parent's bottom centre, so pos.y counts upwards from the window's lower edge.
// The flag withRV is handed on to Claim unchanged, and the handler keeps its own copy of the
// window reference.
SceneObject* ClaimButton(const char* name, Transform* parent, Vector2 pos, Vector2 size, const Color& color,
                         const std::string& text, eng::Ref<UiWinMessage> window, bool withRV) {
    SceneObject* button = Box(name, parent, {0.5f, 0}, pos, size);
    // Fully transparent, but it takes the touches for the button's whole rect. The visible colour
    // is a child with its raycast off, so the look can be changed or animated without altering the
    // touch area.
    AddImage(button, {1, 1, 1, 0})->SetRaycastTarget(true);
    button->AddComponent<eng::Button>()->onClick.Add([window, withRV] {
        if (window) window->Claim(withRV);
    });
    SceneObject* background = eng::CreateUIObject("Image", button->GetTransform());
    Stretch(background);
    AddImage(background, color)->SetRaycastTarget(false);
    SceneObject* label = eng::CreateUIObject("Text", button->GetTransform());
    Stretch(label);
    AddText(label, text, 40);
    return button;
}

// Puts the dim layer, the window and the counters under one root, so the root's CanvasGroup and
// Animator act on all of them. The figures, bar and prizes are placed from the window's top, the
// claim buttons from its bottom.
void BuildWinMessage(Transform* canvas) {
    SceneObject* win = eng::CreateUIObject("WinMessage", canvas);
    Stretch(win);
    win->AddComponent<eng::CanvasGroup>();
    SceneObject* dim = eng::CreateUIObject("Dim", win->GetTransform());
    Stretch(dim);
    AddImage(dim, {0, 0, 0, 0.6f});
    SceneObject* panel = Box("Window", win->GetTransform(), {0.5f, 0.5f}, {0, 40}, {480, 700});
    AddImage(panel, kWindow);
    Transform* p = panel->GetTransform();

    SceneObject* middle = Box("WinMessageMiddlePanel", p, {0.5f, 1}, {0, -70}, {460, 100});
    const std::pair<const char*, const char*> titles[] = {{"TitleDefault", "Nice flight!"},
                                                          {"TitleNewRecord", "New record!"},
                                                          {"TitleStageClear", "Stage clear!"},
                                                          {"TitleFinishAll", "All stages clear!"}};
    // All four titles fill the same panel, so showing two would print one over the other. Each
    // starts inactive, and the panel's own controller is set after they exist.
    for (const auto& [titleName, text] : titles) {
        SceneObject* title = eng::CreateUIObject(titleName, middle->GetTransform());
        Stretch(title);
        AddText(title, text, 56, kGold);
        title->SetActive(false);
    }
    SetController(middle, "Animators/CanonGameWinTitle");

    Figure("Distance", "Distance", p, -170);
    Figure("DistanceMost", "Best", p, -230);
    WorldBar(p, {0.5f, 1}, {0, -295}, 380);
    TextBox("PrizeTitle", p, {0.5f, 1}, {0, -365}, {400, 50}, "Your prize", 34);
    Prize("PrizeCoins", p, -100, kCoinSprite);
    Prize("PrizeDiamonds", p, 100, kGemSprite);

    // Added before the buttons because each of their handlers needs a reference to it.
    eng::Ref<UiWinMessage> window(win->AddComponent<UiWinMessage>());
    // The claims stand under the prizes, clear of them.
    ClaimButton("ButtonRV", p, {0, 160}, {360, 90}, kPurple, "Claim x3 (ad)", window, true);
    ClaimButton("ButtonClaim", p, {0, 62}, {300, 76}, kGreen, "Claim", window, false);
    // Closing makes the same Claim(false) call as the plain claim button, and so does the back key
    // through PressedByBack. A change to that call affects all three ways out.
    PressedByBack(ClaimButton("ButtonClose", p, {205, 660}, {56, 56}, {0.8f, 0.25f, 0.3f, 1}, "X", window, false)
                      ->GetComponent<eng::Button>());

    // These belong to the stretched root and not to the window, so they stand in the screen's
    // corners, at the same offsets as on the upgrades screen.
    CounterPanel("CoinsPanel", win->GetTransform(), {0, 1}, {120, -50}, "Icon", kCoinSprite);
    CounterPanel("DiamondsPanel", win->GetTransform(), {1, 1}, {-120, -50}, "Icon", kGemSprite);
    SetController(win, "Animators/CanonGameWinMessage");
    win->SetActive(false);
}

// Leaves the canvas without a world camera, although its mode draws through one, so whoever
// creates the canvas has to assign it. The plane then lies one unit in front of that camera.
SceneObject* BuildCanvas(Transform* parent) {
    SceneObject* root = eng::CreateUIObject("CanonGameCanvas", parent);
    const int uiLayer = eng::LayerMask::NameToLayer("UI");
    // NameToLayer gives a negative number for a name that isn't defined, which can't be used as a
    // layer, so 5 is taken instead. Only the root's layer is set here.
    root->SetLayer(uiLayer >= 0 ? uiLayer : 5);
    auto* canvas = root->AddComponent<eng::Canvas>();
    canvas->SetRenderMode(eng::RenderMode::ScreenSpaceCamera);
    canvas->SetPlaneDistance(1);
    AddScreenScaler(root);
    BuildHud(root->GetTransform());
    BuildHint(root->GetTransform());
    BuildUpgrades(root->GetTransform());
    BuildWinMessage(root->GetTransform());
    return root;
}

}  // namespace

// Only registers the builder; no object is created by this call. It has to run before anything
// loads the template by this path.
void RegisterCanonGameCanvas() { eng::Resources::RegisterTemplate(kCanonGameCanvasTemplate, BuildCanvas); }

}  // namespace content

/*
 * Builds the merge board scene in code: one root object holds the stacked cameras, the arena with
 * its slots, and the canvases with the buttons and popups. The layers are defined first because
 * the masks and canvases look them up by name, and the cameras are made before the canvases that
 * draw through them. Board buttons keep no pointer to the board; they ask for the running
 * MergeManager at each click. Popups and offers are built hidden, and the manager joins the root
 * last, when its children are in place.
 */
#include "content/scenes/MergeScene.h"
#include "content/templates/UiBuilder.h"

#include <cstdio>

#include "content/BoardLayers.h"
#include "content/templates/art/SpriteArtCatalogue.h"
#include "content/templates/board/BoardSlot.h"
#include "content/templates/board/BoardUi.h"
#include "content/templates/board/FeverContent.h"
#include "content/templates/art/MeshArt.h"
#include "content/templates/shell/UiBuild.h"
#include "games/merge/board/CurrentCreatureUI.h"
#include "games/common/MergeAssemble.h"
#include "games/merge/board/MergeCamResizer.h"
#include "games/merge/board/MergeManager.h"
#include "games/merge/board/MergeUIManager.h"
#include "games/merge/board/UILevelUpFlow.h"
#include "games/merge/album/UISeriesProgressBar.h"
#include "games/merge/board/UIPromoteRV.h"
#include "games/merge/board/UISeriesUp.h"
#include "games/merge/board/UITutorial.h"
#include "platform/anim/Animator.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/render/camera/Camera.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/controls/Slider.h"
#include "shell/audio/ButtonSound.h"
#include "shell/ui/CreditTextView.h"

namespace content {
namespace {

using namespace board;
using eng::SceneObject;
using eng::Transform;
using eng::Vector2;
using eng::Vector3;

// Every board camera shares one pose and lens, so a point keeps its screen position from the
// arena to the UI plane and the drag layer.
const Vector3 kCameraPosition{0, 10.8f, -5.2f};
// From 10.8 high, a 61 degree pitch reaches the ground about 10.8 / tan(61) = 6.0 ahead, at z =
// -5.2 + 6.0 = 0.8, close to the middle of the slot rows. Change the height, z and pitch together
// or the board leaves the centre of the view.
const Vector3 kCameraEuler{61, 0, 0};
constexpr float kFieldOfView = 40;
// Depths above the application's base camera (0) and below its splash (10).
constexpr float kBackgroundDepth = 1, kBoardDepth = 2, kUiDepth = 3, kDragDepth = 4, kFrontDepth = 5;
// Distances from the UI camera to its two canvas planes. Both have to stay between the near and
// far clip planes that AddBoardCamera sets, 0.3 and 100, or the canvas is cut away.
constexpr float kUiPlaneDistance = 4, kFrontPlaneDistance = 1;

// The 14 slots in board order: rows from the front of the board to the back, 3-4-3-4.
constexpr int kRows[] = {3, 4, 3, 4};
// Paired by index with kRows, so the two arrays must keep the same length; the arena loop runs
// over four rows.
constexpr float kRowZ[] = {-1.25f, 0.0f, 1.25f, 2.5f};
constexpr float kColumnSpacing = 1.16f;

// A button that runs a board operation (when the board exists).
void OnBoard(eng::Button* button, void (*operation)(MergeManager&)) {
    // The operation is a plain function pointer, so the lambdas passed in cannot capture anything;
    // whatever they need has to come from the board they receive.
    button->onClick.Add([operation] {
        if (MergeManager* board = MergeManager::Instance()) operation(*board);
    });
}

// A board button that clicks like every shell button, then runs its board operation.
void ClickOnBoard(eng::Button* button, void (*operation)(MergeManager&)) {
    button->Owner()->AddComponent<ButtonSound>();
    OnBoard(button, operation);
}

// Makes one layer of the picture: the pose and lens are common to all callers, while the depth
// sets the drawing order and the mask picks the layers. The pose is local, so it follows the
// parent.
eng::Camera* AddBoardCamera(Transform* parent, const char* name, float depth, int mask) {
    SceneObject* object = SceneObject::Create(name, parent);
    object->GetTransform()->SetLocalPosition(kCameraPosition);
    object->GetTransform()->SetLocalEulerAngles(kCameraEuler);
    auto* camera = FrameForLayout(object->AddComponent<eng::Camera>());
    camera->SetFieldOfView(kFieldOfView);
    camera->SetNearClipPlane(0.3f);
    camera->SetFarClipPlane(100);
    camera->SetDepth(depth);
    camera->SetCullingMask(mask);
    // Clearing depth alone keeps the colours drawn by the cameras below, while this camera's
    // objects are not hidden by nearer ones from an earlier layer.
    camera->SetClearFlags(eng::ClearMode::Depth);
    return camera;
}

// Lays the slots out on the table, whose centre z of 0.62 is the middle of the row range -1.25 to
// 2.5. Moving the rows means moving the table too.
void BuildArena(Transform* root) {
    SceneObject* arena = SceneObject::Create("MergeArena", root);
    // A low table under the slots.
    AddMesh(T(arena), {.name = "Table", .mesh = eng::PrimitiveType::Cube, .position = {0, -0.12f, 0.62f},
                       .scale = {4.7f, 0.16f, 5.2f}, .color = {0.93f, 0.86f, 0.7f}, .order = -20});
    int index = 0;
    for (int row = 0; row < 4; ++row) {
        const int n = kRows[row];
        for (int col = 0; col < n; ++col) {
            // The index runs on across the rows, so the front row is Slot00 to Slot02, the next
            // Slot03 to Slot06, and the last slot is Slot13. The names follow the board order, and
            // the buffer has room for them.
            char name[16];
            std::snprintf(name, sizeof name, "Slot%02d", index++);
            SceneObject* slot = BuildBoardSlot(T(arena), name);
            // Centres each row on x = 0. Three slots land at -1.16, 0 and 1.16, four at -1.74,
            // -0.58, 0.58 and 1.74, so neighbouring rows are shifted by half a column.
            float x = (float(col) - float(n - 1) / 2.0f) * kColumnSpacing;
            T(slot)->SetLocalPosition({x, 0, kRowZ[row]});
        }
    }
}

// Builds one currency counter. The icon and text arguments are object names, not shown content:
// the label starts at "0", and the CreditTextView sits on the label's own object rather than on
// the panel.
SceneObject* AddCounter(Transform* header, const char* name, const char* icon, const char* text, Vector2 position,
                        const char* sprite) {
    SceneObject* panel = AddBox(header, {.name = name, .position = position, .size = {190, 64}});
    panel->AddComponent<eng::Image>()->SetColor({0.1f, 0.12f, 0.2f, 0.55f});
    AddImage(T(panel), {.name = icon, .position = {-70, 0}, .size = {54, 54}, .sprite = sprite});
    eng::Label* label = AddLabel(T(panel), {.name = text, .text = "0", .position = {22, 0}, .size = {130, 60},
                                            .fontSize = 32, .color = eng::Color::White()});
    label->Owner()->AddComponent<CreditTextView>();
    return panel;
}

// Builds the top strip, anchored to the middle of the screen's upper edge: counters and settings
// in the upper line, series progress and its info button below.
void BuildHeader(Transform* ui) {
    SceneObject* header = AddBox(ui, {.name = "Header", .position = {0, 0}, .size = {540, 170}, .anchor = {0.5f, 1}});
    header->AddComponent<eng::Animator>()->SetController("Animators/MergeHeader");
    Transform* h = T(header);
    AddCounter(h, "CoinsPanel", "CoinIcon", "CoinsText", {-150, 38}, kCoinSprite);
    AddCounter(h, "GemsPanel", "GemIcon", "GemsText", {60, 38}, kGemSprite);
    ClickOnBoard(AddButton(h, {.name = "SettingsButton", .text = "=", .position = {225, 38}, .size = {64, 64},
                          .color = kShade, .fontSize = 36}),
            [](MergeManager& b) { b.OpenSettings(); });

    SceneObject* bar = AddBox(h, {.name = "SliderSeries", .position = {60, -36}, .size = {330, 44}});
    bar->AddComponent<eng::Image>()->SetColor({0.1f, 0.12f, 0.2f, 0.55f});
    SceneObject* fillArea = AddFill(T(bar), "Fill Area");
    // The left inset clears the series icon. The bar is 330 wide, so its left edge is at -165; the
    // icon, 56 wide at -150, ends at -122, which is 43 in from that edge, and the fill starts at
    // 44.
    Rect(fillArea)->SetOffsetMin({44, 10});
    Rect(fillArea)->SetOffsetMax({-10, -10});
    SceneObject* fill = AddFill(T(fillArea), "Fill");
    fill->AddComponent<eng::Image>()->SetColor({0.45f, 0.85f, 0.35f});
    auto* slider = bar->AddComponent<eng::Slider>();
    slider->SetFillRect(Rect(fill));
    // The slider serves as a progress display, so a touch must not move its value.
    slider->SetInteractable(false);
    SceneObject* icon = AddBox(T(bar), {.name = "SeriesIcon", .position = {-150, 0}, .size = {56, 56}});
    AddImage(T(icon), {.name = "Icon", .size = {52, 52}, .sprite = "SeriesIcons/S01"});
    AddLabel(T(bar), {.name = "SeriesProgress", .text = "0/10", .position = {20, 0}, .size = {200, 40},
                      .fontSize = 26, .color = eng::Color::White()});
    SceneObject* check = AddImage(T(bar), {.name = "Checkmark", .position = {140, 0}, .size = {36, 36},
                                           .color = {0.3f, 0.9f, 0.4f}})->Owner();
    check->SetActive(false);
    bar->AddComponent<UISeriesProgressBar>();
    ClickOnBoard(AddButton(h, {.name = "InfoButton", .text = "?", .position = {240, -36}, .size = {52, 52},
                          .color = kShade, .fontSize = 32}),
            [](MergeManager& b) { b.OpenInfo(); });
}

// Builds the bottom row, with each button anchored to the edge it belongs to. The side pairs are
// spaced by hand: JUMP covers 8 to 104 from the left and ALBUM starts at 106, and FLY and the bin
// mirror this on the right. Widening one means moving its neighbour.
void BuildButtons(Transform* boardUi) {
    eng::Button* spawn = AddButton(boardUi, {.name = "SpawnButton", .text = "", .position = {0, 62}, .size = {132, 116},
                                             .anchor = {0.5f, 0}, .color = kOrange});
    AddLabel(T(spawn->Owner()), {.name = "Title", .text = "BUY", .position = {0, 22}, .size = {130, 50},
                                 .fontSize = 38, .color = eng::Color::White()});
    AddLabel(T(spawn->Owner()), {.name = "Price", .text = "0", .position = {0, -26}, .size = {130, 44},
                                 .fontSize = 30, .color = {1, 0.97f, 0.8f}, .rich = true});
    ClickOnBoard(spawn, [](MergeManager& b) { b.SpawnElement(); });
    // The tutorial finger points at a button's "FingerPos": these buttons' pivots are corners.
    AddBox(T(spawn->Owner()), {.name = "FingerPos", .position = {0, 0}, .size = {0, 0}});

    // Stands above the buy button, whose top is at 62 + 116 = 178; this one starts at 190.
    eng::Button* rv = AddButton(boardUi, {.name = "RvCoinsButton", .position = {0, 190}, .size = {180, 80},
                                          .anchor = {0.5f, 0}, .color = kGreen});
    AddLabel(T(rv->Owner()), {.name = "Price", .text = "0", .size = {170, 70}, .fontSize = 28,
                              .color = eng::Color::White(), .rich = true});
    // Bound through OnBoard, so unlike the buttons bound with ClickOnBoard it is given no
    // ButtonSound here.
    OnBoard(rv, [](MergeManager& b) { b.GetCoinsWithRV(); });
    rv->Owner()->SetActive(false);

    eng::Button* fly = AddButton(boardUi, {.name = "FlyButton", .text = "FLY", .position = {-8, 62}, .size = {96, 100},
                                           .anchor = {1, 0}, .color = kBlue, .fontSize = 34});
    ClickOnBoard(fly, [](MergeManager& b) { b.OpenCanonaGame(); });
    // Left of centre: the hand hanging to the right of it stays on the screen.
    AddBox(T(fly->Owner()), {.name = "FingerPos", .position = {-34, 0}, .size = {0, 0}});
    ClickOnBoard(AddButton(boardUi, {.name = "PetJumpButton", .text = "JUMP", .position = {8, 62}, .size = {96, 100},
                                .anchor = {0, 0}, .color = kPurple, .fontSize = 30}),
            [](MergeManager& b) { b.OpenPetJumpGame(false); });

    eng::Button* album = AddButton(boardUi, {.name = "AlbumButton", .text = "", .position = {106, 62},
                                             .size = {96, 100}, .anchor = {0, 0}, .color = {0.93f, 0.4f, 0.45f}});
    ClickOnBoard(album, [](MergeManager& b) { b.OpenCreaturesAlbum(); });
    // The animator sits on a child that holds the text and the mark, so its clips address those
    // two by paths below this object and not the button itself.
    SceneObject* albumAnim = AddFill(T(album->Owner()), "AlbumButtonAnimator");
    albumAnim->AddComponent<eng::Animator>()->SetController("Animators/AlbumButton");
    AddLabel(T(albumAnim), {.name = "Text", .text = "ALBUM", .size = {96, 100}, .fontSize = 24,
                            .color = eng::Color::White()});
    AddImage(T(albumAnim), {.name = "NewMark", .position = {40, 42}, .size = {28, 28}, .color = {1, 0.2f, 0.2f}})
        ->Owner()
        ->SetActive(false);

    // A plain box with an image instead of a Button, so it has no click handler.
    SceneObject* bin = AddBox(boardUi, {.name = "DeleteCreatureButton", .position = {-106, 62}, .size = {96, 100},
                                        .anchor = {1, 0}});
    // The board measures the drag to the button's own point: keep it at the button's centre.
    Rect(bin)->SetPivot({0.5f, 0.5f});
    // Moving the pivot from the bottom right corner to the centre would shift the box, so the
    // position moves by half of its 96 by 100 size: -106 - 48 = -154 and 62 + 50 = 112. The box
    // stays where it was; a new size needs new halves here.
    Rect(bin)->SetAnchoredPosition({-106 - 48, 62 + 50});
    bin->AddComponent<eng::Image>()->SetColor({0.45f, 0.48f, 0.55f});
    bin->AddComponent<eng::Animator>()->SetController("Animators/DeleteButton");
    AddImage(T(bin), {.name = "Lid", .position = {0, 44}, .size = {92, 16}, .anchor = {0.5f, 0.5f},
                      .color = {0.35f, 0.38f, 0.45f}});
    AddLabel(T(bin), {.name = "Caption", .text = "SELL", .position = {0, 8}, .size = {96, 40}, .fontSize = 24,
                      .color = eng::Color::White()});
    AddLabel(T(bin), {.name = "CoinsText", .text = "", .position = {0, -26}, .size = {96, 34}, .fontSize = 22,
                      .color = {1, 0.85f, 0.3f}, .rich = true});
}

// The current creature and its slot-like pedestal; the level-up flow plays over it.
void BuildCurrentCreature(Transform* ui) {
    // Far enough from the screen's left edge for the vehicle's wheels and the wings.
    SceneObject* panel = AddBox(ui, {.name = "CurrentCreatuePanel", .position = {24, -145}, .size = {120, 110},
                                     .anchor = {0, 1}});
    SceneObject* display = AddFill(T(panel), "CurrentCreatureDisplay");
    display->AddComponent<eng::Animator>()->SetController("Animators/CurrentCreature");
    SceneObject* pivot = AddAnchor(T(display), "AssemblePivot", {0, -36, -30}, {-12, 200, 0});
    // Scales models up to canvas size: a part one unit long becomes 86 canvas units long. The
    // anchors below the pivot inherit this, so their offsets are in model units.
    T(pivot)->SetLocalScale({86, 86, 86});
    AddAnchor(T(pivot), "WingsPivot");
    // The vehicle sits on the pivot itself; the creature and the wing halves on its anchors.
    pivot->AddComponent<MergeAssemble>()->VehiclePivot = T(pivot);

    SceneObject* flow = AddFill(T(display), "UI");
    flow->AddComponent<eng::Animator>()->SetController("Animators/LevelUpFlow");
    // The banner stands right of the creature and under the series bar, opaque; the flow shows
    // one title (the creature's own for a creature) and, when the new element shows, its level.
    SceneObject* banner = AddBox(T(flow), {.name = "Banner", .position = {261, -18}, .size = {340, 124}});
    banner->AddComponent<eng::Image>()->SetColor({0.16f, 0.1f, 0.32f, 1.0f});
    AddImage(T(banner), {.name = "Burst", .size = {340, 124}, .color = {1.0f, 0.85f, 0.3f, 0.25f}});
    AddLabel(T(banner), {.name = "Caption", .text = "LEVEL UP!", .position = {0, 34}, .size = {320, 48},
                         .fontSize = 38, .color = {1.0f, 0.85f, 0.3f}});
    // The three titles share one position and would overlap, so no more than one may be visible at
    // a time. They differ in object name as well as text, which lets the flow pick one.
    for (const auto& [name, text] : {std::pair{"TitleCreature", "New creature"}, std::pair{"TitleVehicle", "New vehicle"},
                                     std::pair{"TitleWings", "New wings"}})
        AddLabel(T(banner), {.name = name, .text = text, .position = {0, -9}, .size = {320, 36}, .fontSize = 28,
                             .color = eng::Color::White()});
    AddLabel(T(banner), {.name = "LevelText", .text = "", .position = {0, -42}, .size = {320, 30}, .fontSize = 24,
                         .color = {0.8f, 0.9f, 1.0f}});
    banner->SetActive(false);
    flow->AddComponent<UILevelUpFlow>();

    // The display's own slot (id -1): a stage under the assembled creature, part of the display.
    SceneObject* stand = AddAnchor(T(panel), "CurrentCreatureSlotAnchor", {60, -92, 0}, {-40, 0, 0});
    T(stand)->SetLocalScale({70, 70, 70});
    BuildBoardSlot(T(stand), "CurrentCreatureSlot", false);
    T(stand)->SetParent(T(display), true);
    // Added once the pivot, the level-up flow and the slot are all under the display.
    display->AddComponent<CurrentCreatureUI>();
}

// Builds the new-series popup and a camera for the LevelUp layer. The claim buttons at the end
// need the UISeriesUp component, so it is created before them.
void BuildSeriesUp(Transform* ui) {
    SceneObject* panel = AddFill(ui, "SeriesUpPanel");
    eng::Camera* cam = FrameForLayout(SceneObject::Create("SeriesUpsCam", T(panel))->AddComponent<eng::Camera>());
    // Gives depth 6, one above the front camera, and still below the common popups' camera at 50.
    cam->SetDepth(kFrontDepth + 1);
    cam->SetCullingMask(eng::LayerMask::GetMask("LevelUp"));
    cam->SetClearFlags(eng::ClearMode::Depth);
    // Starts switched off; until it is turned on, the LevelUp layer is drawn by UIFrontCam alone.
    cam->Owner()->SetActive(false);

    SceneObject* popup = AddFill(T(panel), "SeriesUp");
    popup->AddComponent<eng::Image>()->SetColor(kShade);
    popup->AddComponent<eng::CanvasGroup>();
    popup->AddComponent<eng::Animator>()->SetController("Animators/SeriesUp");
    SceneObject* card = AddImage(T(popup), {.name = "Card", .size = {480, 640}, .color = kCream})->Owner();
    Transform* c = T(card);
    AddImage(c, {.name = "BGPlaceholder", .position = {0, 200}, .size = {440, 180}, .color = {0.8f, 0.9f, 1.0f}});
    AddLabel(c, {.name = "Caption", .text = "NEW SERIES!", .position = {0, 280}, .size = {440, 60}, .fontSize = 40});
    SceneObject* seriesName = AddBox(c, {.name = "SeriesName", .position = {0, 90}, .size = {440, 50}});
    AddLabel(T(seriesName), {.name = "Text", .size = {440, 50}, .fontSize = 32});
    SceneObject* seriesIcon = AddBox(c, {.name = "SeriesIcon", .position = {0, 200}, .size = {120, 120}});
    AddImage(T(seriesIcon), {.name = "Icon", .size = {110, 110}, .sprite = "SeriesIcons/S01"});
    // Two rows of five images. A row needs 5 * 76 + 4 * 8 = 412 of its 440 width, so a sixth image
    // would not fit. The rows are centred at 10 and -80, which leaves a gap of 10 between their 80
    // high boxes.
    for (int row = 0; row < 2; ++row) {
        char name[16];
        std::snprintf(name, sizeof name, "ZidarovGrid%d", row);
        SceneObject* grid = AddBox(c, {.name = name, .position = {0, 10.0f - 90.0f * float(row)}, .size = {440, 80}});
        auto* layout = grid->AddComponent<eng::HorizontalLayoutGroup>();
        layout->SetSpacing(8);
        layout->SetChildAlignment(eng::TextAnchor::MiddleCenter);
        for (int i = 0; i < 5; ++i)
            AddImage(T(grid), {.name = "ZibbyImage", .size = {76, 76}, .color = {0.2f, 0.2f, 0.25f}});
    }
    auto* seriesUp = popup->AddComponent<UISeriesUp>();
    for (const char* name : {"ButtonClaimSumDynamic", "ButtonClaimSumRVDynamic"}) {
        // "ButtonClaimSum" is 14 characters long, so index 14 holds the first one that differs:
        // 'D' in the plain name and 'R' in the RV name. Renaming a button can break this test,
        // which also picks its side and colour.
        bool rv = name[14] == 'R';
        eng::Button* b = AddButton(c, {.name = name, .position = {rv ? 110.0f : -110.0f, -250}, .size = {200, 90},
                                       .color = rv ? kGreen : kOrange});
        AddLabel(T(b->Owner()), {.name = "Price", .text = "0", .size = {190, 80}, .fontSize = 32,
                                 .color = eng::Color::White(), .rich = true});
        eng::Ref<UISeriesUp> owner(seriesUp);
        eng::Ref<eng::Button> self(b);
        // Both buttons share this handler, and the button handed to Claim tells the two apart. The
        // Refs are resolved at click time, so a popup that is gone is skipped.
        b->onClick.Add([owner, self] {
            if (UISeriesUp* p = owner.Get()) p->Claim(self.Get());
        });
    }
    // The panel stays active as a holder; hiding is done on the popup and the camera inside it, so
    // showing the popup means switching those on.
    panel->SetActive(true);
    popup->SetActive(false);
}

// Builds the fever display: a round timer near the top, an empty full-size holder for earned
// coins, and the overlay. All of it hangs on one object, so a single switch shows or hides the
// whole.
void BuildFever(Transform* ui) {
    SceneObject* fever = AddFill(ui, "UIFever");
    SceneObject* timer = AddBox(T(fever), {.name = "FeverTimer", .position = {0, -230}, .size = {150, 150},
                                           .anchor = {0.5f, 1}});
    timer->AddComponent<eng::Animator>()->SetController("Animators/UIFever");
    timer->AddComponent<eng::Image>()->SetColor({0.2f, 0.1f, 0.05f, 0.6f});
    eng::Image* fill = AddImage(T(timer), {.name = "TimerFill", .size = {130, 130}, .color = {1.0f, 0.5f, 0.1f}});
    // The fill method takes effect on a Filled image; with it the picture can be drawn as a sector
    // that sweeps around the full circle.
    fill->SetType(eng::Image::Type::Filled);
    fill->SetFillMethod(eng::Image::FillMethod::Radial360);
    AddLabel(T(timer), {.name = "Caption", .text = "FEVER!", .size = {150, 60}, .fontSize = 34,
                        .color = eng::Color::White()});
    AddFill(T(fever), "EarnCoinsHolder");
    AddFeverOverlay(fever);
    fever->SetActive(false);
}

// Builds the first-start card over a full-screen shade. The close button does not hide the card
// itself but passes the click to UITutorial, which decides what follows.
void BuildTutorialInfo(Transform* ui) {
    SceneObject* ftue = AddFill(ui, "FTUE");
    ftue->AddComponent<eng::Image>()->SetColor(kShade);
    ftue->AddComponent<eng::CanvasGroup>();
    ftue->AddComponent<eng::Animator>()->SetController("Animators/FTUE");
    SceneObject* card = AddImage(T(ftue), {.name = "Card", .size = {460, 560}, .color = kCream})->Owner();
    Transform* c = T(card);
    AddLabel(c, {.name = "Title", .text = "Welcome!", .position = {0, 210}, .size = {420, 70}, .fontSize = 46});
    AddLabel(c, {.name = "Line1", .text = "Buy creatures with coins.", .position = {0, 100}, .size = {420, 50}});
    AddLabel(c, {.name = "Line2", .text = "Drag two equal ones", .position = {0, 40}, .size = {420, 50}});
    AddLabel(c, {.name = "Line3", .text = "together to level up.", .position = {0, 0}, .size = {420, 50}});
    AddLabel(c, {.name = "Line4", .text = "Fly them far to earn more!", .position = {0, -60}, .size = {420, 50}});
    eng::Button* close = PressedByBack(
        AddButton(c, {.name = "FTUECloseButton", .text = "LET'S GO", .position = {0, -200}, .size = {260, 90}}));
    // The component is created before the handler is bound because the handler captures a Ref to
    // it.
    eng::Ref<UITutorial> tutorial(ftue->AddComponent<UITutorial>());
    close->onClick.Add([tutorial] {
        if (UITutorial* t = tutorial.Get()) t->CompleteTutorialInfo();
    });
    ftue->SetActive(false);
}

// The promote offer: hidden until the board shows it (its animator switches "Panel" by "Show").
void BuildPromote(Transform* ui) {
    SceneObject* promote = AddBox(ui, {.name = "PromoteRV", .position = {-12, 250}, .size = {150, 110},
                                       .anchor = {1, 0}});
    promote->AddComponent<eng::Animator>()->SetController("Animators/UIPromoteRV");
    SceneObject* panel = AddFill(T(promote), "Panel");
    eng::Button* button = AddButton(T(panel), {.name = "PromoteButton", .text = "", .size = {150, 110},
                                               .color = kPurple});
    AddLabel(T(button->Owner()), {.name = "Caption", .text = "Skip", .position = {0, 24}, .size = {140, 40},
                                  .fontSize = 28, .color = eng::Color::White()});
    AddLabel(T(button->Owner()), {.name = "timeTxt", .text = "0m", .position = {0, -18}, .size = {140, 44},
                                  .fontSize = 34, .color = eng::Color::White()});
    eng::Ref<SceneObject> ref(promote);
    // UIPromoteRV is added after this handler is bound, so the handler keeps the object and looks
    // the component up at click time.
    button->onClick.Add([ref] {
        if (ref)
            if (auto* offer = ref->GetComponent<UIPromoteRV>()) offer->MakePromote();
    });
    promote->AddComponent<UIPromoteRV>();
    // The inner panel is hidden, not the promote object: an animator on an inactive object does
    // not run, so it could never switch the panel on.
    panel->SetActive(false);
}

// Fills the two UI canvases, both drawn by the same UI camera. Siblings created later draw over
// earlier ones, so the order of these calls is also the stacking order: the series popup and the
// fever display cover the header and the buttons.
void BuildUi(Transform* root, eng::Camera* uiCam) {
    eng::Canvas* canvas = AddCameraCanvas(root, "UIMerge", uiCam, kUiPlaneDistance, 5);
    SceneObject* ui = canvas->Owner();
    Transform* u = T(ui);
    BuildHeader(u);
    BuildCurrentCreature(u);
    SceneObject* boardUi = AddFill(u, "BoardUI");
    BuildButtons(T(boardUi));
    BuildSeriesUp(u);
    BuildFever(u);
    BuildPromote(T(boardUi));
    // Runs after the builders above so that it reaches everything they made. The UI camera draws
    // this layer alone and the main board camera leaves it out, so an object added under the
    // canvas later needs its layer set separately.
    SetLayerRecursively(ui, eng::LayerMask::NameToLayer("UI"));
    // The first-start card lies nearer the camera than the current creature, so it covers it.
    eng::Canvas* front = AddCameraCanvas(root, "UIMergeFront", uiCam, kFrontPlaneDistance, 6);
    BuildTutorialInfo(T(front->Owner()));
    // The earlier call covered the objects under UIMerge; this canvas is a sibling of it and needs
    // its own pass.
    SetLayerRecursively(front->Owner(), eng::LayerMask::NameToLayer("UI"));
    ui->AddComponent<MergeUIManager>();
}

// Repeats the pose and lens of the board cameras, but clears to a solid colour. As the lowest of
// the scene's cameras it lays down the colour that the others, which clear just depth, draw over.
void BuildBackground(Transform* root) {
    SceneObject* rig = SceneObject::Create("BGCam", root);
    auto* cam = FrameForLayout(rig->AddComponent<eng::Camera>());
    rig->GetTransform()->SetLocalPosition(kCameraPosition);
    rig->GetTransform()->SetLocalEulerAngles(kCameraEuler);
    cam->SetFieldOfView(kFieldOfView);
    cam->SetDepth(kBackgroundDepth);
    cam->SetCullingMask(1 << kBackgroundLayer);
    cam->SetClearFlags(eng::ClearMode::SolidColor);
    cam->SetBackgroundColor({0.55f, 0.78f, 0.95f, 1});
    // The board places the series background under this canvas.
    eng::Canvas* bg = AddCameraCanvas(root, "BGCanvas", cam, 60, -10);
    // Puts the canvas object itself on the background layer, the one layer this camera draws and
    // one that the main board camera masks out.
    bg->Owner()->SetLayer(kBackgroundLayer);
}

void Build(eng::Scene&) {
    // Has to come before the lookups below and before the builders, which turn layer names into
    // numbers.
    DefineBoardLayers();
    const int ui = eng::LayerMask::NameToLayer("UI");
    const int drag = eng::LayerMask::NameToLayer("Drag");
    const int levelUp = eng::LayerMask::NameToLayer("LevelUp");

    SceneObject* root = SceneObject::Create("MergeManager");
    Transform* r = T(root);
    root->AddComponent<eng::Animator>()->SetController("Animators/MergeBoard");

    BuildBackground(r);
    SceneObject* rig = SceneObject::Create("MergeCameraRig", r);
    // The four cameras below are children of this rig, so whatever moves it moves them together
    // and keeps their views aligned. BGCam hangs on the root and stays still.
    rig->AddComponent<eng::Animator>()->SetController("Animators/MergeCamera");
    rig->AddComponent<MergeCamResizer>();
    const int everything = ~0;
    // Starts from all 32 bits and removes the layers that are left to other cameras; a layer
    // numbered 5, for example, loses the bit worth 32. A new layer with a camera of its own must
    // be removed here too, or its objects are also drawn with the board.
    const int board = everything & ~(1 << ui) & ~(1 << drag) & ~(1 << levelUp) & ~(1 << kLuckyWheelLayer) &
                      ~(1 << kBackgroundLayer);
    AddBoardCamera(T(rig), "MergeMainCamera", kBoardDepth, board);
    eng::Camera* uiCam = AddBoardCamera(T(rig), "UiMergeCam", kUiDepth, 1 << ui);
    // Starts switched off. No other camera built here includes the Drag layer, so objects on it
    // stay unseen until this one is turned on.
    AddBoardCamera(T(rig), "MergeCreatureCam", kDragDepth, 1 << drag)->Owner()->SetActive(false);
    AddBoardCamera(T(rig), "UIFrontCam", kFrontDepth, 1 << levelUp);

    BuildArena(r);
    BuildUi(r, uiCam);
    // Added last, when the cameras, slots and UI it works with exist under the root.
    root->AddComponent<MergeManager>();
}

}  // namespace

// Stores the builder under the manager's scene name; nothing is created until the scene manager
// runs it.
void RegisterMergeScene() { eng::SceneManager::RegisterScene(MergeManager::kSceneName, Build); }

}  // namespace content

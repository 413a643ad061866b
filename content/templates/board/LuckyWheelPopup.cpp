/*
 * Builds the lucky wheel popup with a camera of its own and connects its buttons to the LuckyWheel
 * component. The camera holds the canvas, the canvas holds the popup, and the popup holds the
 * wheel, the labels, the buttons and the win panel. The order matters: the win panel must exist
 * before its buttons are looked up by name, and the layer is set on the whole tree at the end
 * because the camera draws that layer alone. The popup is switched off last and returned inactive.
 */
#include "content/templates/board/LuckyWheelPopup.h"
#include "content/templates/UiBuilder.h"

#include <cmath>
#include <string>

#include "content/BoardLayers.h"
#include "content/templates/board/BoardUi.h"
#include "content/templates/shell/UiBuild.h"
#include "games/merge/bonus/LuckWheelSO.h"
#include "games/merge/bonus/LuckyWheel.h"
#include "games/merge/bonus/UILuckyWheelSlot.h"
#include "platform/anim/Animator.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"
#include "shell/navigation/CommonUIManager.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/ui/ExtensionMethods.h"
#include "shell/ui/ModalPanel.h"

namespace content {
namespace {

using namespace content::board;
using eng::SceneObject;
using eng::Transform;

constexpr int kSlots = 8;
// Neighbouring slot centres lie 2 x 118 x sin(22.5°), about 90.3, apart, just over the 90 width of
// a slot. The outer edge reaches 118 + 45 = 163, inside the wheel's half size of 170. Changing the
// slot count or size means checking both.
constexpr float kSlotRadius = 118;
constexpr const char* kCoinSprite = "LuckyWheel/Coin";
// Far from every other scene's content, so only the wheel is in front of its camera.
const eng::Vector3 kCameraPosition{3000, 0, 0};

// Slot i sits clockwise from the top, so a turn of 360 / 8 x i brings it under the pointer.
void BuildSlot(Transform* rotating, int i) {
    // Angles run anticlockwise from the right, so 90 is the top and subtracting goes clockwise.
    // Slot 0 is at (0, 118), slot 1 at 45 degrees is at about (83.4, 83.4) and slot 2 at 0 degrees
    // is at (118, 0).
    const float angle = 90.0f - 360.0f / kSlots * static_cast<float>(i);
    const float rad = angle * 3.14159265f / 180.0f;
    SceneObject* slot = AddBox(rotating, {.name = ("Slot" + std::to_string(i)).c_str(),
                                          .position = {kSlotRadius * std::cos(rad), kSlotRadius * std::sin(rad)},
                                          .size = {90, 90}});
    // Turns each slot so that its top points outwards: slot 0 by 0 degrees, slot 2 by -90. When
    // the wheel brings a slot to the top, the two turns cancel and its content stands upright.
    slot->GetTransform()->SetLocalEulerAngles({0, 0, angle - 90.0f});
    SceneObject* plain = AddBox(T(slot), {.name = "NotCreature", .size = {90, 90}});
    AddImage(T(plain), {.name = "ItemIcon", .position = {0, 10}, .size = {44, 44}, .sprite = kCoinSprite});
    // The creature view is a model about one unit tall: the anchor scales it to the slot.
    SceneObject* pos = AddBox(T(slot), {.name = "CreaturePos", .position = {0, -30}, .size = {10, 10}});
    pos->GetTransform()->SetLocalScale({60, 60, 60});
    // Sets the position again because the box's own position has no depth. The 60 units along z
    // equal the scale, so the model moves one of its own units off the wheel's plane.
    pos->GetTransform()->SetLocalPosition({0, -30, -60});
    // A slot starts with its item view: "NotCreature" is active and the creature anchor is not.
    // Showing a creature means switching both.
    pos->SetActive(false);
    AddLabel(T(slot), {.name = "Text (TMP)", .text = "", .position = {0, -24}, .size = {100, 40}, .fontSize = 22,
                       .rich = true});
    slot->AddComponent<UILuckyWheelSlot>();
}

// Holds both kinds of prize at once, the item icon and a creature anchor that starts inactive. The
// two buttons get no handlers here; the popup finds them by name afterwards, so renaming one means
// changing the matching bind call.
void BuildWinMessage(Transform* wheel) {
    SceneObject* win = AddBox(wheel, {.name = "WinMessage", .position = {0, -40}, .size = {400, 360}});
    win->AddComponent<eng::Image>()->SetColor(kCream);
    AddLabel(T(win), {.name = "Caption", .text = "You won!", .position = {0, 130}, .size = {360, 60}, .fontSize = 40});
    AddImage(T(win), {.name = "ItemIcon", .position = {0, 40}, .size = {90, 90}, .sprite = kCoinSprite});
    SceneObject* creature = AddBox(T(win), {.name = "CreatureIcon", .position = {0, 0}, .size = {10, 10}});
    creature->GetTransform()->SetLocalScale({90, 90, 90});
    creature->GetTransform()->SetLocalPosition({0, -10, -90});
    creature->SetActive(false);
    AddLabel(T(win), {.name = "MoneyAmount", .text = "", .position = {0, -30}, .size = {360, 60}, .fontSize = 38,
                      .rich = true});
    AddButton(T(win), {.name = "Button_Claim", .text = "Claim", .position = {-95, -120}, .size = {170, 80}});
    AddButton(T(win), {.name = "Button_Respin", .text = "Spin again", .position = {95, -120}, .size = {170, 80},
                       .color = kPurple, .fontSize = 26});
    win->SetActive(false);
}

}  // namespace

SceneObject* BuildLuckyWheelPopup(Transform* root) {
    DefineBoardLayers();
    // Must come before the slots and the win panel, which refer to the sprite by this path. The
    // check keeps a sprite that is already registered.
    if (!eng::Resources::Exists(kCoinSprite)) eng::Sprite::Register(kCoinSprite, "Coin", {128, 128});

    SceneObject* camObject = SceneObject::Create("LuckyWheelCam", root);
    camObject->GetTransform()->SetPosition(kCameraPosition);
    auto* cam = FrameForLayout(camObject->AddComponent<eng::Camera>());
    cam->SetDepth(40);
    // The mask has a single bit set, so an object on another layer is not drawn by this camera
    // even when it stands right in front of it.
    cam->SetCullingMask(1 << kLuckyWheelLayer);
    // Clears depth but keeps the colours already on the screen, so the picture beneath shows
    // through the popup's 0.6 black. The canvas is placed at distance 10, well between the clip
    // planes at 0.3 and 100.
    cam->SetClearFlags(eng::ClearMode::Depth);
    cam->SetNearClipPlane(0.3f);
    cam->SetFarClipPlane(100);
    eng::Canvas* canvas = AddCameraCanvas(T(camObject), "LuckyWheelCanvas", cam, 10, 0);

    SceneObject* object = eng::CreateUIObject(CommonUIManager::kLuckyWheel, T(canvas->Owner()));
    Stretch(object);
    object->AddComponent<eng::Image>()->SetColor({0, 0, 0, 0.6f});
    AddLabel(T(object), {.name = "Title", .text = "Lucky wheel", .position = {0, 380}, .size = {500, 80}, .fontSize = 52,
                     .color = eng::Color::White()});

    SceneObject* wheel = AddBox(T(object), {.name = "Wheel", .position = {0, 40}, .size = {340, 340}});
    SceneObject* rotating = AddBox(T(wheel), {.name = "RotatingPart", .size = {340, 340}});
    rotating->AddComponent<eng::Image>()->SetColor(kBlue);
    for (int i = 0; i < kSlots; ++i) BuildSlot(T(rotating), i);
    // The hub is a child of the rotating part and turns with it. The pointer belongs to the
    // wheel's fixed parent, so it stays at the top while the slots pass below.
    AddImage(T(rotating), {.name = "Hub", .size = {70, 70}, .color = kCream});
    AddImage(T(wheel), {.name = "Pointer", .position = {0, 255}, .size = {36, 46}, .color = kOrange});

    AddLabel(T(object), {.name = "txtDailySpinLimit", .text = "", .position = {0, -200}, .size = {300, 50}, .fontSize = 30,
                     .color = eng::Color::White()});
    eng::Button* spin = AddButton(T(object), {.name = "Button_Free", .text = "SPIN", .position = {0, -290}, .size = {220, 100},
                                          .fontSize = 40});
    eng::Button* close = PressedByBack(AddButton(
        T(object), {.name = "Button_Close", .text = "X", .position = {220, 380}, .size = {80, 80}, .color = kShade}));
    BuildWinMessage(T(object));

    object->AddComponent<ModalPanel>();
    auto* luckyWheel = object->AddComponent<LuckyWheel>();
    luckyWheel->Settings = LuckWheelSO::Load(kLuckWheelSettings);
    object->AddComponent<eng::Animator>()->SetController("Animators/LuckyWheel");

    // The handlers keep this reference instead of the raw pointer. If the component is gone when a
    // click arrives, Get gives null and the click does nothing.
    eng::Ref<LuckyWheel> ref(luckyWheel);
    spin->onClick.Add([ref] {
        if (LuckyWheel* w = ref.Get()) w->Spin();
    });
    close->onClick.Add([ref] {
        if (LuckyWheel* w = ref.Get()) w->CloseWithAd();
    });
    // Finds a button by name anywhere below the popup and ties it to a member function. A name
    // that isn't found is skipped without a message. The outer lambda captures by reference
    // because it runs only inside this function, while the click handler outlives it and so copies
    // ref and op.
    auto bind = [&](const char* name, void (LuckyWheel::*op)()) {
        auto* b = Quorvin::SDK::Utilities::GameUtils::DeepChild<eng::Button>(object, name);
        if (b) b->onClick.Add([ref, op] {
            if (LuckyWheel* w = ref.Get()) (w->*op)();
        });
    };
    bind("Button_Claim", &LuckyWheel::Claim);
    bind("Button_Respin", &LuckyWheel::Respin);

    // Recursive, so it has to follow the last child built under the canvas; an object added
    // earlier in this function needs no layer of its own. Models put into the slots later are not
    // covered by this call.
    ExtensionMethods::SetLayer(canvas->Owner(), kLuckyWheelLayer, true);
    object->SetActive(false);
    return object;
}

}  // namespace content

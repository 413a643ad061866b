/*
 * Fills four popup objects with their cards, buttons and click handlers. Each builder first calls
 * Card, which equips the popup object itself with a fade group and an animator, then hangs
 * pictures, amounts and buttons on the returned card. Buttons are wired through OnClick, which
 * looks for the popup's behaviour only when pressed, so building does not need it to be there yet.
 */
#include "content/templates/board/BoardPopups.h"
#include "content/templates/UiBuilder.h"

#include "content/templates/art/SpriteArtCatalogue.h"
#include "content/templates/board/BoardUi.h"
#include "content/templates/shell/UiBuild.h"
#include "games/merge/popups/UIFeverCompletePopup.h"
#include "games/merge/popups/UIGameCompleteMessage.h"
#include "games/merge/popups/UINoMoneyMessage.h"
#include "games/merge/popups/UIOfflineEarning.h"
#include "platform/anim/Animator.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"
#include "shell/ui/CreditTextView.h"

namespace content {
namespace {

using namespace board;
using eng::SceneObject;
using eng::Transform;

const eng::Color kRed{0.85f, 0.3f, 0.3f, 1.0f};

/// Calls a method of the popup behaviour T above the button, found at click time (the scene adds
/// the behaviour after the content is built).
template <class T, class F>
void OnClick(eng::Button* button, F action) {
    // The closure outlives the builder, so it holds a handle to the button's object and its own
    // copy of the action, not references to locals. If the object is gone, or no T is found above
    // it, the click does nothing.
    eng::Ref<SceneObject> object(button->Owner());
    button->onClick.Add([object, action] {
        if (!object) return;
        if (T* popup = object->GetComponentInParent<T>(true)) action(*popup);
    });
}

/// The popup's animator and fade group on the popup object, and its card.
SceneObject* Card(Transform* popup, const char* controller, const char* heading, eng::Vector2 size) {
    // These go on the popup object, not the card, so that fading and animation also reach what is
    // placed beside the card, such as ConfirmMessage. Each call adds both components, so a popup
    // object must be filled only once.
    popup->Owner()->AddComponent<eng::CanvasGroup>();
    popup->Owner()->AddComponent<eng::Animator>()->SetController(controller);
    SceneObject* card = AddBox(popup, {.name = "PopupInner", .size = size});
    card->AddComponent<eng::Image>()->SetColor(kCream);
    // The heading is centred 50 below the top edge: a card 600 high puts it at y 250, and a card
    // 460 wide makes it 420 wide.
    AddLabel(T(card), {.name = "Heading", .text = heading, .position = {0, size.y / 2 - 50}, .size = {size.x - 40, 60},
                       .fontSize = 40});
    return card;
}

/// A coin picture (where coins fly from).
void Coin(Transform* parent, const char* name, eng::Vector2 position, float size) {
    // Taken out of raycasts so that the picture does not catch a press meant for the button it
    // sits on, as in ClaimButton.
    AddImage(parent, {.name = name, .position = position, .size = {size, size}, .sprite = kCoinSprite})
        ->SetRaycastTarget(false);
}

/// "Middle" holding the amount label of that name.
void Middle(Transform* card, const char* labelName, eng::Vector2 position, float fontSize) {
    SceneObject* middle = AddBox(card, {.name = "Middle", .position = position, .size = {400, 80}});
    // The caller picks the label's name: Needed_Coins on the no-money card, CoinsAmount on the two
    // earnings cards. No text is set here, and rich text is on so that the amount may carry
    // markup.
    AddLabel(T(middle), {.name = labelName, .size = {400, 80}, .fontSize = fontSize, .rich = true});
}

SceneObject* BuildNoMoney(Transform* popup) {
    SceneObject* card = Card(popup, "Animators/UINoMoneyMessage", "Not enough coins", {460, 600});
    Transform* c = T(card);
    SceneObject* panel = AddBox(c, {.name = "CoinsPanel", .position = {0, 180}, .size = {220, 56}});
    panel->AddComponent<eng::Image>()->SetColor(kShade);
    AddImage(T(panel), {.name = "CoinIcon", .position = {-80, 0}, .size = {40, 40}, .sprite = kCoinSprite})
        ->SetRaycastTarget(false);
    eng::Label* balance = AddLabel(T(panel), {.name = "CoinsText", .text = "0", .position = {20, 0}, .size = {150, 50},
                                              .fontSize = 32, .color = eng::Color::White()});
    balance->Owner()->AddComponent<CreditTextView>();
    Coin(c, "CoinImage", {0, 80}, 90);
    Middle(c, "Needed_Coins", {0, -20}, 30);
    OnClick<UINoMoneyMessage>(AddButton(c, {.name = "PlayButton", .text = "Fly for coins", .position = {0, -120},
                                            .size = {300, 76}, .color = kBlue}),
                              [](UINoMoneyMessage& p) { p.OnPlay(); });
    // "Watch: +", a coin and the amount read as one line: the caption ends at the coin and the
    // amount starts after it, whatever its width.
    eng::Button* claim = AddButton(c, {.name = "ClaimButton", .text = "", .position = {0, -215}, .size = {300, 76}});
    // Edges along the button: the caption ends at -56 + 78 = 22, the coin spans 26 to 58 and the
    // price starts at 103 - 41 = 62. Moving or resizing one means shifting the others to keep the
    // gaps of 4.
    AddLabel(T(claim->Owner()), {.name = "Caption", .text = "Watch: +", .position = {-56, 0}, .size = {156, 60},
                                 .fontSize = 28, .color = eng::Color::White()})
        ->SetAlignment(eng::TextAnchor::MiddleRight);
    Coin(T(claim->Owner()), "CoinIcon", {42, 0}, 32);
    AddLabel(T(claim->Owner()), {.name = "Price", .text = "0", .position = {103, 0}, .size = {82, 60}, .fontSize = 30,
                                 .color = eng::Color::White()})
        ->SetAlignment(eng::TextAnchor::MiddleLeft);
    OnClick<UINoMoneyMessage>(claim, [](UINoMoneyMessage& p) { p.OnClaimCoins(); });
    // The heading keeps clear of the close button in the card's corner.
    eng::Label* heading = card->GetTransform()->Find("Heading")->Owner()->GetComponent<eng::Label>();
    // Card made this label, found by the name given there, 420 wide, which reaches x 210. At 320
    // it ends at 160, clear of the close button's left edge at 198 - 28 = 170; the smaller font
    // suits the narrower box.
    heading->GetRectTransform()->SetSizeDelta({320, 60});
    heading->SetFontSize(34);
    OnClick<UINoMoneyMessage>(PressedByBack(AddButton(c, {.name = "CloseButton", .text = "X", .position = {198, 268},
                                                          .size = {56, 56}, .color = kRed, .fontSize = 34})),
                              [](UINoMoneyMessage& p) { p.Hide(); });
    return card;
}

// There is no close button here: Claim is the one working button on this card.
SceneObject* BuildFeverComplete(Transform* popup) {
    SceneObject* card = Card(popup, "Animators/UIFeverCompletePopup", "Fever over!", {460, 480});
    Transform* c = T(card);
    Coin(c, "CoinsImage", {0, 70}, 100);
    Middle(c, "CoinsAmount", {0, -40}, 44);
    OnClick<UIFeverCompletePopup>(AddButton(c, {.name = "ClaimButton", .text = "Claim", .position = {0, -140},
                                                .size = {260, 80}}),
                                  [](UIFeverCompletePopup& p) { p.OnClaimCoins(false); });
    SceneObject* bottom = AddBox(c, {.name = "BgBottom", .position = {0, -215}, .size = {300, 50}});
    // Looked up by the popup and given no behaviour: kept hidden.
    AddButton(T(bottom), {.name = "RVButton", .text = "x3", .size = {120, 50}, .color = kPurple})->Owner()->SetActive(false);
    return card;
}

SceneObject* BuildOfflineEarning(Transform* popup) {
    SceneObject* card = Card(popup, "Animators/UIOfflineEarning", "Welcome back!", {460, 520});
    Transform* c = T(card);
    AddLabel(c, {.name = "Subtitle", .text = "While you were away you earned", .position = {0, 130}, .size = {420, 40},
                 .fontSize = 24});
    Coin(c, "CoinsImage", {0, 50}, 90);
    Middle(c, "CoinsAmount", {0, -40}, 44);
    OnClick<UIOfflineEarning>(AddButton(c, {.name = "ClaimButton", .text = "Claim", .position = {0, -130},
                                            .size = {260, 76}}),
                              [](UIOfflineEarning& p) { p.OnClaimCoins(false); });
    SceneObject* bottom = AddBox(c, {.name = "BgBottom", .position = {0, -210}, .size = {300, 64}});
    // Both claims go to one method and differ by the flag: false from the plain Claim button, true
    // from this x3 offer.
    OnClick<UIOfflineEarning>(AddButton(T(bottom), {.name = "RVButton", .text = "Watch: x3", .size = {260, 60},
                                                    .color = kPurple}),
                              [](UIOfflineEarning& p) { p.OnClaimCoins(true); });
    return card;
}

// Starting over takes two steps: RestartButton only calls ShowConfirmMessage, and RestartGame is
// called from YesButton alone.
SceneObject* BuildGameComplete(Transform* popup) {
    SceneObject* card = Card(popup, "Animators/UIGameCompleteMessage", "Game complete!", {460, 420});
    Transform* c = T(card);
    AddLabel(c, {.name = "Text", .text = "You have collected every creature.", .position = {0, 60}, .size = {420, 80},
                 .fontSize = 26});
    OnClick<UIGameCompleteMessage>(AddButton(c, {.name = "RestartButton", .text = "Start over", .position = {0, -60},
                                                 .size = {260, 76}, .color = kOrange}),
                                   [](UIGameCompleteMessage& p) { p.ShowConfirmMessage(); });
    OnClick<UIGameCompleteMessage>(PressedByBack(AddButton(c, {.name = "CloseButton", .text = "X", .position = {195, 175},
                                                               .size = {60, 60}, .color = kRed, .fontSize = 36})),
                                   [](UIGameCompleteMessage& p) { p.Hide(); });
    // A sibling of the card, made after it and filling the popup, so that it lies over the card
    // and its buttons while shown.
    SceneObject* confirm = AddFill(popup, "ConfirmMessage");
    confirm->AddComponent<eng::Image>()->SetColor(kShade);
    SceneObject* box = AddBox(T(confirm), {.name = "ConfirmInner", .size = {420, 300}});
    box->AddComponent<eng::Image>()->SetColor(kCream);
    AddLabel(T(box), {.name = "Question", .text = "Delete all progress and start over?", .position = {0, 60},
                      .size = {380, 90}, .fontSize = 28});
    OnClick<UIGameCompleteMessage>(AddButton(T(box), {.name = "YesButton", .text = "Yes", .position = {-90, -70},
                                                      .size = {150, 70}, .color = kRed}),
                                   [](UIGameCompleteMessage& p) { p.RestartGame(); });
    // Makes the same Hide call as CloseButton; there is no separate call for dropping the question
    // and going back to the card.
    OnClick<UIGameCompleteMessage>(PressedByBack(AddButton(T(box), {.name = "NoButton", .text = "No", .position = {90, -70},
                                                                    .size = {150, 70}})),
                                   [](UIGameCompleteMessage& p) { p.Hide(); });
    // Switched off once its contents are built, so the popup starts on the card. The card is what
    // is returned although this panel lies outside it, so code that works on the result alone does
    // not reach the question.
    confirm->SetActive(false);
    return card;
}

}  // namespace

// All four builders have the same signature, so swapping two would still compile and fill the
// wrong popup.
void RegisterBoardPopups() {
    eng::Resources::RegisterTemplate(kNoMoneyContent, BuildNoMoney);
    eng::Resources::RegisterTemplate(kFeverCompleteContent, BuildFeverComplete);
    eng::Resources::RegisterTemplate(kOfflineEarningContent, BuildOfflineEarning);
    eng::Resources::RegisterTemplate(kGameCompleteContent, BuildGameComplete);
}

}  // namespace content

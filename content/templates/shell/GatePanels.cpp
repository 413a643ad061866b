/*
 * Builds the gate object: a GateManager on the root and three inactive panels, each a card on a
 * full-screen backdrop. Each panel builder stores its backdrop in a field of the manager, which
 * gives the manager its hold on the panel, and wires the card's buttons to the manager's methods.
 * The year picker is a component of its own: the arrows step the AgeSelector, while the agree
 * button reports to the manager.
 */
#include "content/templates/shell/GatePanels.h"
#include "content/templates/UiBuilder.h"

#include <memory>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/resources/Resources.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "content/templates/shell/UiBuild.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectMask.h"
#include "platform/ui/canvas/RectTransform.h"
#include "sdk/foundation/consent/AgeSelector.h"
#include "sdk/foundation/consent/GateManager.h"
#include "shell/audio/ButtonSound.h"

namespace content {
namespace {

using eng::Button;
using eng::Color;
using eng::SceneObject;
using eng::Label;
using eng::RectTransform;
using eng::Transform;
using eng::Vector2;
using Quorvin::SDK::Components::Common::AgeSelector;
using Quorvin::SDK::Components::Common::GateManager;

const Color kBackdrop{0.05f, 0.07f, 0.12f, 0.92f};
const Color kCard{0.97f, 0.96f, 0.93f, 1.0f};
const Color kAccent{0.22f, 0.62f, 0.36f, 1.0f};
const Color kSecondary{0.78f, 0.34f, 0.30f, 1.0f};
const Color kLink{0.20f, 0.42f, 0.80f, 1.0f};

/// The card's main buttons: wide, green unless coloured, clicking.
Button* AddMainButton(Transform* parent, const char* name, const std::string& text, Vector2 position,
                      Color color = kAccent) {
    return AddButton(parent, {.name = name, .text = text, .position = position, .size = {320, 88}, .color = color,
                              .fontSize = 36, .clickSound = true});
}

// What AddPanel hands back: panel is the backdrop that the manager's field receives, and card is
// the parent for the content. Both are plain pointers to objects of the scene and own nothing.
struct Panel {
    SceneObject* panel;
    Transform* card;
};

/// An inactive full-screen backdrop that catches every tap, with a card in the middle.
Panel AddPanel(Transform* parent, const char* name, Vector2 cardSize) {
    SceneObject* panel = eng::CreateUIObject(name, parent);
    Stretch(panel);
    panel->AddComponent<eng::Image>()->SetColor(kBackdrop);
    SceneObject* card = AddBox(panel->GetTransform(), {.name = "Card", .size = cardSize});
    card->AddComponent<eng::Image>()->SetColor(kCard);
    panel->SetActive(false);
    return {panel, card->GetTransform()};
}

// Runs the action on the manager found through the Ref at click time, and does nothing when the
// Ref yields null. The action is copied into the handler and outlives the builder, so it must not
// capture references to the builder's locals.
template <class F>
void OnClick(Button* button, eng::Ref<GateManager> gate, F action) {
    button->onClick.Add([gate, action] {
        if (GateManager* g = gate.Get()) action(*g);
    });
}

// Fills the card from top to bottom; positions are offsets from its centre. The title at 250 with
// a height of 80 reaches up to 290, inside the 330 that half of the 660 card allows.
void BuildPrivacyPanel(SceneObject* root, GateManager* gate) {
    const Panel panel = AddPanel(root->GetTransform(), "PrivacyGate", Vector2(480, 660));
    Transform* t = panel.card;
    gate->PrivacyGate = panel.panel;
    AddLabel(t, {.name = "Title", .text = "Welcome!", .position = {0, 250}, .size = {440, 80}, .fontSize = 48});
    AddLabel(t, {.name = "Message",
                 .text = "Before you play, please read how we use your data in our Privacy Policy and Terms of Use.",
                 .position = {0, 120},
                 .size = {420, 160},
                 .fontSize = 28});
    eng::Ref<GateManager> ref(gate);
    // Drawn in the card's own colour, so only the blue text stands out and the button reads as a
    // link. The argument picks the document: 1 for the privacy policy, here and on the GDPR panel,
    // and 2 for the terms.
    OnClick(AddButton(t, {.name = "PrivacyPolicyButton", .text = "Privacy Policy", .position = {0, 10},
                          .size = {300, 56}, .color = kCard, .textColor = kLink, .fontSize = 28, .clickSound = true}),
            ref, [](GateManager& g) { g.OpenPolicy(1); });
    OnClick(AddButton(t, {.name = "TermsButton", .text = "Terms of Use", .position = {0, -50}, .size = {300, 56},
                          .color = kCard, .textColor = kLink, .fontSize = 28, .clickSound = true}),
            ref, [](GateManager& g) { g.OpenPolicy(2); });

    Button* toggle = AddButton(t, {.name = "AgreeToggle", .position = {-170, -140}, .size = {56, 56},
                                   .color = Color(0.85f, 0.85f, 0.85f, 1.0f), .clickSound = true});
    SceneObject* mark = AddBox(toggle->GetTransform(), {.name = "Checkmark", .size = {40, 40}});
    mark->AddComponent<eng::Image>()->SetColor(kAccent);
    // The mark takes no raycasts, so a tap in the middle of the toggle hits the toggle's own
    // image.
    mark->GetComponent<eng::Image>()->SetRaycastTarget(false);
    // Agreement starts unticked.
    mark->SetActive(false);
    // The text is a child of the toggle, so its position counts from the toggle's centre: 200 with
    // a width of 320 covers 40 to 360. On the card that is -130 to 190, which starts 12 units
    // right of the toggle's edge at -142.
    AddLabel(toggle->GetTransform(), {.name = "Text", .text = "I agree to the Privacy Policy and the Terms of Use",
                                   .position = {200, 0}, .size = {320, 72}, .fontSize = 24});
    // The tap is only reported to the manager; nothing in this builder flips the mark.
    OnClick(toggle, ref, [](GateManager& g) { g.OnPrivacyToggle(); });

    OnClick(AddMainButton(t, "ContinueButton", "Continue", {0, -250}), ref,
            [](GateManager& g) { g.OnPrivacyPanelApproved(); });
}

// Both answers go through SetGDPRStatus, as true or false. The card has no button that dismisses
// it without an answer.
void BuildGDPRPanel(SceneObject* root, GateManager* gate) {
    const Panel panel = AddPanel(root->GetTransform(), "GDPRGate", Vector2(480, 660));
    Transform* t = panel.card;
    gate->GDPRGate = panel.panel;
    AddLabel(t, {.name = "Title", .text = "Personalised ads", .position = {0, 250}, .size = {440, 80}, .fontSize = 44});
    AddLabel(t, {.name = "Message",
                 .text = "We and our partners use data from your device to show ads that suit you. You can change "
                         "this later in the settings.",
                 .position = {0, 100},
                 .size = {420, 200},
                 .fontSize = 28});
    eng::Ref<GateManager> ref(gate);
    OnClick(AddButton(t, {.name = "PrivacyPolicyButton", .text = "Privacy Policy", .position = {0, -30},
                          .size = {300, 56}, .color = kCard, .textColor = kLink, .fontSize = 28, .clickSound = true}),
            ref, [](GateManager& g) { g.OpenPolicy(1); });
    OnClick(AddMainButton(t, "YesButton", "Yes, personalise", {0, -140}), ref,
            [](GateManager& g) { g.SetGDPRStatus(true); });
    OnClick(AddMainButton(t, "NoButton", "No, thanks", {0, -250}, kSecondary), ref,
            [](GateManager& g) { g.SetGDPRStatus(false); });
}

// The AgeSelector is added early because the arrow handlers need a Ref to it, but its fields are
// filled at the end, once the scroller and both buttons they point to exist. The panel is inactive
// during all of this.
void BuildAgePanel(SceneObject* root, GateManager* gate) {
    const Panel panel = AddPanel(root->GetTransform(), "AgeGate", Vector2(480, 600));
    Transform* t = panel.card;
    gate->AgeGate = panel.panel;
    AddLabel(t, {.name = "Title", .text = "When were you born?", .position = {0, 220}, .size = {440, 80}, .fontSize = 36});
    Label* message = AddLabel(t, {.name = "MessageYear", .text = "Please choose the year of your birth.",
                                  .position = {0, 140}, .size = {420, 64}, .fontSize = 26});
    // The prompt for a year starts hidden, so the card opens with the title and the picker alone.
    message->Owner()->SetActive(false);

    SceneObject* selectorObject = AddBox(t, {.name = "YearSelector", .position = {0, 10}, .size = {450, 100}});
    auto* selector = selectorObject->AddComponent<AgeSelector>();
    selectorObject->AddComponent<eng::Animator>()->SetController("Animators/AgeSelector");
    eng::Ref<AgeSelector> selectorRef(selector);
    // Wires an arrow to a step method given as a member pointer, so one helper serves Prev and
    // Next. Like the manager's handlers it goes through a Ref and ignores the click when the
    // selector is gone.
    auto onSelector = [selectorRef](Button* button, void (AgeSelector::*step)()) {
        button->onClick.Add([selectorRef, step] {
            if (AgeSelector* s = selectorRef.Get()) (s->*step)();
        });
    };
    // The scroller shows only what lies between the arrows: the two entries waiting outside the
    // view, and the years sliding past its edges, are cut there.
    SceneObject* scroller = AddBox(selectorObject->GetTransform(), {.name = "Scroller", .size = {270, 100}});
    scroller->AddComponent<eng::RectMask>();
    // Puts one entry in the scroller at build time; the same template is also given to the
    // selector below as itemTemplate.
    eng::Instantiate(kGateYearItemTemplate, scroller->GetTransform());
    onSelector(AddButton(selectorObject->GetTransform(), {.name = "PrevButton", .text = "<", .position = {-180, 0},
                                                       .size = {90, 100}, .color = kInk, .fontSize = 48,
                                                       .clickSound = false}),
               &AgeSelector::Prev);
    onSelector(AddButton(selectorObject->GetTransform(), {.name = "NextButton", .text = ">", .position = {180, 0},
                                                       .size = {90, 100}, .color = kInk, .fontSize = 48,
                                                       .clickSound = false}),
               &AgeSelector::Next);

    eng::Ref<GateManager> ref(gate);
    // The agree button sits under the picker, whose animator dims it while no year is chosen.
    Button* agree = AddMainButton(selectorObject->GetTransform(), "ContinueButton", "Continue", {0, -210});
    // Gives the button and its caption one common alpha for the animator to dim.
    agree->Owner()->AddComponent<eng::CanvasGroup>();
    OnClick(agree, ref, [](GateManager& g) { g.OnAgeApproved(); });
    // Lies over the agree button and catches taps while no year is chosen.
    Button* overlay = AddButton(selectorObject->GetTransform(), {.name = "ContinueOverlay", .position = {0, -210},
                                                              .size = {320, 88}, .color = Color(1, 1, 1, 0),
                                                              .clickSound = false});

    // With entries 96 wide and one width apart, the three visible ones are centred at -96, 0 and
    // 96 and cover -144 to 144. The scroller's mask shows -135 to 135, so the outer two lose 9
    // units at their far edges, and a waiting entry at 192 starts at 144, wholly outside. Changing
    // the item width, the mask or this count means checking the other two.
    selector->visibleCount = 3;
    selector->defValue = "---";
    selector->direction = AgeSelector::ScrollDir::Horizontal;
    selector->scroller = Rect(scroller);
    // Both buttons lie at the same place with the same size. The agree button has its click
    // handler already; the overlay gets none in this builder and is only handed to the selector.
    selector->agreeButton = agree;
    selector->agreeOverlayButton = overlay;
    selector->itemTemplate = eng::Resources::Load<eng::Template>(kGateYearItemTemplate);
}

SceneObject* BuildYearItem(Transform* parent) {
    // The picker spaces its three visible entries one item width apart: the focused year, drawn
    // larger, keeps clear of its neighbours, and the two waiting entries sit behind the arrows.
    SceneObject* item = AddBox(parent, {.name = "Item", .size = {96, 100}});
    item->AddComponent<eng::Animator>()->SetController("Animators/AgeSelectorItem");
    Label* text = AddLabel(item->GetTransform(), {.name = "Text", .text = "----", .size = {96, 100}, .fontSize = 28});
    // Makes the label fill the entry, so it follows the entry's size instead of keeping its own.
    Stretch(text->Owner());
    return item;
}

SceneObject* BuildGatePanel(Transform* parent) {
    SceneObject* root = eng::CreateUIObject("GatePanel", parent);
    Stretch(root);
    auto* canvas = root->AddComponent<eng::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(100);
    AddScreenScaler(root);

    // The manager comes before the panels because each panel builder writes into its fields and
    // binds click handlers to it.
    auto* gate = root->AddComponent<GateManager>();
    gate->DEBUG_GATE_PANEL = GateManager::GateMode::None;
    gate->DefaultGateSetting = GateManager::GateMode::AgeYear;
    gate->IsSeniorWhenNoAgeGate = true;
    gate->PrivacyPolicyLink = "https://quorvin.example/privacy";
    gate->TermsLink = "https://quorvin.example/terms";
    gate->RewardsPolicyLink = "https://quorvin.example/rewards";
    gate->PageTitle = "Quorvin Merge";

    BuildPrivacyPanel(root, gate);
    BuildAgePanel(root, gate);
    BuildGDPRPanel(root, gate);
    return root;
}

}  // namespace

// Both templates must be registered before a gate is instantiated: BuildAgePanel instantiates the
// year item and loads its template by name.
void RegisterGatePanels() {
    eng::Resources::RegisterTemplate(kGateYearItemTemplate, BuildYearItem);
    eng::Resources::RegisterTemplate(kGatePanelTemplate, BuildGatePanel);
}

}  // namespace content

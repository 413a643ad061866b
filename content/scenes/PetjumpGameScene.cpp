/*
 * Builds the object tree of the pet-jump scene in code and registers the builder under the scene's
 * name, so the tree is made when the scene manager runs Build, not at registration. Build creates
 * the root with its manager and game components, then the cameras, the world nodes, the player and
 * the target, and last a canvas drawn by its own camera. Small helpers make one node or control at
 * a time, and the Add functions combine them into larger parts. Click handlers find their receiver
 * at the moment of the click, through a singleton or a guarded reference, and do nothing if it is
 * gone.
 */
#include "content/scenes/PetjumpGameScene.h"

#include <string>

#include "content/templates/art/ElementArt.h"
#include "content/templates/art/SpriteArtCatalogue.h"
#include "content/templates/petjump/PetjumpBars.h"
#include "content/templates/petjump/PetjumpPopups.h"
#include "games/petjump/ui/EndOfBonusLevelUI.h"
#include "games/petjump/ui/EndOfRegularLevel.h"
#include "games/petjump/ui/GameBoxesPanel.h"
#include "games/petjump/ui/InventoryProgressBar.h"
#include "games/petjump/ui/JumpPointCounter.h"
#include "games/petjump/scene/PetJumpObjectFollowPlayer.h"
#include "games/petjump/scene/PetjumpAnimationRelay.h"
#include "games/petjump/scene/PetjumpBackground.h"
#include "games/petjump/round/PetjumpBarBox.h"
#include "games/petjump/scene/PetjumpCloud.h"
#include "games/petjump/round/PetjumpGame.h"
#include "games/petjump/scene/PetjumpGameManager.h"
#include "games/petjump/levels/PetjumpLevelSetJson.h"
#include "games/petjump/round/PetjumpPlayer.h"
#include "games/petjump/ui/PetjumpProgressPanel.h"
#include "games/petjump/round/PetjumpTarget.h"
#include "platform/anim/Animator.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/math/AnimationCurve.h"
#include "platform/physics/planar/BoxCollider2D.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "platform/render/assets/Sprite.h"
#include "platform/render/renderers/SpriteRenderer.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "content/templates/shell/UiBuild.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"
#include "shell/audio/VFXElement.h"
#include "shell/ui/CreditTextView.h"

namespace content {
namespace {

using eng::Vector3;

// Separates the two cameras: GameCam masks this layer out and UICam draws nothing else, the mask
// bit being 1 << 5 = 32. Ui and Fill put their objects on it; a control left on another layer
// would be missed by UICam.
constexpr int kUiLayer = 5;
const Color kAccent{0.22f, 0.62f, 0.36f, 1};

// The position is local to the parent, so nodes placed under the rig, the camera or the player
// travel with it.
SceneObject* Node(const char* name, Transform* parent, Vector3 pos = {}) {
    SceneObject* object = SceneObject::Create(name, parent);
    object->GetTransform()->SetLocalPosition(pos);
    return object;
}

// Takes the size in world units and the pivot as a fraction of the sprite, {0.5, 1} being the
// middle of its top edge.
SceneObject* SpriteNode(const char* name, Transform* parent, Vector3 pos, const std::string& sprite, Vector2 size,
                        Vector2 pivot = {0.5f, 0.5f}, int order = 0) {
    SceneObject* object = Node(name, parent, pos);
    auto* r = object->AddComponent<eng::SpriteRenderer>();
    // The size is turned into pixels at 100 per unit, so {1.3, 0.55} asks for a 130 by 55 sprite
    // that again measures 1.3 by 0.55 units in the world.
    r->SetSprite(eng::Sprite::Create(sprite, Vector2(size.x * 100, size.y * 100), 100, pivot));
    r->SetSortingOrder(order);
    return object;
}

// The controller is named relative to the pet-jump folder: "Cloud" loads
// "Animators/Petjump/Cloud".
eng::Animator* Animate(SceneObject* object, const char* controller) {
    auto* a = object->AddComponent<eng::Animator>();
    a->SetController(std::string("Animators/Petjump/") + controller);
    return a;
}

// UI boxes are anchored at a point of the parent (anchor), placed by their centre.
SceneObject* Ui(const char* name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    // The pivot is fixed at the centre, so pos is the offset from the anchor to the middle of the
    // box. The header, 120 high at y -60 from the top edge, therefore touches the top of the
    // canvas.
    SceneObject* object =
        AddBox(parent, {.name = name, .position = pos, .size = size, .anchor = anchor, .pivot = Vector2(0.5f, 0.5f)});
    object->SetLayer(kUiLayer);
    return object;
}

// The counterpart of Ui for objects that cover their parent, such as the tap area and the end
// panels; it sets the same layer so that UICam draws them.
SceneObject* Fill(const char* name, Transform* parent) {
    SceneObject* object = AddFill(parent, name);
    object->SetLayer(kUiLayer);
    return object;
}

eng::Label* TextNode(const char* name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                     const std::string& text, float fontSize, Color color = kInk) {
    return AddText(Ui(name, parent, anchor, pos, size), text, fontSize, color);
}

eng::Image* Img(SceneObject* object, Color color, const std::string& sprite = "") {
    auto* img = object->AddComponent<eng::Image>();
    img->SetColor(color);
    // An empty sprite name skips this step, and the image then shows only its colour.
    if (!sprite.empty()) img->SetSprite(eng::Sprite::Create(sprite, {64, 64}));
    return img;
}

// The handler's type is a template parameter, so lambdas with or without captures go straight to
// onClick. The image is added to the same object as the button and gives it its coloured face.
template <class F>
eng::Button* ButtonNode(const char* name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size, Color color,
                        F onClick) {
    SceneObject* object = Ui(name, parent, anchor, pos, size);
    Img(object, color);
    auto* b = object->AddComponent<eng::Button>();
    b->onClick.Add(onClick);
    return b;
}

// Used twice under the camera, as the far backdrop and as a cover in front of it; only the node's
// depth and the sorting order differ.
void AddBackground(SceneObject* object, float z, int order) {
    Transform* t = object->GetTransform();
    const Vector2 size{1.3f, 0.55f};
    // The four strips are centred 0.5 apart but are 0.55 tall, so neighbours overlap by 0.05 and
    // no seam shows. Together they span y from -1.025 to 1.025, just past the camera's
    // orthographic size of 1. Changing the height or the spacing alone can open gaps.
    SpriteNode("FarBoxTop", t, {0, 0.75f, z}, "", size, {0.5f, 0.5f}, order);
    SpriteNode("FarGradientTop", t, {0, 0.25f, z}, "", size, {0.5f, 0.5f}, order);
    SpriteNode("FarBox", t, {0, -0.25f, z}, "", size, {0.5f, 0.5f}, order);
    SpriteNode("FarGradientBottom", t, {0, -0.75f, z}, "", size, {0.5f, 0.5f}, order);
    object->AddComponent<PetjumpBackground>();
}

// Clouds hang under the camera, not the world root, so they stay in view while the rig follows the
// pet.
void AddClouds(Transform* cam) {
    const float heights[] = {0.7f, 0.25f, -0.2f, -0.6f};
    for (int i = 0; i < 4; ++i) {
        // The holder keeps the height and depth, while the animator sits on the child "Cloud", so
        // an animated local position there is added to the holder's place and does not replace it.
        SceneObject* holder = Node(("Cloud" + std::to_string(i + 1)).c_str(), cam, {0, heights[i], 12});
        SceneObject* cloud = Node("Cloud", holder->GetTransform());
        Animate(cloud, "Cloud");
        // Puffs share one spot and grow with the index, from 0.15 by 0.07 for the first to 0.24 by
        // 0.10 for the fourth. Order -5 puts them above the far background at -20 and below the
        // bushes at -1.
        for (int s = 1; s <= 4; ++s)
            SpriteNode(("Puff" + std::to_string(s)).c_str(), cloud->GetTransform(), {}, "PetjumpCloud" + std::to_string(s),
                       {0.12f + 0.03f * s, 0.06f + 0.01f * s}, {0.5f, 0.5f}, -5);
        cloud->AddComponent<PetjumpCloud>();
    }
}

// Splits the player in two: "Player" carries the behaviour, and "PlayerObject" below it carries
// the animator, the collider and the effects. Nodes that must follow the animated pet go under the
// second, while TargetPlace and NearBG stay with the first.
void AddPlayer(Transform* root) {
    SceneObject* player = Node("Player", root);
    auto* behaviour = player->AddComponent<PetjumpPlayer>();
    behaviour->LocalJumpCurveY = eng::AnimationCurve::Load("Curves/Petjump/LocalJumpCurveY");
    SceneObject* pet = Node("PlayerObject", player->GetTransform());
    Animate(pet, "Player");
    auto* collider = pet->AddComponent<eng::BoxCollider2D>();
    collider->SetSize({0.16f, 0.16f});
    // Raises the box by half its height, so it runs from 0 to 0.16 and the pet's origin is at its
    // feet. Size and offset have to change together.
    collider->SetOffset({0, 0.08f});
    SceneObject* jump = Node("JumpVFX", pet->GetTransform(), {0, 0.02f, 0});
    jump->AddComponent<eng::ParticleSystem>();
    SceneObject* hit = Node("HitVFX", pet->GetTransform(), {0, 0.1f, 0});
    auto* particles = hit->AddComponent<eng::ParticleSystem>();
    // The hit effect must stay silent until it is started and then play once, so both looping and
    // playing on creation are turned off.
    particles->SetLoop(false);
    particles->SetPlayOnCreate(false);
    hit->AddComponent<VFXElement>();
    // The edges are half the collider's width from the centre, 0.16 / 2 = 0.08; keep them in step
    // with its size.
    Node("EdgeR", pet->GetTransform(), {0.08f, 0, 0});
    Node("EdgeL", pet->GetTransform(), {-0.08f, 0, 0});
    // The board's models are about one unit tall.
    Node("PlayerCharacter", pet->GetTransform())->GetTransform()->SetLocalScale({0.2f, 0.2f, 0.2f});
    Node("TargetPlace", player->GetTransform(), {0.12f, 0, 0});
    SceneObject* near = Node("NearBG", player->GetTransform(), {0, 0, 3});
    // The pivot is on the top edge, so the bushes hang down from y -0.02 to -0.14, below the level
    // of the pet's feet.
    SpriteNode("Bushes", near->GetTransform(), {0, -0.02f, 0}, "PetjumpNearBushes", {1.2f, 0.12f}, {0.5f, 1}, -1);
}

// Puts both possible targets, the pet and the bonus chest, under one node and hides neither here.
// Each has an inner "Model" node that takes the scale and the turn, which leaves the outer object
// unscaled for code that moves it.
void AddTarget(Transform* root) {
    SceneObject* target = Node("Target", root, {0.3f, 0, 0});
    auto* behaviour = target->AddComponent<PetjumpTarget>();
    behaviour->JumpCurveY = eng::AnimationCurve::Load("Curves/Petjump/JumpCurveY");
    // The target pet, a creature like the player's but of another series; the bonus round's
    // chest is the board's money box. Both are about as tall as the pet (the models are one unit).
    SceneObject* pet = Node("TargetObject", target->GetTransform());
    SceneObject* petModel = Node("Model", pet->GetTransform());
    petModel->GetTransform()->SetLocalScale({0.17f, 0.17f, 0.17f});
    petModel->GetTransform()->SetLocalEulerAngles({0, 200, 0});
    BuildCreatureArt(petModel->GetTransform(), 2, 2);
    SceneObject* chest = Node("TargetObjectBonus", target->GetTransform(), {0, 0, 0.1f});
    SceneObject* chestModel = Node("Model", chest->GetTransform());
    chestModel->GetTransform()->SetLocalScale({0.22f, 0.22f, 0.22f});
    chestModel->GetTransform()->SetLocalEulerAngles({0, 200, 0});
    BuildMoneyBoxArt(chestModel->GetTransform(), 3);
    // Lies 0.13 to the left of the target, on the player's side; with the target at its starting x
    // of 0.3 this is x 0.17 under the root.
    Node("PlayerPos", target->GetTransform(), {-0.13f, 0, 0});
    SceneObject* hearts = SpriteNode("HeartsVFX", target->GetTransform(), {0, 0.22f, 0}, "PetjumpHearts", {0.12f, 0.08f}, {0.5f, 0.5f}, 7);
    // Built hidden, so the hearts do not show until something activates them.
    hearts->SetActive(false);
}

// Builds the top row: pause at the left, the sack counter at the right, and the run counter and
// the bonus title around the middle. The title starts hidden.
void AddHeader(Transform* canvas) {
    SceneObject* header = Ui("Header", canvas, {0.5f, 1}, {0, -60}, {540, 120});
    header->AddComponent<PetjumpProgressPanel>();
    Animate(header, "Header");
    // The panel is looked up on each press and nothing is captured, so a press without a live
    // panel does nothing.
    ButtonNode("PauseButton", header->GetTransform(), {0, 0.5f}, {56, 0}, {80, 80}, {0.93f, 0.55f, 0.25f, 1}, [] {
        if (PetjumpProgressPanel* p = PetjumpProgressPanel::Instance()) p->OnPressPause();
    });
    TextNode("PauseMark", header->GetTransform(), {0, 0.5f}, {56, 0}, {80, 80}, "II", 40, Color::White());
    SceneObject* sack = Ui("SackPanel", header->GetTransform(), {1, 0.5f}, {-90, 0}, {160, 80});
    Img(Ui("SackIcon", sack->GetTransform(), {0, 0.5f}, {40, 0}, {64, 64}), Color::White(), kMoneyBoxIconSprite);
    SceneObject* sackText = Ui("SacksText", sack->GetTransform(), {1, 0.5f}, {-50, 0}, {90, 70});
    AddText(sackText, "0", 36, kInk);
    sackText->AddComponent<CreditTextView>();
    SceneObject* effect = Node("SacksEffect", sack->GetTransform());
    auto* ps = effect->AddComponent<eng::ParticleSystem>();
    // Like the hit effect, this one plays once and only when started.
    ps->SetLoop(false);
    ps->SetPlayOnCreate(false);
    sack->AddComponent<GameBoxesPanel>();
    SceneObject* run = Ui("RunCounter", header->GetTransform(), {0.5f, 0.5f}, {110, 0}, {100, 70});
    TextNode("RunCountText", run->GetTransform(), {0.5f, 0.5f}, {0, 0}, {100, 70}, "0", 34);
    run->AddComponent<JumpPointCounter>();
    SceneObject* bonus = Ui("BonusTitle", header->GetTransform(), {0.5f, 0.5f}, {0, 0}, {260, 70});
    AddText(bonus, "Bonus round!", 34, {0.85f, 0.45f, 0.1f, 1});
    bonus->SetActive(false);
}

// Builds the bar just under the header: its centre is 150 below the top and it is 36 high, so it
// begins at 132, past the header's end at 120.
void AddProgressBar(Transform* canvas) {
    SceneObject* bar = Ui("PetjumpProgressBar", canvas, {0.5f, 1}, {0, -150}, {320, 36});
    Img(bar, {1, 1, 1, 0.6f});
    // The fill starts with zero width. Anchor and pivot are both at the left edge, so widening it
    // extends it to the right only; with the centre pivot set by Ui it would grow both ways.
    SceneObject* fill = Ui("ProgressFill", bar->GetTransform(), {0, 0.5f}, {0, 0}, {0, 28});
    fill->GetComponent<eng::RectTransform>()->SetPivot({0, 0.5f});
    Img(fill, kAccent);
    // FillMin and FillMax mark the ends of the fill's travel, 0 and 320. Both are anchored to the
    // fill's left edge, so they stay put as it widens. The 320 has to match the bar's width.
    Ui("FillMin", fill->GetTransform(), {0, 0.5f}, {0, 0}, {0, 0});
    Ui("FillMax", fill->GetTransform(), {0, 0.5f}, {320, 0}, {0, 0});
    TextNode("ProgressLabel", bar->GetTransform(), {0.5f, 0.5f}, {0, 0}, {320, 36}, "0/0", 26);
    // Its centre is 24 past the bar's right end and it is 40 wide, so it stands clear of the bar
    // by 4.
    Img(Ui("NewElementIcon", bar->GetTransform(), {1, 0.5f}, {24, 0}, {40, 40}), Color::White(), kEggIconSprite);
    bar->AddComponent<InventoryProgressBar>();
    Animate(bar, "ProgressBar");
}

void AddCoinsPanel(Transform* canvas) {
    // A child of the canvas, not of the header, though it sits on the same row. It covers x from
    // -125 to 45, between the pause button, which ends at -174, and the run counter, which starts
    // at 60.
    SceneObject* panel = Ui("CoinsPanel", canvas, {0.5f, 1}, {-40, -60}, {170, 64});
    Img(panel, {1, 1, 1, 0.75f});
    Img(Ui("CoinIcon", panel->GetTransform(), {0, 0.5f}, {30, 0}, {48, 48}), Color::White(), kCoinSprite);
    SceneObject* text = Ui("CoinsText", panel->GetTransform(), {1, 0.5f}, {-60, 0}, {110, 60});
    AddText(text, "0", 32, kInk);
    text->AddComponent<CreditTextView>();
}

// Holds the coin count of the bonus round right below the progress bar. Hiding the outer node
// hides the whole group, so showing it again takes one call.
void AddBonusPanel(Transform* canvas) {
    SceneObject* bonus = Ui("BonusLevel", canvas, {0.5f, 1}, {0, -200}, {300, 60});
    SceneObject* coins = Ui("CoinsBonusPanel", bonus->GetTransform(), {0.5f, 0.5f}, {0, 0}, {300, 60});
    Img(coins, {1, 0.9f, 0.5f, 0.85f});
    TextNode("CoinsBonusText", coins->GetTransform(), {0.5f, 0.5f}, {0, 0}, {300, 60}, "0", 34);
    bonus->SetActive(false);
}

// Builds either end screen from one layout. Panel is the component that drives it, and bonus
// chooses the middle: a bare coin amount, or a run counter with its own component.
template <class Panel>
SceneObject* AddEndPanel(Transform* canvas, const char* name, const std::string& title, bool bonus) {
    SceneObject* panel = Fill(name, canvas);
    Img(panel, {0.05f, 0.07f, 0.12f, 0.75f});
    TextNode("Title", panel->GetTransform(), {0.5f, 0.5f}, {0, 220}, {480, 90}, title, 52, Color::White());
    SceneObject* container = Ui("RunCounterContainer", panel->GetTransform(), {0.5f, 0.5f}, {0, 80}, {300, 90});
    if (bonus) {
        TextNode("CoinsAmt", container->GetTransform(), {0.5f, 0.5f}, {0, 0}, {300, 90}, "0", 48, {1, 0.85f, 0.3f, 1});
    } else {
        SceneObject* run = Ui("RunCounter", container->GetTransform(), {0.5f, 0.5f}, {0, 0}, {300, 90});
        TextNode("RunCountText", run->GetTransform(), {0.5f, 0.5f}, {0, 0}, {300, 90}, "0", 44, Color::White());
        run->AddComponent<JumpPointCounter>();
    }
    // The handler holds a guarded reference instead of a raw pointer, so a click after the panel
    // is destroyed finds null and stops.
    eng::Ref<SceneObject> self(panel);
    // Asks for EndOfLevelUI, not Panel, so the same handler serves both screens. The component is
    // added only further down, which is why it is looked up at the click and not captured here.
    eng::Button* earn = ButtonNode("EarnMoneyButton", panel->GetTransform(), {0.5f, 0.5f}, {0, -120}, {320, 110}, kAccent, [self] {
        if (SceneObject* p = self.Get())
            if (auto* ui = p->GetComponent<EndOfLevelUI>()) ui->ContinueFlow();
    });
    TextNode("Price", earn->GetTransform(), {0.5f, 0.5f}, {0, 14}, {300, 60}, "0", 44, Color::White());
    TextNode("Caption", earn->GetTransform(), {0.5f, 0.5f}, {0, -34}, {300, 40}, "Collect", 28, Color::White());
    panel->AddComponent<Panel>();
    Animate(panel, "EndPanel");
    return panel;
}

// Runs when the scene is created. Parents are made before their children, and the UI camera before
// the canvas that refers to it.
void Build(eng::Scene&) {
    eng::LayerMask::DefineLayer(kPetjumpBonusCoinsLayer, "BonusCoins");
    // Must come before PetjumpBarTemplates is read below. It is also called at registration, so it
    // has to tolerate being repeated.
    RegisterPetjumpBars();
    SceneObject* root = SceneObject::Create("PetjumpGame");
    auto* manager = root->AddComponent<PetjumpGameManager>();
    manager->levelSet = PetjumpLevelSetJson::Load("Petjump/levelset");
    manager->bonusLevels = PetjumpLevelSetJson::Load("Petjump/bonus");
    auto* game = root->AddComponent<PetjumpGame>();
    game->barPrefabs = PetjumpBarTemplates();
    game->coinPref = eng::Resources::Load<eng::Template>("Petjump/Coin");
    Transform* r = root->GetTransform();

    // The rig trails the pet (in x, y and z); the camera sits 10 units in front of it.
    SceneObject* rig = Node("CameraRig", r, {0, 0.7f, 0});
    rig->AddComponent<PetJumpObjectFollowPlayer>();
    SceneObject* camGo = Node("GameCam", rig->GetTransform(), {0, 0, -10});
    camGo->SetTag(eng::Camera::kMainCameraTag);
    auto* cam = FrameForLayout(camGo->AddComponent<eng::Camera>());
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(1.0f);
    cam->SetClearFlags(eng::ClearMode::SolidColor);
    cam->SetBackgroundColor({0.72f, 0.88f, 0.99f});
    // Draws all layers but the UI one, since UICam adds that on top.
    cam->SetCullingMask(~(1 << kUiLayer));
    cam->SetDepth(5);
    Animate(camGo, "GameCam");
    camGo->AddComponent<PetjumpAnimationRelay>();
    // The camera is at z -10, so this backdrop lies at world z 10, behind the pet at 0.
    // TransitionBG, one unit from the camera and at order 100, comes in front of the board.
    AddBackground(Node("FarBG", camGo->GetTransform(), {0, 0, 20}), 0, -20);
    AddClouds(camGo->GetTransform());
    AddBackground(Node("TransitionBG", camGo->GetTransform(), {0, 0, 1}), 0, 100);

    SceneObject* uiCamGo = Node("UICam", r, {100, 0, -10});
    auto* uiCam = FrameForLayout(uiCamGo->AddComponent<eng::Camera>());
    uiCam->SetOrthographic(true);
    uiCam->SetOrthographicSize(4.8f);
    // Clearing nothing keeps the picture GameCam has just drawn at the lower depth; any other mode
    // would wipe the board behind the UI.
    uiCam->SetClearFlags(eng::ClearMode::Nothing);
    uiCam->SetCullingMask(1 << kUiLayer);
    uiCam->SetDepth(6);

    Node("Walls", r);
    Node("Ground", r);
    SceneObject* range = Node("BaseRange", r);
    // The two edges span one unit, centred on the root.
    Node("EdgeR", range->GetTransform(), {0.5f, 0, 0});
    Node("EdgeL", range->GetTransform(), {-0.5f, 0, 0});
    SceneObject* start = Node("StartPos", r);
    Node("BarHeight", start->GetTransform(), {0, 0.35f, 0});
    // Slightly nearer to the camera than the start position, as the camera looks from negative z.
    Node("CoinPos", start->GetTransform(), {0, 0.2f, -0.1f});
    Node("BarsHolder", r);
    AddPlayer(r);
    AddTarget(r);
    SceneObject* coins = Node("CoinsHolder", r);
    SceneObject* sample = Node("PetjumpBarCoin", coins->GetTransform());
    sample->AddComponent<PetjumpBarBox>();
    SceneObject* colliderBase = Node("CoinColliderBase", r);
    colliderBase->AddComponent<eng::BoxCollider2D>()->SetSize({0.06f, 0.06f});

    SceneObject* canvasGo = eng::CreateUIObject("PetjumpCanvas", r);
    canvasGo->SetLayer(kUiLayer);
    auto* canvas = canvasGo->AddComponent<eng::Canvas>();
    canvas->SetRenderMode(eng::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(uiCam);
    canvas->SetPlaneDistance(5);
    canvas->SetSortingOrder(20);
    AddScreenScaler(canvasGo);
    Transform* ui = canvasGo->GetTransform();
    // A full-screen button with a fully transparent image, so it takes taps without being seen. It
    // is the first child of the canvas, and the header and panels come after it; placed later, it
    // could cover their buttons.
    SceneObject* tap = Fill("TapArea", ui);
    Img(tap, {0, 0, 0, 0});
    tap->AddComponent<eng::Button>()->onClick.Add([] {
        if (PetjumpGame* g = PetjumpGame::Instance()) g->OnTapOrSwipe();
    });
    AddHeader(ui);
    AddProgressBar(ui);
    AddCoinsPanel(ui);
    AddBonusPanel(ui);
    AddEndPanel<EndOfRegularLevel>(ui, "EndOfLevelUI", "Well done!", false);
    AddEndPanel<EndOfBonusLevelUI>(ui, "EndOfBonusLevelUI", "Bonus round!", true);
}

}  // namespace

// Call once before the scene is loaded. The scene's builder is only stored here, while the bars
// and popups are registered at once.
void RegisterPetjumpGameScene() {
    RegisterPetjumpBars();
    RegisterPetjumpPopups();
    eng::SceneManager::RegisterScene(PetjumpGameManager::kSceneName, Build);
}

}  // namespace content

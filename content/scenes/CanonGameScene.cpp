/*
 * Builds the flight scene as a tree under one root: game manager and input, the start point
 * carrying the flying body, the launch spot, the cameras and the canvas. Parts are joined partly
 * by pointer and partly by node name, so renaming a node can break a lookup elsewhere. The body is
 * built before the cameras because the launch camera searches it for the nodes it follows. The
 * canvas comes last, since the builder stops there when its template is missing.
 */
#include "content/scenes/CanonGameScene.h"

#include "content/FlightLayers.h"
#include "content/templates/flight/CanonGameCanvas.h"
#include "content/templates/shell/UiBuild.h"
#include "games/flight/tools/CanonGameDebugScreen.h"
#include "games/flight/scene/CanonGameManager.h"
#include "games/flight/scene/CanonGameTouchInput.h"
#include "games/flight/body/EffectsSO.h"
#include "games/flight/tools/GameSimulations.h"
#include "games/flight/body/ObjectRotationBySpeed.h"
#include "games/flight/body/PlayerPivot.h"
#include "games/flight/body/SpinObjectAroundCenter.h"
#include "games/flight/scene/VirtualCamsController.h"
#include "games/common/MergeAssemble.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/spatial/BoxCollider.h"
#include "platform/physics/spatial/RigidBody.h"
#include "platform/physics/spatial/SphereCollider.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/camera/CameraBrain.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "platform/render/camera/VirtualCamera.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/audio/VFXElement.h"

namespace content {
namespace {

using eng::SceneObject;
using eng::Transform;
using eng::Vector3;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

constexpr int kUiLayer = 5;
// The interface camera is one step higher, so it draws over the finished course. Both lie between
// the application's base camera at 0 and its splash camera at 10.
constexpr float kMainDepth = 4;
constexpr float kUiDepth = 5;

// The layer is set outright and is not taken from the parent: a node made without one lands on
// layer 0 even under the body. The position is local, so it is applied after parenting.
SceneObject* Node(const char* name, Transform* parent, const Vector3& local = {}, int layer = 0) {
    SceneObject* object = SceneObject::Create(name, parent);
    object->SetLayer(layer);
    object->GetTransform()->SetLocalPosition(local);
    return object;
}

// A one-shot particle effect that stays hidden until shown.
SceneObject* Effect(const char* name, Transform* parent, const Vector3& local, const eng::Color& color) {
    SceneObject* object = Node(name, parent, local);
    auto* particles = object->AddComponent<eng::ParticleSystem>();
    particles->SetLoop(false);
    // Together with the deactivation below, this keeps the effect from playing during the build;
    // showing it means activating the object first.
    particles->SetPlayOnCreate(false);
    particles->SetStartColor(color);
    object->AddComponent<VFXElement>();
    object->SetActive(false);
    return object;
}

// The flying body: a 1 kg continuous sphere with the creature assembly on it. Its pivot sits
// kPivotAboveBottom over the sphere's lowest point; the sphere and everything on the body keep
// their places around the sphere's centre, kPivotBelowCentre above the pivot.
constexpr float kPivotBelowCentre = kBodyRadius - kPivotAboveBottom;

void AddBody(Transform* start) {
    SceneObject* pivot = Node("Pivot", start, {}, kFlightBodyLayer);
    auto* rb = pivot->AddComponent<eng::RigidBody>();
    rb->SetMass(1);
    // Continuous detection keeps a fast body from passing through thin ramps and obstacles between
    // two physics steps.
    rb->SetCollisionDetectionMode(eng::CollisionDetectionMode::ContinuousDynamic);
    // Physics never turns the body. The visible turning is done on the Assemble child by the two
    // components added further down.
    rb->SetConstraints(eng::BodyConstraints::FreezeRotation);
    auto* sphere = pivot->AddComponent<eng::SphereCollider>();
    sphere->SetRadius(kBodyRadius);
    // Suppose the radius were 0.5 and the pivot 0.1 above the bottom: the centre would be at 0.4
    // and the lowest point at 0.4 - 0.5 = -0.1, which is the height the vehicle and wings pivots
    // get below.
    sphere->SetCenter({0, kPivotBelowCentre, 0});
    Transform* p = pivot->GetTransform();

    // The models stand on the ground under the sphere's centre.
    SceneObject* assembleGo = Node("Assemble", p, {}, kFlightBodyLayer);
    auto* assemble = assembleGo->AddComponent<MergeAssemble>();
    assemble->VehiclePivot = Node("VehiclePivot", assembleGo->GetTransform(), {0, -kPivotAboveBottom, 0})->GetTransform();
    assemble->WingsPivot = Node("WingsPivot", assembleGo->GetTransform(), {0, -kPivotAboveBottom, 0})->GetTransform();

    const Vector3 centre(0, kPivotBelowCentre, 0);
    Effect("LaunchEffect", p, centre + Vector3(0, -0.3f, -0.6f), {1, 0.85f, 0.4f, 1});
    Effect("CrashEffect", p, centre, {1, 0.55f, 0.2f, 1});
    SceneObject* spinVfx = Effect("SpinEffect", p, centre, {0.5f, 0.9f, 1, 1});
    Node("LaunchingLineFollow", p, centre + Vector3(0, 0.3f, -0.5f));
    Node("CamAim", p, centre);
    Node("CamFollow", p, centre);

    // This component and the spinner both turn the same Assemble object, so a change to one has to
    // allow for the other. The camera nodes and effects are its siblings and do not turn with it.
    auto* rotation = pivot->AddComponent<ObjectRotationBySpeed>();
    rotation->RotatingObject = assembleGo->GetTransform();
    rotation->BodyToFollow = rb;
    auto* spin = pivot->AddComponent<SpinObjectAroundCenter>();
    spin->ObjectToSpin = assembleGo->GetTransform();
    spin->vfxEffect = spinVfx->GetComponent<VFXElement>();
    // Added last, so the body's nodes and other components already exist when this one is created.
    pivot->AddComponent<PlayerPivot>();
}

// The position is local to the rig, which stands at the origin like the root, so both points can
// be written in scene coordinates. Moving the rig would shift the one without the other.
eng::VirtualCamera* VirtualCam(const char* name, Transform* parent, const Vector3& at, const Vector3& lookAt) {
    SceneObject* object = Node(name, parent, at);
    object->GetTransform()->LookAt(lookAt);
    return object->AddComponent<eng::VirtualCamera>();
}

VirtualCamsController* AddCameras(Transform* root, Transform* body) {
    // Starts in the same pose as vcamAim, so there is no jump when that virtual camera takes over
    // first.
    SceneObject* mainGo = Node("Main Camera", root, kAimCameraPosition);
    mainGo->SetTag(eng::Camera::kMainCameraTag);
    mainGo->GetTransform()->LookAt(kAimCameraLookAt);
    auto* main = FrameForLayout(mainGo->AddComponent<eng::Camera>());
    main->SetFieldOfView(60);
    main->SetFarClipPlane(1000);
    main->SetClearFlags(eng::ClearMode::SolidColor);
    main->SetBackgroundColor({0.62f, 0.84f, 0.97f, 1});
    // Clears bit 5 (value 32) and keeps all the others, while the interface camera draws bit 5
    // alone, so no object is drawn by both.
    main->SetCullingMask(~(1 << kUiLayer));
    main->SetDepth(kMainDepth);
    auto* brain = mainGo->AddComponent<eng::CameraBrain>();
    brain->SetDefaultBlend({eng::CameraBlendStyle::EaseInOut, 1.0f});
    // The names must match the virtual cameras created below. Any move to vcamLaunch takes 0.8
    // seconds, the return from it to vcamUpgrades is an instant cut, and other pairs, such as
    // vcamAim to vcamUpgrades, use the default of one second.
    brain->SetCustomBlends({{"*", "vcamLaunch", {eng::CameraBlendStyle::EaseInOut, 0.8f}},
                            {"vcamLaunch", "vcamUpgrades", {eng::CameraBlendStyle::Cut, 0}}});

    SceneObject* rig = Node("VirtualCams", root);
    auto* cams = rig->AddComponent<VirtualCamsController>();
    Transform* r = rig->GetTransform();
    VirtualCam("vcamUpgrades", r, kStartPosition + Vector3(2.6f, 1.6f, 3.6f), kStartPosition + Vector3(0, -0.3f, 0));
    VirtualCam("vcamAim", r, kAimCameraPosition, kAimCameraLookAt);
    // The starting position uses the same offset as the follow offset, so the camera begins about
    // where following will hold it.
    eng::VirtualCamera* launch = VirtualCam("vcamLaunch", r, kStartPosition + Vector3(0, 4, -10), kStartPosition);
    launch->SetFollow(GameUtils::DeepChild(body, "CamFollow"));
    launch->SetFollowOffset({0, 4, -10});
    launch->SetLookAt(GameUtils::DeepChild(body, "CamAim"));
    launch->SetLookAtOffset({0, 1, 0});
    return cams;
}

void Build(eng::Scene&) {
    // Runs before any object is created, so the layers are named and their collision pairs set
    // before a collider exists.
    DefineFlightLayers();
    SceneObject* root = SceneObject::Create("CanonGame");
    auto* game = root->AddComponent<CanonGameManager>();
    root->AddComponent<CanonGameTouchInput>();
    root->AddComponent<GameSimulations>()->_manager = game;
    root->AddComponent<CanonGameDebugScreen>();
    Transform* r = root->GetTransform();

    SceneObject* start = Node("PlayerInitPos", r, kStartPivot);
    AddBody(start->GetTransform());
    game->playerInitPos = start->GetTransform();
    // The launch spot: the finger presses the creature here (picked by ray only).
    SceneObject* creature = Node("CurrentCreature", r, kStartPosition, kCurrentCreatureLayer);
    SceneObject* spot = Node("LanuchSpot", creature->GetTransform(), {0, 0.4f, 0}, kCurrentCreatureLayer);
    // Centred 0.4 above the start position and 2.2 high, the box reaches from 0.7 below that
    // position to 1.5 above it. Its layer collides with nothing, so the body can start inside it
    // without being pushed out.
    spot->AddComponent<eng::BoxCollider>()->SetSize({2.6f, 2.2f, 2.6f});

    Node("Ground", r);
    Node("Slingshot", r, kStartPosition + Vector3(0, -kBodyRadius, -0.3f));
    game->MaxSpotPrefab = "Flight/MaxSpot";
    game->crashableEffects = EffectsSO::Load("Flight/CrashableEffects");
    game->camsController = AddCameras(r, start->GetTransform());

    SceneObject* uiCamGo = Node("CanonGameUICam", r, {0, -500, 0}, kUiLayer);
    auto* uiCam = FrameForLayout(uiCamGo->AddComponent<eng::Camera>());
    // Clearing only depth keeps the course picture and stops course geometry from hiding the
    // interface.
    uiCam->SetClearFlags(eng::ClearMode::Depth);
    uiCam->SetCullingMask(1 << kUiLayer);
    uiCam->SetDepth(kUiDepth);
    SceneObject* canvas = eng::Instantiate(kCanonGameCanvasTemplate, r);
    // Without the canvas the rest of the scene still stands, but the play button is not wired.
    if (!canvas) return;
    canvas->SetName("Canvas");
    if (auto* c = canvas->GetComponent<eng::Canvas>()) c->SetWorldCamera(uiCam);
    // The handler holds a Ref and checks it on each press, so a press after the manager is gone
    // does nothing.
    eng::Ref<CanonGameManager> manager = game;
    if (auto* play = GameUtils::DeepChild<eng::Button>(canvas->GetTransform(), "ButtonPlay"))
        play->onClick.Add([manager] {
            if (CanonGameManager* g = manager.Get()) g->OnPressPlay();
        });
}

}  // namespace

void RegisterCanonGameScene() {
    eng::SceneManager::RegisterScene(CanonGameManager::kSceneName, Build);
}

}  // namespace content

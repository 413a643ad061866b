// The flight game's wiring, entry and exit, state machine, release and crash report.
#include "games/flight/scene/CanonGameManager.h"

#include <algorithm>
#include <cmath>

#include "games/flight/scene/CanonGameTouchInput.h"
#include "games/flight/body/EffectsSO.h"
#include "games/flight/tools/GameSimulations.h"
#include "games/flight/scene/LaunchMachineLine.h"
#include "games/flight/scene/ICanonGameInput.h"
#include "games/flight/body/PlayerPivot.h"
#include "games/flight/screens/ProgressBar.h"
#include "games/flight/screens/UIProgress.h"
#include "games/flight/screens/UIUpgrades.h"
#include "games/flight/scene/VirtualCamsController.h"
#include "games/common/GameLinks.h"
#include "games/common/IBoard.h"
#include "platform/anim/Animator.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/random/Random.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/spatial/RigidBody.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/camera/CameraBrain.h"
#include "platform/ui/graphics/Label.h"
#include "progress/content/GameElementType.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/tracking/AnalyticsParams.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "sdk/foundation/utilities/app/GameUtilsTiming.h"
#include "shell/audio/AudioManager.h"
#include "shell/audio/MusicManager.h"
#include "shell/navigation/FlowManager.h"
#include "shell/navigation/Screens.h"
#include "shell/startup/AppManager.h"
#include "shell/ui/FingerPanel.h"
#include "platform/engine/core/RunState.h"

using eng::Vector3;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
using Quorvin::SDK::Analytics::AnalyticsParams;

namespace {

template <class T> T* ComponentOf(eng::Transform* t) { return t ? t->Owner()->GetComponent<T>() : nullptr; }

void HideFinger() {
    if (FingerPanel* finger = FingerPanel::Instance()) finger->Hide();
}

}  // namespace
CanonGameManager::Statics& CanonGameManager::S() { return eng::RunState<Statics>(); }


const char* CanonGameManager::ToString(State state) {
    switch (state) {
        case State::None: return "None";
        case State::Loading: return "Loading";
        case State::BuyUpgraders: return "BuyUpgraders";
        case State::Ready: return "Ready";
        case State::Aim: return "Aim";
        case State::Launch: return "Launch";
        case State::HitObstacle: return "HitObstacle";
        case State::HitGround: return "HitGround";
        case State::Return: return "Return";
        case State::WaitForReset: return "WaitForReset";
        case State::WinTerrain: return "WinTerrain";
    }
    return "None";
}

CanonGameManager* CanonGameManager::Instance() { return S().instance_.Get(); }

// ---- wiring, entry and exit ----

void CanonGameManager::OnCreate() {
    // The instance is published before Init, so code reached during the wiring can already find
    // the game.
    S().instance_ = this;
    S().simulations_ = GetComponent<GameSimulations>();
    Screens::Register(kSceneName, this);
    Init();
}

void CanonGameManager::Init() {
    // A repeated call must not rewire: initPos would be taken again from a body that may have
    // moved by then.
    if (isReady) return;
    eng::Transform* root = GetTransform();
    // The lookups stay below the game's own canvas: the shared canvas root is left to the
    // cross-promotion, which finds its carousel through it.
    eng::Transform* canvas = GameUtils::DeepChild(root, "Canvas");
    eng::Transform* ui = canvas ? canvas : root;
    // The window and the upgrade screen are searched from the root, unlike the HUD and the hint,
    // which are searched below the canvas.
    winMessage_ = GameUtils::DeepChild<UiWinMessage>(root, "WinMessage");
    if (UIProgress* hud = GameUtils::DeepChild<UIProgress>(ui, "Progress")) {
        progressUI_ = hud;
        hud->Init();
        MetersText = GameUtils::DeepChild<eng::Label>(hud->GetTransform(), "MetersText");
        progressBar = GameUtils::DeepChild<ProgressBar>(hud->GetTransform(), "PetjumpProgressBar");
    }
    hintsUI_ = GameUtils::DeepChild<eng::Animator>(ui, "Hint");
    if (auto* touch = GetComponent<CanonGameTouchInput>()) input = touch;
    if (eng::Transform* start = playerInitPos.Get())
        if (eng::Transform* pivot = GameUtils::DeepChild(start, "Pivot")) {
            playerCharacterPivot = pivot->Owner()->GetComponent<eng::RigidBody>();
            playerPivot = pivot->Owner()->GetComponent<PlayerPivot>();
            // This position is the origin of the pull in Launch, the place ResetGame puts the body
            // back to, and the reference for deciding whether a best-crash marker is worth
            // showing.
            initPos = pivot->Position();
        }
    upgradesUI_ = GameUtils::DeepChild<UIUpgrades>(root, "UpgradesUI");
    worldRoot_ = GameUtils::DeepChild(root, "Ground");
    slingshotRoot_ = GameUtils::DeepChild(root, "Slingshot");
    ftueHoldToFlyText = GameUtils::DeepChild(root, "FTUE");
    // The camera is found through the brain that sits on the same object; if there is none,
    // MainCamera falls back to the engine's main camera.
    if (auto* brain = Owner()->GetComponentInChildren<eng::CameraBrain>(true)) mainCamera_ = brain->Owner()->GetComponent<eng::Camera>();
    BoostsInWorld.clear();
    isReady = true;
}

void CanonGameManager::OnEnable() {
    // Both callbacks capture this object directly, so OnDisable has to clear them; a disabled game
    // then receives neither releases nor collisions.
    if (input) input->OnLaunch() = [this] { Launch(); };
    if (PlayerPivot* body = playerPivot.Get()) body->OnCollision = [this](bool ground) { OnPlayerCollide(ground); };
}

void CanonGameManager::OnDisable() {
    if (input) input->OnLaunch() = nullptr;
    if (PlayerPivot* body = playerPivot.Get()) body->OnCollision = nullptr;
}

void CanonGameManager::Start() {
    if (FlowManager::Instance()) return;
    Hide();
    FlowManager::LaunchFlow();
}

void CanonGameManager::OpenGame() { Screens::Open(kSceneName); }

void CanonGameManager::ShowScreen(const ScreenRequest&) {
    // The object is activated before the flight starts, because the load runs as a task on this
    // behaviour and hiding the object stops such tasks.
    Owner()->SetActive(true);
    if (!S().IsSimulationMode) {
        StartGame();
    } else if (GameSimulations* simulations = SimulationsInstance()) {
        // The balance simulator starts its own flights.
        simulations->StartSimulations();
    }
}

GameSimulations* CanonGameManager::SimulationsInstance() { return S().simulations_.Get(); }

bool CanonGameManager::SwitchDebugParams() { return S().IsDebugParamsOn = !S().IsDebugParamsOn; }

bool CanonGameManager::SwitchSimulationMode() {
    S().IsSimulationMode = !S().IsSimulationMode;
    // The test world follows simulation mode in both directions. Switching the mode off changes
    // the flags but opens nothing.
    S().IsTestWorld = S().IsSimulationMode;
    if (S().IsSimulationMode) FlowManager::OpenCanonGame();
    return S().IsSimulationMode;
}

void CanonGameManager::Hide() {
    // The guard makes a second Hide harmless, such as a CloseScreen after EndGame has already
    // hidden the game.
    if (!Owner()->ActiveSelf()) return;
    eng::Log::Info("Hide");
    if (FingerPanel* finger = FingerPanel::Instance()) finger->SetConvertCam(nullptr);
    if (AppManager::UnloadGameScenes()) {
        AppManager::UnloadScene(kSceneName);
        // The instance is dropped before the deactivation below, so boosts disabled along with the
        // game find no manager and leave BoostsInWorld alone.
        S().instance_.Reset();
        Screens::Unregister(kSceneName, this);
    }
    Owner()->SetActive(false);
}

void CanonGameManager::ResetStatics() {
    S().instance_.Reset();
    S().simulations_.Reset();
    S().IsDebugParamsOn = false;
    S().IsSimulationMode = false;
    S().IsTestWorld = false;
}

std::optional<std::string> CanonGameManager::GetRandomCrashableEffect() const {
    if (!crashableEffects || crashableEffects->effects.empty()) return std::nullopt;
    const int n = static_cast<int>(crashableEffects->effects.size());
    // The index has to stay below n, so this relies on the upper bound of the draw being
    // exclusive: three effects give 0, 1 or 2.
    return crashableEffects->effects[static_cast<size_t>(eng::Random::Range(0, n))];
}

UIProgress* CanonGameManager::progressUI() const { return progressUI_.Get(); }
UIUpgrades* CanonGameManager::UpgradesUI() const { return upgradesUI_.Get(); }
UiWinMessage* CanonGameManager::winMessage() const { return winMessage_.Get(); }
eng::Animator* CanonGameManager::HintsUI() const { return hintsUI_.Get(); }
eng::Transform* CanonGameManager::worldRoot() const { return worldRoot_.Get(); }
eng::Transform* CanonGameManager::SlingshotRoot() const { return slingshotRoot_.Get(); }
eng::SceneObject* CanonGameManager::worldInstance() const { return worldInstance_.Get(); }
eng::SceneObject* CanonGameManager::worldBackgroundInstance() const { return worldBackgroundInstance_.Get(); }
LaunchMachineLine* CanonGameManager::SlingshotInstance() const { return slingshotInstance_.Get(); }
eng::Transform* CanonGameManager::MaxSpotInstance() const { return maxSpotInstance_.Get(); }
eng::Camera* CanonGameManager::MainCamera() const {
    eng::Camera* own = mainCamera_.Get();
    return own ? own : eng::Camera::Main();
}

// ---- flight start ----

void CanonGameManager::StartGame() {
    StartGame(UserData::GetCurrentLevel(GameElementType::Creature), UserData::GetCurrentLevel(GameElementType::Vehicle),
              UserData::GetCurrentLevel(GameElementType::Wings), CurrentWorldIndex());
}

void CanonGameManager::StartGame(int zibbyLevel, int vehicleLevel, int wingsLevel, int worldIndex) {
    // Cleared before the new load begins, so the shell does not uncover the screen on the strength
    // of the previous flight's load.
    sceneReady_ = false;
    // A load still under way is stopped first; otherwise two sequences would fill the same world,
    // slingshot and body references.
    if (startTask_.id) StopTask(startTask_);
    startTask_ = StartTask(RunStartGame(zibbyLevel, vehicleLevel, wingsLevel, worldIndex));
}

bool CanonGameManager::IsStarting() const {
    eng::Engine* engine = eng::Engine::TryCurrent();
    // The handle keeps its id after the task has ended, so the id alone proves nothing and the
    // engine is asked whether the task still runs.
    return startTask_.id && engine && engine->IsTaskRunning(startTask_.id);
}

eng::Task CanonGameManager::RunStartGame(int zibbyLevel, int vehicleLevel, int wingsLevel, int worldIndex) {
    SetState(State::Loading);
    if (MusicManager* music = MusicManager::Instance()) music->FadeTo("CanonGame", 0, 0.5f, false);
    // Nothing follows the await, since Load itself moves the state on to BuyUpgraders.
    co_await Load(zibbyLevel, vehicleLevel, wingsLevel, worldIndex);
}

void CanonGameManager::OnPressPlay() {
    // Only the upgrade screen's play starts the aim: a press while the flight still loads would
    // be undone by the load's end, which shows the upgrade screen again.
    if (state_ != State::BuyUpgraders) return;
    SetState(State::Ready);
}

// ---- states ----

void CanonGameManager::SetState(State newState) {
    // The old state is kept because Ready acts differently after Return. State and timer are
    // stored before the entry actions run, since an action may call SetState again: HitGround ends
    // in WaitForReset, and storing the outer state afterwards would overwrite that.
    const State previous = state_;
    state_ = newState;
    time_ = 0;
    switch (newState) {
        case State::None:
            if (S().IsSimulationMode) eng::Time::SetTimeScale(1);
            StopVisuals();
            break;
        case State::BuyUpgraders:
            if (UIProgress* hud = progressUI()) hud->Owner()->SetActive(false);
            // The new-level flag is read for the screen first and cleared after, so one
            // achievement is announced on one showing.
            if (UIUpgrades* screen = UpgradesUI()) screen->Show(UserData::NewLevelAchieve());
            UserData::SetNewLevelAchieve(false);
            SetCamera("vcamUpgrades");
            break;
        case State::Ready:
            // Back from a short pull the scene is set up already: no second "FlyStart", and no
            // second close of the upgrade screen left pending for the next flight.
            if (previous != State::Return) SetSceneReady();
            SetCamera("vcamAim");
            HideFinger();
            // Reset here and not at the crash, because the flag set in HitGround must last until
            // WaitForReset picks the window type.
            isNewRecord = false;
            break;
        case State::Launch:
            // Simulated flights run at ten times normal speed until entering None sets the scale
            // back to 1.
            if (S().IsSimulationMode) eng::Time::SetTimeScale(10);
            HideFinger();
            break;
        case State::HitObstacle:
            // Counted on entry to the crash state, ahead of the "FlyEnd" event that reports this
            // counter as "attemp".
            UserData::SetCurrentTierGamesPlayed(UserData::CurrentTierGamesPlayed() + 1);
            if (AudioManager* audio = AudioManager::Instance()) audio->Play("CanonGameHitGround1", 0);
            break;
        case State::HitGround: {
            const Vector3 p = BodyPosition();
            // A record needs more than one unit of gain along z: with a stored z of 40, a crash at
            // 40.8 changes nothing and one at 41.5 is stored.
            if (p.z - CanonGameMaxCrashPos().z > 1) {
                SetCanonGameMaxCrashPos(p);
                isNewRecord = true;
            }
            // HitGround lasts only for the record check; Update never sees it, because this nested
            // call has already replaced it.
            SetState(State::WaitForReset);
            break;
        }
        case State::WinTerrain:
            UserData::SetCurrentTierGamesPlayed(UserData::CurrentTierGamesPlayed() + 1);
            break;
        default:
            break;
    }
}

void CanonGameManager::SetSceneReady() {
    // The bar and the label are put back to zero by hand, as UpdateMeter runs only in Launch and
    // HitObstacle and would leave the last flight's figures standing until then.
    if (ProgressBar* bar = progressBar.Get()) bar->SetImmediate(0);
    if (eng::Label* meters = MetersText.Get()) meters->SetText("0M");
    if (UIUpgrades* screen = UpgradesUI()) {
        screen->ResetUpgradeButtonsRVCount();
        screen->Hide();
    }
    RefreshBoosts();
    const Vector3 best = CanonGameMaxCrashPos();
    // A best position within one unit of the start marks no real flight, so no marker is created
    // or moved for it.
    if (Vector3::Distance(best, initPos) > 1) {
        if (!maxSpotInstance_ && !MaxSpotPrefab.empty())
            if (eng::SceneObject* marker = eng::Instantiate(MaxSpotPrefab, GetTransform())) maxSpotInstance_ = marker->GetTransform();
        // The marker is created once and moved on later flights. Its x is fixed at 0, so it stands
        // on the centre line however far sideways the body crashed.
        if (eng::Transform* marker = maxSpotInstance_.Get()) marker->SetPosition({0, best.y, best.z});
    }
    SendFlyStart();
}

void CanonGameManager::Update() {
    if (!UserData::OnBoardingDone()) ShowTutorial();
    // The timer advances before the switch, so a state entered below starts at 0 and gets its
    // first frame time on the next Update.
    time_ += eng::Time::DeltaTime();
    PlayerPivot* body = playerPivot.Get();
    UiWinMessage* window = winMessage();
    const bool windowOpen = window && window->IsActive();
    switch (state_) {
        case State::Ready:
            if (input && input->AimCurrentPosition()) SetState(State::Aim);
            break;
        case State::Aim:
            RefreshCharPosition();
            break;
        case State::Launch:
            UpdateMeter();
            // The finish line is tested in Launch only. Once a crash has moved the state to
            // HitObstacle, sliding over the line no longer wins.
            if (eng::Transform* fin = FinishLine.Get(); fin && BodyPosition().z > fin->Position().z)
                SetState(State::WinTerrain);
            break;
        case State::HitObstacle: {
            UpdateMeter();
            eng::RigidBody* rb = playerCharacterPivot.Get();
            // The limit is a squared speed: 0.16 means slower than 0.4 units per second. A missing
            // rigid body counts as still, so the flight can end without one.
            const bool still = !rb || rb->Velocity().SqrMagnitude() < 0.16f;
            // More than a second must pass even after a ground hit. After an obstacle hit the body
            // must also have come to rest: one still rolling at 2 units per second stays in
            // HitObstacle.
            if (time_ > 1 && (isHitGround || still))
                SetState(UserData::IsDebugFinishTerrain() ? State::WinTerrain : State::HitGround);
            break;
        }
        case State::Return:
            // Ready is entered from Return here, which is the case where SetState skips the scene
            // set-up.
            if (body && body->IsReady()) SetState(State::Ready);
            break;
        case State::WaitForReset:
            if (S().IsSimulationMode) {
                ResetGame();
            } else if (!windowOpen) {
                // The state does not change here, so the window's activity is what keeps this
                // block from running again each frame. The state is left when the window's finish
                // callback reaches HandleEndOfGame.
                if (UIProgress* hud = progressUI()) hud->SetVisible(false);
                ShowWinMessage(isNewRecord ? UiWinMessage::MessageType::NewRecord : UiWinMessage::MessageType::Default);
                UpdateOpenNewSlotsData(GetCurrentDistance());
                SendFlyEnd(isHitGround ? "Crash" : "Hit");
            }
            break;
        case State::WinTerrain:
            if (S().IsSimulationMode) {
                // A simulated flight that passes the finish line starts over as after a crash.
                if (time_ > 0.1f) ResetGame();
            } else if (time_ > 0.1f && !windowOpen) {
                if (UIProgress* hud = progressUI()) hud->SetVisible(false);
                eng::Transform* fin = FinishLine.Get();
                // Crossing is tested again because the debug finish also leads here from a crash
                // short of the line.
                const bool pastLine = fin && BodyPosition().z > fin->Position().z;
                const bool finishAll =
                    (UserData::IsDebugFinishTerrain() || pastLine) && !MergeData::IsAbleToCompleteTerrain();
                ShowWinMessage(finishAll ? UiWinMessage::MessageType::FinishAll : UiWinMessage::MessageType::StageClear);
                // Both events and the slot update come before TryUnlockNewWorld, which resets the
                // best position and the attempt count that "FlyEnd" reports.
                SendFlyEnd("FinishTerrain");
                AppManager::AnalyticsEvent("FinishTerrain", AnalyticsParams{{"terrain", currentWorld}});
                UpdateOpenNewSlotsData(GetCurrentDistance());
                TryUnlockNewWorld();
            }
            break;
        default:
            break;
    }
}

// ---- release, crash and end ----

void CanonGameManager::Launch() {
    // A simulated release pulls straight back (no finger gives it an aim point).
    const std::optional<Vector3> aim =
        S().IsSimulationMode ? std::optional<Vector3>(initPos - Vector3(0, 0, 3)) : input ? input->AimCurrentPosition() : std::nullopt;
    // A release without an aim point is ignored and leaves the state as it was.
    if (!aim) return;
    // Start minus aim points opposite to the drag: an aim 3 units behind the start gives a pull of
    // +3 along z. Height is then dropped, so neither strength nor direction depends on it.
    Vector3 pull = initPos - *aim;
    pull.y = 0;
    const float d2 = pull.SqrMagnitude();
    // The tiny-length test comes first, the second rejects pulls that are sideways or forward, and
    // the third applies the minimum of 2. A pull of (1.9, 0, 0.5) is about 1.96 long, so the body
    // goes back.
    if (!S().IsSimulationMode && (d2 < 0.01f || pull.z < 0.1f || std::sqrt(d2) < minLaunchDistance)) {
        SetState(State::Return);
        if (PlayerPivot* body = playerPivot.Get()) body->ResetPosition();
        return;
    }
    // The factor grows with the squared length, from 1 at 3 units or less to 2 at 6 units or more.
    // A squared length of 22.5 gives 1 + 13.5 / 27 = 1.5.
    const float factor = S().IsSimulationMode ? 4.0f : 1 + std::clamp((d2 - 9) / 27, 0.0f, 1.0f);
    const Vector3 direction = pull.Normalized();
    if (PlayerPivot* body = playerPivot.Get()) body->Launch(direction * factor);
    // The camera change fires half a second later, so it holds a Ref and checks it instead of
    // relying on this object still being there.
    eng::Ref<CanonGameManager> self = this;
    GameUtils::DelayedActionInvoke(this, [self] {
        if (CanonGameManager* game = self.Get()) game->SetCamera("vcamLaunch");
    }, 0.5f);
    if (UIProgress* hud = progressUI()) hud->SetVisible(true);
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("CanonGameLaunch", 0);
    SetState(State::Launch);
    if (IBoard* board = GameLinks::Board()) board->OnFlightLaunched();
}

void CanonGameManager::OnPlayerCollide(bool ground) {
    PlayerPivot* body = playerPivot.Get();
    // The first accepted report leaves Launch, so later contacts are ignored. A body that strikes
    // an obstacle and then drops to the ground keeps isHitGround false and is reported as "Hit".
    if (state_ != State::Launch || !body || body->CurState() != PlayerPivot::State::Crash) return;
    isHitGround = ground;
    SetState(State::HitObstacle);
}

void CanonGameManager::HandleEndOfGame() {
    // Outside debug mode the flight ends on the board. In debug mode the game is not hidden; it
    // goes to None and is opened again for another flight.
    if (!S().IsDebugParamsOn) {
        EndGame();
        return;
    }
    // The window closed without a prize: nothing stays pending for the next start.
    UserData::SetPendingGameCoins(GameCurrencyType(0));
    UserData::SetPendingGameDiamonds(GameCurrencyType(0));
    SetState(State::None);
    FlowManager::OpenCanonGame();
}

void CanonGameManager::EndGame() {
    UserData::SetPendingGameCoins(GameCurrencyType(0));
    UserData::SetPendingGameDiamonds(GameCurrencyType(0));
    // The creature is released while the game is still active, before Hide deactivates the object.
    if (PlayerPivot* body = playerPivot.Get()) body->ReleaseAssemble();
    Hide();
    // None also stops the visuals task and restores the time scale in simulation mode, so it is
    // set before the board opens.
    SetState(State::None);
    FlowManager::BackHome(true);
}

void CanonGameManager::ResetGame() {
    // The body is put back before the upgrade screen is shown. No load runs, so the same world and
    // levels serve the next simulated flight.
    if (PlayerPivot* body = playerPivot.Get()) body->Reset(initPos);
    SetState(State::BuyUpgraders);
}

// ---- queries ----

bool CanonGameManager::IsFlying() const {
    PlayerPivot* body = playerPivot.Get();
    return body && body->IsFlying();
}

bool CanonGameManager::IsFlightOver() const {
    PlayerPivot* body = playerPivot.Get();
    // WinTerrain counts as over even while the body is still in the air, since passing the line
    // does not crash it.
    return state_ == State::WinTerrain || (body && body->IsCrashing());
}

bool CanonGameManager::IsAvailableForLaunch() const {
    if (state_ != State::Ready && state_ != State::Aim) return false;
    // During onboarding a launch stays blocked until the tutorial has left its None step.
    return UserData::OnBoardingDone() || tutorialPlayState != TutorialPlayState::None;
}

bool CanonGameManager::IsPlaying() const {
    return state_ == State::BuyUpgraders || IsAvailableForLaunch() || IsFlying();
}

Vector3 CanonGameManager::BodyPosition() const {
    // Sources are tried in order: the wired rigid body, the pivot's own body, the pivot's
    // transform, and last the start position, which makes the flight read as not having moved.
    if (eng::RigidBody* rb = playerCharacterPivot.Get()) return rb->Position();
    if (PlayerPivot* body = playerPivot.Get()) return body->Body() ? body->Body()->Position() : body->GetTransform()->Position();
    return initPos;
}

void CanonGameManager::SetCamera(const char* name) {
    if (VirtualCamsController* cams = camsController.Get()) cams->SetActiveCamTransition(name);
}

void CanonGameManager::StopVisuals() {
    if (CoCamFarPlaneRoutine.id) StopTask(CoCamFarPlaneRoutine);
    // The handle is emptied so that its id tests as unset and a second call stops nothing.
    CoCamFarPlaneRoutine = {};
}

// ---- analytics ----

namespace {

// Both flight events take their levels from here, so start and end carry the same keys and can be
// compared.
void AddLevels(AnalyticsParams& p) {
    p.Set("zibby_level", UserData::GetCurrentLevel(GameElementType::Creature));
    p.Set("wings_level", UserData::GetCurrentLevel(GameElementType::Wings));
    p.Set("vehicle_level", UserData::GetCurrentLevel(GameElementType::Vehicle));
    p.Set("power_level", UserData::GetCurrentLevel(UpgradeType::Slingshot));
    p.Set("income_level", UserData::GetCurrentLevel(UpgradeType::Income));
    p.Set("spawn_level", UserData::GetCurrentLevel(UpgradeType::SpawnLevel));
}

}  // namespace

void CanonGameManager::SendFlyStart() {
    AnalyticsParams p;
    AddLevels(p);
    p.Set("terrain", currentWorld);
    p.Set("total_merges", UserData::CountMerges());
    IBoard* board = GameLinks::Board();
    // Without a board the count is reported as 0, so the key is present in either case.
    p.Set("merges_since_last", board ? board->MergesSinceFlight() : 0);
    AppManager::AnalyticsEvent("FlyStart", p);
}

void CanonGameManager::SendFlyEnd(const char* outcome) {
    const int distance = GetCurrentDistance();
    // The prize is worked out from distance and world, so the event does not depend on the window
    // having stored a pending amount.
    const auto [coins, gems] = CalcPrize(distance, currentWorld);
    AnalyticsParams p;
    p.Set("terrain", currentWorld);
    p.Set("attemp", UserData::CurrentTierGamesPlayed());
    p.Set("outcome", std::string(outcome));
    p.Set("distance", distance);
    // After a crash HitGround has already stored a new record, so this figure includes the flight
    // being reported.
    p.Set("personal_best", GetDistanceRelativeToStartPos(CanonGameMaxCrashPos().z));
    // Fractions are cut for the report only: 12.9 coins are sent as 12.
    p.Set("coins_earned", static_cast<int>(std::floor(coins.Val())));
    p.Set("gems_earned", static_cast<int>(std::floor(gems.Val())));
    AddLevels(p);
    PlayerPivot* body = playerPivot.Get();
    p.Set("flight_stage", body ? body->GetCrashState() : std::string("None"));
    AppManager::AnalyticsEvent("FlyEnd", p);
}

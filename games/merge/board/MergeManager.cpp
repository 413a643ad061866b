// MergeManager: creation and wiring, showing and hiding, the state machine, the gates, the
// counters and refresh, the exits and the finger-down entry.
#include "games/common/GameLinks.h"
#include "games/merge/board/MergeManager.h"

#include <cstdio>
#include <string>

#include <fmt/format.h>

#include "games/merge/board/CurrentCreatureUI.h"
#include "games/merge/elements/MergableElement.h"
#include "games/merge/elements/MergeElementFactory.h"
#include "games/merge/board/MergeSlot.h"
#include "games/merge/board/MergeUIManager.h"
#include "games/merge/album/UISeriesProgressBar.h"
#include "games/merge/board/UITutorial.h"
#include "platform/anim/Animator.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/random/Random.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/scene/Transform.h"
#include "platform/input/Finger.h"
#include "platform/input/Touch.h"
#include "platform/physics/spatial/Collider.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/physics/spatial/Physics.h"
#include "platform/render/camera/Camera.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/audio/MusicManager.h"
#include "shell/audio/VibrationManager.h"
#include "shell/debug/DebugMenuScreen.h"
#include "shell/navigation/CommonUIManager.h"
#include "shell/navigation/FlowManager.h"
#include "shell/navigation/Screens.h"
#include "shell/startup/AppManager.h"
#include "shell/ui/CreditTextView.h"
#include "shell/ui/ExtensionMethods.h"
#include "shell/ui/FingerPanel.h"
#include "shell/ui/HideElementsController.h"
#include "shell/ui/SettingsPopup.h"
#include "platform/engine/core/RunState.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
using TutorialState = UserData::TutorialState;

namespace {

// Gives an empty reference when either the child or its component is missing. A scene without that
// object still wires up, which is why the methods below test each reference with Get() before use.
template <class T> eng::Ref<T> ChildComponent(eng::SceneObject* root, const char* name) {
    eng::SceneObject* object = GameUtils::DeepChild(root, name);
    return eng::Ref<T>(object ? object->GetComponent<T>() : nullptr);
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace
// The instance pointer and the merge counter live in the run state instead of plain globals, so
// all static access to them goes through this accessor.
MergeManager::Statics& MergeManager::S() { return eng::RunState<Statics>(); }


// The switch has no default, so a state added to the enum without a case here falls through to "?"
// in the log.
const char* MergeManager::StateName(State state) {
    switch (state) {
        case State::OFF: return "OFF";
        case State::LOADING: return "LOADING";
        case State::LOADING_BOXES: return "LOADING_BOXES";
        case State::AFTER_WHEEL: return "AFTER_WHEEL";
        case State::IDLE: return "IDLE";
        case State::IDLE_NODGE: return "IDLE_NODGE";
        case State::PRESS: return "PRESS";
        case State::DRAG: return "DRAG";
        case State::AboutToDelete: return "AboutToDelete";
        case State::LOAD_SCENE: return "LOAD_SCENE";
        case State::LEVEL_UP: return "LEVEL_UP";
        case State::FEVER_MODE: return "FEVER_MODE";
    }
    return "?";
}

MergeManager* MergeManager::Instance() { return S().instance_.Get(); }

void MergeManager::OpenMerge() { Screens::Open(kSceneName); }

// The board is activated and starts loading before the splash goes. Show returns while the state
// is still LOADING, so being shown is not the same as being ready; IsScreenReady reports that
// later.
void MergeManager::ShowScreen(const ScreenRequest&) {
    Show();
    if (AppManager* app = AppManager::Instance()) app->SplashOut();
}

eng::Camera* MergeManager::MergeMainCamera() const { return mainCam_.Get(); }
eng::Camera* MergeManager::UiMergeCam() const { return uiMergeCam_.Get(); }
eng::Camera* MergeManager::DragCam() const { return dragCam_.Get(); }
CurrentCreatureUI* MergeManager::creatureUI() const { return creatureUI_.Get(); }
UITutorial* MergeManager::uiTutorial() const { return uiTutorial_.Get(); }
eng::RectTransform* MergeManager::backgroundInstance() const { return backgroundInstance_.Get(); }

// ---- lifecycle ----

void MergeManager::Init() {
    // OnCreate calls this, and it is public too. A second run would collect and initialise the
    // slots again and repeat the registrations below.
    if (initialized_) return;
    S().instance_ = this;
    eng::SceneObject* root = Owner();
    arena_ = GameUtils::DeepChild(root, "MergeArena");
    slots_.clear();
    if (eng::SceneObject* arena = arena_.Get())
        for (MergeSlot* slot : arena->GetComponentsInChildren<MergeSlot>(true)) {
            // Each slot is initialised before it joins the list, so code walking slots_ finds them
            // set up.
            slot->Init();
            slots_.emplace_back(slot);
        }
    mainCam_ = ChildComponent<eng::Camera>(root, "MergeMainCamera");
    uiMergeCam_ = ChildComponent<eng::Camera>(root, "UiMergeCam");
    dragCam_ = ChildComponent<eng::Camera>(root, "MergeCreatureCam");
    uiFrontCam_ = ChildComponent<eng::Camera>(root, "UIFrontCam");
    coinsView_ = GameUtils::DeepChild(root, "CoinsPanel");
    gemsView_ = GameUtils::DeepChild(root, "GemsPanel");
    // Both this button and the rewarded-coins button have a child called "Price". Each label is
    // therefore searched below its own button, as a search from the root could return the other
    // one's.
    if (eng::SceneObject* spawn = GameUtils::DeepChild(root, "SpawnButton")) {
        spawnElementButton_ = spawn->GetComponent<eng::Button>();
        spawnElementPrice_ = ChildComponent<eng::Label>(spawn, "Price");
    }
    if (eng::SceneObject* rv = GameUtils::DeepChild(root, "RvCoinsButton")) {
        earnRvCoinsButton_ = rv;
        earnRvCoinsButtonText_ = ChildComponent<eng::Label>(rv, "Price");
    }
    if (eng::SceneObject* bin = GameUtils::DeepChild(root, "DeleteCreatureButton")) {
        deleteCreatureButton_ = bin->GetComponent<eng::Animator>();
        deleteCreatureCoinsEarned_ = ChildComponent<eng::Label>(bin, "CoinsText");
    }
    uiMerge_ = ChildComponent<eng::Canvas>(root, "UIMerge");
    uiTutorial_ = ChildComponent<UITutorial>(root, "FTUE");
    albumButtonNewCreatureIndicator_ = ChildComponent<eng::Animator>(root, "AlbumButtonAnimator");
    header_ = ChildComponent<eng::Animator>(root, "Header");
    playButton_ = ChildComponent<eng::Button>(root, "FlyButton");
    creatureUI_ = GetComponentInChildren<CurrentCreatureUI>(true);
    mergeStatus_ = GetComponent<eng::Animator>();

    // Rewards other screens left for the board are dropped when the board scene is created.
    UserData::ResetPendingCreatures();
    UserData::SetPendingBoxes(0);

    // The hooks ask for the board when they are called instead of capturing this one, so they do
    // nothing once no board exists.
    DebugMenuScreen::Board().openSlot = [] {
        if (MergeManager* board = Instance()) board->OpenSlot(-1);
    };
    DebugMenuScreen::Board().unlockAllSlots = [] {
        if (MergeManager* board = Instance()) board->UnlockAllSlots();
    };
    InitEconomyHooks();
    Screens::Register(kSceneName, this);
    GameLinks::Get().board = eng::Ref<IBoard>(this);
    // Set last, after the slots, the screen registration and the game link are in place; from here
    // on further Init calls return at once.
    initialized_ = true;
}

void MergeManager::OnCreate() {
    ResizerBase::OnCreate();
    Init();
}

void MergeManager::OnEnable() {
    ResizerBase::OnEnable();
    // Dropping old subscriptions first keeps a repeated enable from registering a listener twice,
    // which would handle one touch or coin change two times. The lambdas hold a bare this, so they
    // must not outlive the enabled board.
    subscriptions_.clear();
    subscriptions_.push_back(eng::Touch::OnFingerDown().Subscribe([this](const eng::Finger& f) { OnFingerDown(f); }));
    subscriptions_.push_back(eng::Touch::OnFingerUp().Subscribe([this](const eng::Finger& f) { StopDrag(f); }));
    subscriptions_.push_back(eng::Touch::OnFingerUpdate().Subscribe([this](const eng::Finger& f) { UpdateDrag(f); }));
    subscriptions_.push_back(UserData::ActionUpdateCoins().Subscribe(
        [this](const GameCurrencyType& amount, bool anim) { UpdateCoinsText(amount, anim); }));
    subscriptions_.push_back(UserData::ActionUpdateDiamonds().Subscribe(
        [this](const GameCurrencyType& amount, bool anim) { UpdateGemsText(amount, anim); }));
    subscriptions_.push_back(MergeElementFactory::OnCountDownUpdate().Subscribe([this] { TryShowPromoteRv(); }));
}

void MergeManager::OnDisable() { subscriptions_.clear(); }

void MergeManager::Start() {
    if (!FlowManager::Instance()) FlowManager::LaunchFlow();
}

void MergeManager::Show() {
    Owner()->SetActive(true);
    // Entering LOADING clears ready_, so the board counts as not ready while the rest of this
    // method fills it. LoadingStep completes the loading on later frames.
    SetState(State::LOADING);
    UpdateCoinsText(UserData::Coins(), false);
    UpdateGemsText(UserData::Diamonds(), false);
    UpdateScreenByLevel();
    UpdateScreenByTier();

    MergeData* data = MergeData::Instance();
    bool changed = false;
    if (data) {
        const int creature = data->GetSpawnLevel(GameElementType::Creature);
        const int vehicle = data->GetSpawnLevel(GameElementType::Vehicle);
        const int wings = data->GetSpawnLevel(GameElementType::Wings);
        // Lifts the player's level of each kind to at least its spawn level and leaves higher ones
        // alone: with spawn level 5, a player at 3 goes to 5 and one at 7 stays at 7.
        for (auto [kind, level] : {std::pair{GameElementType::Creature, creature},
                                   std::pair{GameElementType::Vehicle, vehicle}, std::pair{GameElementType::Wings, wings}})
            if (UserData::GetCurrentLevel(kind) < level) UserData::SetCurrentLevel(kind, level);
        // Raises elements in the slot records that lie below the spawn levels and tells whether it
        // changed something. It is skipped when a reset is already requested, as the slots are
        // emptied and reloaded in that case anyway.
        if (!IsRequiredResetOnShowScene) changed = data->AssureMinLevelInSlots(creature, vehicle, wings);
    }
    // The slots are emptied without saving, so LoadSlots below reads the updated records instead
    // of keeping old elements. The request flag is cleared here, so one request causes one reset.
    if (changed || IsRequiredResetOnShowScene) {
        ResetSlots();
        UpdateScreenByTier();
        IsRequiredResetOnShowScene = false;
    }
    // Has to follow the reset, which would otherwise empty the slots just loaded.
    LoadSlots();
    UpdateSpawnPrice();

    // A negative value skips the check. Otherwise a slot is offered when the tier number found for
    // the stored value is at least the current tier; TryOpenSlot still applies its own conditions.
    const int lastTerrain = UserData::LastTerrainOpenSlots();
    if (data && lastTerrain >= 0 && data->GetTierNum(lastTerrain) >= UserData::CurrentTier()) TryOpenSlot();

    // The order of the enum values matters: a tutorial state up to and including NONE counts as
    // fresh. The event goes out on each Show until the tutorial has moved past NONE.
    const bool fresh = static_cast<int>(UserData::tutorialState()) <= static_cast<int>(TutorialState::NONE);
    if (UITutorial* tutorial = uiTutorial_.Get()) tutorial->SetIsActive(fresh);
    if (fresh) AppManager::AnalyticsEvent("OnboardingStart");

    // Runs after the levels were raised above, so the display is assembled from the corrected
    // values.
    RefreshCurrentCreature();
    RefreshNewCreatureIndicator();
    if (MusicManager* music = MusicManager::Instance()) music->FadeTo("MainMerge", 0, 0.5f, false);
}

// A board hidden before loading finished returns here with its slots and drag untouched. Otherwise
// the drag is forgotten last, because ReturnElementsToPool still reads the dragged and queued
// elements for its log text.
void MergeManager::Hide() {
    Owner()->SetActive(false);
    if (!ready_) return;
    ReturnElementsToPool();
    FreeLuckWheelPressable(true);
    FreeFeverModePressable(true);
    drag_.Forget();
}

// Empties the unlocked slots on the way out. Unfinished appear and hatch motions are settled
// first, then each tenant is detached from its slot and handed to the factory.
void MergeManager::ReturnElementsToPool() {
    MergableElement* dragged = drag_.draggedElement();
    MergableElement* queued = drag_.elementHatchInQueue();
    for (MergeSlot* slot : Slots()) {
        if (slot->lockedState() != LockedState::Unlocked) continue;
        // IDLE slots have nothing to return. Slots in Occupied_Still are passed over too; Hide
        // releases the still buttons separately after this loop.
        if (slot->GetState() == MergeSlot::State::IDLE || slot->GetState() == MergeSlot::State::Occupied_Still) continue;
        // An element bought just before leaving is saved only when its appear ends: finish it
        // now, so the record holds it and the next Show loads it.
        if (slot->GetState() == MergeSlot::State::Appear) slot->OnAfterAppearElement();
        // A hatch in progress holds the egg (still the record) and the creature made for it.
        if (slot->GetState() == MergeSlot::State::Hatch)
            if (MergableElement* hatched = slot->hatchedElement())
                MergeElementFactory::DestroyMergableElement(hatched->pge(), false);
        // Read after the appear and hatch handling above, which may change what the slot holds. A
        // slot without a tenant is logged with its state and skipped, so the remaining slots are
        // still emptied.
        MergableElement* tenant = slot->tenant();
        if (!tenant) {
            AppManager::CrashlyticsLog(fmt::format(
                "tennant is null exception. slotName={0}, slotState={1} dragged={2}, abouttohatch={3}", slot->slotID(),
                static_cast<int>(slot->GetState()), dragged ? dragged->Owner()->Name() : "",
                queued ? queued->Owner()->Name() : ""));
            continue;
        }
        // Parts hidden on the element are shown again before it goes back, so it does not return
        // to the pool partly invisible.
        if (auto* hider = tenant->Owner()->GetComponent<HideElementsController>()) hider->ShowHiddenElements();
        // The slot lets go of the element before the factory takes it, so it does not keep
        // pointing at something already handed back.
        slot->RemoveCurrentElement(false);
        MergeElementFactory::DestroyMergableElement(tenant->pge(), false);
    }
}

// ---- states ----

void MergeManager::SetState(State state) {
    // The state is stored before the entry actions run, because an entry action may call SetState
    // itself. The timer restarts even when the same state is entered again.
    state_ = state;
    timer_ = 0;
    eng::Log::Info(fmt::format("Merge Manager: {0}", StateName(state)));

    MergableElement* dragged = drag_.draggedElement();
    MergableElement* deleted = drag_.deletedElem();
    if (dragged || deleted) {
        // The dragged element is on the "Drag" layer in DRAG and AboutToDelete, or while a deleted
        // element still reports being dragged. In other states it goes back to layer 0, which is
        // also the fallback when the layer name is unknown.
        const bool onDrag = (deleted && deleted->IsDragged()) ||
                            (dragged && (state == State::DRAG || state == State::AboutToDelete));
        const int layer = onDrag ? eng::LayerMask::NameToLayer("Drag") : 0;
        if (dragged) ExtensionMethods::SetLayer(dragged->Owner(), layer < 0 ? 0 : layer, true);
    }

    EnterState(state);

    // Runs on each state change, so leaving DRAG switches off the glows that entering it lit.
    // Slots that are not ready are left alone.
    for (MergeSlot* slot : Slots()) {
        if (!slot->IsReady()) continue;
        if (eng::SceneObject* glow = slot->StageGlow())
            glow->SetActive(state == State::DRAG && IsSlotPossibleForMerge(slot));
    }
}

void MergeManager::EnterState(State state) {
    switch (state) {
        case State::LOADING:
            // From here IsScreenReady answers false until LoadingStep sets the flag again.
            ready_ = false;
            // Cleared before SetSceneButtons, which uses the flag to decide whether the
            // rewarded-coins button shows.
            isShowRvCoinsButton_ = false;
            LoadLuckyWheelSettings();
            SetSceneButtons();
            break;
        case State::LOADING_BOXES:
            // LoadPendingBoxes lowers the waiting count by the boxes it places.
            LoadPendingBoxes(UserData::PendingBoxes(), [this] {
                SetState(State::IDLE);
            });
            break;
        case State::AFTER_WHEEL: FlyPendingCreatures(); break;
        case State::IDLE:
            StopEyeFollow();
            // During onboarding the finger belongs to the tutorial, and CancelHint would hide it
            // each time the board returns to IDLE.
            if (UserData::OnBoardingDone()) CancelHint();
            break;
        case State::PRESS: VibrationManager::PlayVibration(VibrationType::Medium); break;
        case State::LOAD_SCENE:
            if (FingerPanel* finger = FingerPanel::Instance()) finger->Hide();
            CancelHint();
            // Takes away the camera the finger panel was given, so it does not go on using one
            // from the board being left.
            if (FingerPanel* finger = FingerPanel::Instance()) finger->SetConvertCam(nullptr);
            break;
        default: break;
    }
}

// LOADING, IDLE and LEVEL_UP have work for each frame. The other states are moved on by touches,
// callbacks or direct calls.
void MergeManager::Update() {
    timer_ += eng::Time::DeltaTime();
    switch (state_) {
        case State::LOADING: LoadingStep(); break;
        case State::IDLE: IdleStep(); break;
        case State::LEVEL_UP: LevelUpStep(); break;
        default: break;
    }
    if (eng::Camera* cam = dragCam_.Get()) {
        // The drag camera runs while something is dragged or flying in: a still button, waiting
        // boxes or waiting creatures. Comparing with the present setting first avoids switching
        // the object on each frame.
        const bool active = IsStillButtonFlying() || state_ == State::DRAG || state_ == State::AboutToDelete ||
                            state_ == State::LOADING_BOXES || state_ == State::AFTER_WHEEL;
        if (cam->Owner()->ActiveSelf() != active) cam->Owner()->SetActive(active);
    }
}

void MergeManager::LoadingStep() {
    // A timer of exactly 0.1 still waits. One unready slot ends the step, and the whole check
    // repeats on the next frame.
    if (timer_ <= kMinLoadingTime) return;
    for (MergeSlot* slot : Slots())
        if (!slot->IsReady()) return;
    // The screen opening uncovers the transition once IsScreenReady answers true.
    ready_ = true;
    // Before onboarding is done the box step is left out, so waiting boxes stay waiting while the
    // tutorial runs.
    SetState(UserData::OnBoardingDone() ? State::LOADING_BOXES : State::IDLE);
}

void MergeManager::IdleStep() {
    if (UserData::OnBoardingDone()) {
        ShowHint();
        TryShowLuckyWheel();
    } else {
        MakeTutorial();
    }
    // A hint or the tutorial may have left IDLE.
    if (state_ == State::IDLE) UpdateHatchQueue();
}

void MergeManager::LevelUpStep() {
    // The flag is a pending request to switch the board UI off. It waits until each slot is IDLE
    // or Occupied, so the UI does not go away in the middle of a slot's motion, and is then
    // cleared so the switch happens once.
    if (!turnSceneUIOff_) return;
    for (MergeSlot* slot : Slots())
        if (slot->GetState() != MergeSlot::State::IDLE && slot->GetState() != MergeSlot::State::Occupied) return;
    SetMergeUI(false);
    turnSceneUIOff_ = false;
}

// ---- gates ----

int MergeManager::CountOccupiedSlots() const {
    // Counts slots in Occupied only. An element still appearing or hatching is not included until
    // its slot reaches that state.
    int n = 0;
    for (MergeSlot* slot : Slots())
        if (slot->GetState() == MergeSlot::State::Occupied) ++n;
    return n;
}

bool MergeManager::IsGameReady() const {
    // Logs its inputs on each call, even when the answer is no. A missing creature display counts
    // as not idle, which matters in the tutorial's play step but not after onboarding.
    CurrentCreatureUI* ui = creatureUI_.Get();
    const bool onboarded = UserData::OnBoardingDone();
    const bool idle = ui && ui->IsIdle();
    eng::Log::Info(fmt::format(">>>>>>> state = {0}. Onboarding={1}. creatureuiidle={2}", StateName(state_),
                               BoolText(onboarded), BoolText(idle)));
    if (state_ != State::IDLE) return false;
    return onboarded || (UserData::tutorialState() == TutorialState::TUTORIAL_PLAYGAME && idle);
}

bool MergeManager::IsOkToSpawn() const {
    // The two tutorial buying steps go by the number of Occupied slots and ignore the board state.
    // In TUTORIAL_BUY, two occupied slots allow a purchase and three refuse it; TUTORIAL_BUY2
    // moves that limit up by one.
    switch (UserData::tutorialState()) {
        case TutorialState::TUTORIAL_BUY: return CountOccupiedSlots() < 3;
        case TutorialState::TUTORIAL_BUY2: return CountOccupiedSlots() < 4;
        default:
            return UserData::OnBoardingDone() && (state_ == State::IDLE || state_ == State::PRESS ||
                                                  state_ == State::DRAG || state_ == State::AboutToDelete);
    }
}

bool MergeManager::CanTouchSlots() const { return state_ == State::IDLE || state_ == State::FEVER_MODE; }

bool MergeManager::IsOkToOpenAlbum() const { return state_ == State::IDLE && UserData::OnBoardingDone(); }

// ---- counters and refresh ----

void MergeManager::UpdateCoinsText(const GameCurrencyType& amount, bool showAnim) {
    // Set takes the opposite flag, so showAnim is negated: the false passed by Show puts the
    // number up at once. Without the panel or its text the call does nothing.
    if (eng::SceneObject* view = coinsView_.Get())
        if (auto* text = view->GetComponentInChildren<CreditTextView>(true))
            text->Set(amount, !showAnim, CreditTextView::DEFAULT_DURATION, false);
}

void MergeManager::UpdateGemsText(const GameCurrencyType& amount, bool showAnim) {
    if (eng::SceneObject* view = gemsView_.Get())
        if (auto* text = view->GetComponentInChildren<CreditTextView>(true))
            text->Set(amount, !showAnim, CreditTextView::DEFAULT_DURATION, false);
}

void MergeManager::UpdateScreenByLevel() {
    UpdateRVCoins();
    if (UISeriesProgressBar* bar = MergeUIManager::UISeriesProgressBar()) bar->RefreshByTier(UserData::CurrentTier(), false);
}

void MergeManager::UpdateScreenByTier() {
    if (MergeData* data = MergeData::Instance()) UpdateBackground(data->GetPresentableLevel(UserData::CurrentTier()));
}

void MergeManager::UpdateBackground(int tier) {
    MergeData* data = MergeData::Instance();
    if (!data) return;
    const int series = data->GetOriginalSeriesIndex(tier);
    char number[16];
    // The series index starts at 0 while the background names count from 1: index 0 gives "01" and
    // index 11 gives "12". The buffer has room for the digits, sign and terminator of a 32-bit
    // int.
    std::snprintf(number, sizeof number, "%02d", series + 1);
    if (eng::RectTransform* current = backgroundInstance_.Get()) {
        // A match anywhere in the object's name means the right background is already up, so it is
        // neither destroyed nor loaded again.
        if (current->Owner()->Name().find(number) != std::string::npos) return;
        eng::Destroy(current->Owner());
    }
    // Emptied before the new background is fetched. If the series has none, the board is left with
    // an empty reference and not with one to the object just destroyed.
    backgroundInstance_.Reset();
    eng::SceneObject* background = data->GetBackground(series);
    if (!background) return;
    if (eng::SceneObject* canvas = GameUtils::DeepChild(Owner(), "BGCanvas"))
        background->GetTransform()->SetParent(canvas->GetTransform(), false);
    backgroundInstance_ = background->GetComponent<eng::RectTransform>();
}

// The amount depends on the creature spawn level and the current tier, so the label goes stale
// when either changes until this is called again.
void MergeManager::UpdateRVCoins() {
    MergeData* data = MergeData::Instance();
    eng::Label* label = earnRvCoinsButtonText_.Get();
    if (!data || !label) return;
    label->SetText(data->CalcRvCoins(data->GetSpawnLevel(GameElementType::Creature), UserData::CurrentTier()).ToString());
}

void MergeManager::UpdateSpawnPrice() {
    MergeData* data = MergeData::Instance();
    eng::Label* label = spawnElementPrice_.Get();
    if (!data || !label) return;
    label->SetText(data->GetSpawnPrice().ToString());
}

void MergeManager::RefreshCurrentCreature() {
    // The levels shown are the player's current ones, not the spawn levels. The tutorial test
    // relies on enum order: states below TUTORIAL_PLAYGAME clear and hide the display.
    CurrentCreatureUI* ui = MergeUIManager::CurrentCreatureUI();
    if (!ui) return;
    if (static_cast<int>(UserData::tutorialState()) < static_cast<int>(TutorialState::TUTORIAL_PLAYGAME)) {
        ui->ResetAssemble();
        ui->Hide();
        return;
    }
    // Appear is called just for a hidden display, so refreshing a visible one changes its parts
    // without replaying the animation.
    if (!ui->Owner()->ActiveSelf()) ui->Appear();
    ui->SetAssemble(UserData::GetCurrentLevel(GameElementType::Creature), UserData::GetCurrentLevel(GameElementType::Vehicle),
                    UserData::GetCurrentLevel(GameElementType::Wings));
}

void MergeManager::RefreshNewCreatureIndicator() {
    if (eng::Animator* cta = albumButtonNewCreatureIndicator_.Get()) cta->SetBool("CTA", UserData::NewCreature());
}

void MergeManager::SetMergeUI(bool isActive) {
    // Switching the UI on cancels a switch-off that LevelUpStep is still waiting to make;
    // otherwise the UI would vanish again once the slots settle.
    if (isActive && turnSceneUIOff_) turnSceneUIOff_ = false;
    if (eng::Animator* status = mergeStatus_.Get()) status->SetBool("IsActive", isActive);
}

void MergeManager::UpdateSlotsStructure(int tier) {
    MergeData* data = MergeData::Instance();
    // The shared pointer keeps the template alive for the whole loop. When the tier has no
    // structure, the slots keep the one they have.
    std::shared_ptr<eng::Template> structure = data ? data->GetSlotStructure(tier) : nullptr;
    if (!structure) return;
    for (MergeSlot* slot : Slots()) slot->LoadStructure(*structure);
    // The display's slot sits outside the arena and so is not in Slots(); it needs its own call.
    // The panel name must match the scene object letter for letter.
    if (eng::SceneObject* panel = GameUtils::DeepChild(Owner(), "CurrentCreatuePanel"))
        if (auto* slot = panel->GetComponentInChildren<MergeSlot>(true)) slot->LoadStructure(*structure);
}

// ---- exits ----

void MergeManager::LeaveForScene() {
    // Leaving IDLE comes first and closes the gates, so a second press on an exit button is
    // refused while the next scene opens. It also makes OnFingerDown ignore new touches.
    SetState(State::LOAD_SCENE);
    if (MergeData* data = MergeData::Instance())
        MergeElementFactory::FreeUnusedElemets(data->GetSpawnLevel(GameElementType::Creature));
    VibrationManager::PlayVibration(VibrationType::Light);
}

void MergeManager::OpenCreaturesAlbum() {
    // The gate has to be asked before LeaveForScene, which changes the state and would make the
    // answer false.
    if (!IsOkToOpenAlbum()) return;
    LeaveForScene();
    FlowManager::OpenCreaturesAlbum();
}

void MergeManager::OpenPetJumpGame(bool isBonus) {
    // The gate also lets this through in the tutorial's TUTORIAL_PLAYGAME step, unlike the album,
    // which needs onboarding done.
    if (!IsGameReady()) return;
    LeaveForScene();
    FlowManager::OpenPetJumpGame(isBonus);
}

void MergeManager::OpenCanonaGame() {
    if (!IsGameReady()) return;
    LeaveForScene();
    FlowManager::OpenCanonGame();
}

void MergeManager::OpenSettings() {
    // Opening the settings does not change the board's state and has no gate, so it works during
    // loading or a drag as well.
    if (SettingsPopup* popup = CommonUIManager::SettingsPopup()) popup->Show();
    VibrationManager::PlayVibration(VibrationType::Light);
}

void MergeManager::OpenInfo() {
    if (UITutorial* tutorial = uiTutorial_.Get()) tutorial->ForceOpen();
}

// ---- touch ----

void MergeManager::OnFingerDown(const eng::Finger& finger) {
    if (state_ != State::IDLE && state_ != State::FEVER_MODE) return;
    // Comes before the camera and hit tests, so a touch that misses the slots still restarts the
    // hint timer.
    CancelHint();
    eng::Camera* cam = mainCam_.Get();
    if (!cam) return;
    const auto hits = eng::Physics::RaycastAll(cam->ScreenPointToRay(finger.ScreenPosition()));
    // Hits are taken in the order the raycast returns them. Colliders without a slot and slots
    // that fit no case below are passed over, and the first match ends the search, so one touch
    // causes one action.
    for (const eng::RaycastHit& hit : hits) {
        eng::Collider* collider = hit.collider.Get();
        MergeSlot* slot = collider ? collider->Owner()->GetComponent<MergeSlot>() : nullptr;
        if (!slot) continue;
        if (state_ == State::FEVER_MODE && slot->GetState() == MergeSlot::State::Occupied) {
            const int a = eng::Random::Range(1, 10);
            const int b = eng::Random::Range(500, 2000);
            const eng::Vector3 at = slot->CreaturePos() ? cam->WorldToScreenPoint(slot->CreaturePos()->Position())
                                                        : cam->WorldToScreenPoint(slot->GetTransform()->Position());
            // The payout is the product of both random numbers and 1000: 3 and 700 give 2,100,000
            // coins. They start at the creature's position on screen, or at the slot's own when it
            // has no creature point.
            AddFeverCoins(GameCurrencyType(static_cast<double>(a) * b * 1000.0), at);
            return;
        }
        // Comes after the fever payout and does not look at the state, so an offered slot can be
        // pressed in FEVER_MODE too.
        if (slot->lockedState() == LockedState::LockedRV) {
            OnPressLockedSlot(slot);
            return;
        }
        if (slot->GetState() == MergeSlot::State::Occupied) {
            // Reached in IDLE only, as an Occupied slot in fever has returned above. The drag part
            // learns the finger and element before the state changes, because SetState reads the
            // dragged element to choose its layer.
            drag_.Press(finger.Index(), slot->tenant());
            SetState(State::PRESS);
            return;
        }
    }
}


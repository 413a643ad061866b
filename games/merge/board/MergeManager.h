#pragma once
// The board screen, singleton of the scene "QS_Merge" (its root object): the 14 slots under
// "MergeArena", the board cameras, buttons and counters, and the board's state machine.
//   creation: joins the re-fit registry, then Init (wiring, once; drops the rewards other
//             screens left for the board)
//   enable:   re-fit, then the touch (finger down, drag, up), coin, gem and countdown listeners
//   disable:  the same listeners removed (Hide disables the object first)
//   start:    without a flow manager (the scene opened on its own) the launch flow runs
//   Show:     LOADING until 0.1 s passed and every slot is ready; then LOADING_BOXES (after
//             onboarding) or IDLE. Hide returns the elements to the pool; the records stay.
// The state is OFF until the first Show; a hidden board keeps its last state. Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "games/common/IBoard.h"
#include "games/merge/board/MergeBoardBonuses.h"
#include "games/merge/board/MergeBoardDrag.h"
#include "games/merge/board/MergeBoardHints.h"
#include "games/merge/board/MergeBoardTutorial.h"
#include "games/merge/board/MergeSpawnPicker.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector3.h"
#include "progress/player/GameCurrencyType.h"
#include "progress/content/GameElementType.h"
#include "shell/fitting/ResizerBase.h"
#include "shell/navigation/IScreen.h"

namespace eng {
class Animator;
class Button;
class Camera;
class Canvas;
class Finger;
class Label;
class RectTransform;
class SceneObject;
class Template;
}  // namespace eng
class CurrentCreatureUI;
class MergableElement;
class MergeSlot;
class MoneyBoxElement;
class UITutorial;
class ILuckyWheelBonus;
class PressableStill;

class MergeManager : public ResizerBase, public IScreen, public IBoard {
public:
    static constexpr const char* kSceneName = "QS_Merge";
    static constexpr int SLOTS_COUNT = 14;
    static constexpr const char* kLockedSlotsIndexesKey = "LockedSlotsIndexes";
    static constexpr const char* kLockedSlotsIndexesDefault = "7,8,9,10,11,12,13";
    /// Seconds the board stays in LOADING at least.
    static constexpr float kMinLoadingTime = 0.1f;

    // ---- lifecycle, states, gates, counters, refresh, exits, finger down ----
    enum class State {
        OFF = 0,
        LOADING = 1,
        LOADING_BOXES = 2,
        AFTER_WHEEL = 3,
        IDLE = 4,
        IDLE_NODGE = 5,
        PRESS = 6,
        DRAG = 7,
        AboutToDelete = 8,
        LOAD_SCENE = 9,
        LEVEL_UP = 10,
        FEVER_MODE = 11,
    };
    /// The state's name as the log line prints it.
    static const char* StateName(State state);

    /// The last board that ran Init, or null.
    static MergeManager* Instance();
    /// Opens the board through the shell's screen opening (Screens::Open of "QS_Merge").
    static void OpenMerge();

    /// Loading finished and has not started again.
    bool Ready() const { return ready_; }
    /// Wires the board once; later calls do nothing.
    void Init();
    /// Makes the board visible and starts loading (the ten steps of showing).
    void Show();
    /// Hides the board and hands its elements back to the pool; the records stay.
    void Hide();

    /// The screen: shows the board, then takes the root's splash away; ready once loaded;
    /// closing hides it.
    void ShowScreen(const ScreenRequest& request) override;
    bool IsScreenReady() const override { return ready_; }
    void CloseScreen() override { Hide(); }

    State GetState() const { return state_; }
    /// Seconds in the current state.
    float StateTimer() const { return timer_; }
    /// Logs "Merge Manager: {0}", sets the drag layer, runs the entry actions of the state and
    /// lights the glow of the ready slots the dragged element can merge with (DRAG only).
    void SetState(State state);

    // Gates.
    /// IDLE and either onboarding done or TUTORIAL_PLAYGAME with the current creature idle.
    bool IsGameReady() const;
    bool IsCanonGameReady() const { return IsGameReady(); }
    /// Buying is allowed now (tutorial counts, else onboarding done and a touch state).
    bool IsOkToSpawn() const;
    bool IsOkToGetRV() const { return IsOkToSpawn(); }
    /// IDLE or FEVER_MODE.
    bool CanTouchSlots() const;
    /// IDLE and onboarding done.
    bool IsOkToOpenAlbum() const;

    // Counters and refresh.
    /// The coin counter shows the amount (0.25 s count unless !showAnim, no sound).
    void UpdateCoinsText(const GameCurrencyType& amount, bool showAnim);
    /// The gem counter shows the amount.
    void UpdateGemsText(const GameCurrencyType& amount, bool showAnim);
    /// Rewarded-coins label, then the series bar of the current tier.
    void UpdateScreenByLevel();
    /// The background of the presentable tier.
    void UpdateScreenByTier();
    /// Keeps a background whose name holds the series number (two digits at least), else
    /// places the series' background under "BGCanvas".
    void UpdateBackground(int tier);
    void UpdateRVCoins();
    void UpdateSpawnPrice();
    /// Hides the current-creature display before TUTORIAL_PLAYGAME; otherwise shows it (with
    /// its appear animation when it was hidden) at the player's levels.
    static void RefreshCurrentCreature();
    /// The album button's "CTA" follows UserData::NewCreature.
    void RefreshNewCreatureIndicator();
    /// Clears turnSceneUIOff when switching on; the board animator's "IsActive".
    void SetMergeUI(bool isActive);
    /// Gives the tier's slot structure to every slot and to the display's slot.
    void UpdateSlotsStructure(int tier);

    // Exits (bound to the board's buttons).
    void OpenCreaturesAlbum();
    void OpenPetJumpGame(bool isBonus);
    void OpenCanonaGame();
    void OpenSettings();
    void OpenInfo();

    /// Touch entry: in IDLE or FEVER_MODE, the first slot hit through "MergeMainCamera" that
    /// qualifies (fever coins, rewarded unlock offer, or PRESS on its element).
    void OnFingerDown(const eng::Finger& finger);

    /// Set by the flight game after it rewrote the slot records: the next Show empties the
    /// slots before loading.
    bool IsRequiredResetOnShowScene = false;

    /// The element under the finger, or null.
    MergableElement* draggedElement() const { return drag_.draggedElement(); }
    int fingerID() const { return drag_.fingerID(); }
    eng::Camera* MergeMainCamera() const;
    eng::Camera* UiMergeCam() const;
    eng::Camera* DragCam() const;
    CurrentCreatureUI* creatureUI() const;
    UITutorial* uiTutorial() const;
    eng::RectTransform* backgroundInstance() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // ---- slots ----
    /// The board slots under "MergeArena" in hierarchy order (slot i has the id i).
    std::vector<MergeSlot*> Slots() const;
    /// Adopts the remote locked-slot list once, then loads every slot from its record or from
    /// the defaults (writing the record).
    void LoadSlots();
    /// Empties every slot without saving.
    void ResetSlots();
    /// After onboarding, with no slot offered and not all open: offers the next listed slot.
    bool TryOpenSlot();
    /// Offers the slot at a position of the locked-slot list (-1: the next one).
    void OpenSlot(int index);
    /// The slot of that number becomes LockedRV and is saved.
    void OpenNewSlot(int index);
    /// Unlocks every locked or offered slot in order.
    void UnlockAllSlots();
    /// A press on an offered slot: the unlock advert and the event "UnlockSlot ".
    void OnPressLockedSlot(MergeSlot* slot);

    // ---- services of the board elements ----
    /// The coin-text template of idle coin earners (set on the scene).
    std::shared_ptr<eng::Template> CoinsTextAnimPref;
    /// The world point under a screen point at the screen depth of "MergeArena" seen by the
    /// board camera "MergeMainCamera", plus zDiff; the screen point itself at depth zDiff when
    /// the board has neither.
    eng::Vector3 ArenaPosition(float x, float y, float zDiff) const;
    /// An egg's countdown ended: it hatches in its slot, or waits in the hatch queue while it is
    /// dragged or merging.
    void HatchSlot(MergableElement* egg) { drag_.HatchSlot(egg); }
    /// Clears the hatch queue when it holds that element; answers whether it did.
    bool TryCancelHatchQueue(MergableElement* element) { return drag_.TryCancelHatchQueue(element); }
    /// The box's coins fly from its "CoinsPos" to the coin counter; on arrival they are added and
    /// the box leaves the board.
    void OpenMoneyBox(MoneyBoxElement* box);

    // ---- buying, money boxes, level-ups, pending rewards, hatch queue ----
    /// The spawn button: draws the kind, then buys it onto a random free unlocked slot, or sends
    /// "ItemBuy" with why it could not (and opens the no-money popup when short of coins).
    void SpawnElement();
    /// A money box of the spawn level on a random IDLE slot (locked or not), saved.
    void SpawnMoneyBox();
    /// The rewarded-coins button: coins fly behind the BuyCoins advert and are added on arrival.
    void GetCoinsWithRV();
    /// Without a slot: one level more of the kind, whatever the level (developer use). With the
    /// merged slot: only in LEVEL_UP and when CheckIncreaseLevel holds.
    bool TryIncreaseLevel(GameElementType type, MergeSlot* mergedSlot);
    /// Whether a merge in the slot raises the player's level of the kind: not for a money box,
    /// not for an element below the player's level of its kind, not at the kind's last level.
    bool CheckIncreaseLevel(GameElementType type, MergeSlot* slot);
    /// Enters LOADING_BOXES (the developer hook).
    void LoadPendingBoxes();
    /// Flies in as many new money boxes (at the player's creature level) as there are IDLE
    /// slots, at most boxes; the boxes placed leave "PendingBoxes" as they are put on their
    /// slots, the rest stays waiting. The callback runs when they have landed, or at once when
    /// none could fly.
    void LoadPendingBoxes(int boxes, std::function<void()> callback);
    /// The entry of AFTER_WHEEL: waiting creatures fly onto the IDLE slots (the rest keeps
    /// waiting), waiting bonus coins are added; IDLE when they have landed.
    void FlyPendingCreatures();
    /// Attaches the elements (saved) to shuffled IDLE slots and flies them in from the top-right
    /// corner of the board camera's view in 1 s; false (nothing done) without an IDLE slot.
    bool FlyPendingObjects(const std::vector<MergableElement*>& elements, std::function<void()> callback);
    /// The end of a fly-in: the elements back on layer 0, then the action.
    void AfterFlyingObjects(const std::vector<MergableElement*>& elements, const std::function<void()>& action);
    /// Each IDLE frame: with no element dragged, the queued egg's slot tries to hatch it.
    void UpdateHatchQueue() { drag_.UpdateHatchQueue(); }
    /// The egg waiting to hatch, or null.
    MergableElement* elementHatchInQueue() const { return drag_.elementHatchInQueue(); }
    /// On every countdown change: shows or hides the skip-time offer.
    void TryShowPromoteRv();

    // ---- drag, merge, move, delete (the part MergeBoardDrag) ----
    /// A drop merges closer than this to an equal element (viewport units of the board camera).
    static constexpr float MERGE_MIN_DISTANCE = 0.085f;
    /// A drop moves to a free slot closer than this.
    static constexpr float MOVE_MIN_DISTANCE = 0.13f;
    /// Closer than this to the delete button the element is about to be deleted ("Hover").
    static constexpr float DeleteRadiusCheck = 0.07f;
    /// Closer than this to the delete button the button shows "Drag".
    static constexpr float HoverRadiusCheck = 0.09f;
    /// Depth offset of the point board creatures look at.
    static constexpr float eyeFollowPosDelta = 5.0f;
    /// Depth offset of the point the assembled-creature display looks at.
    static constexpr float currentCreaturePosDelta = 0.3f;
    static constexpr const char* kMaxLevelMergeMessage = "Oops! You Can't Merge a Max Level Item";
    static constexpr const char* kMaxLevelDeleteMessage = "Oops! You Can't Throw Away a Max Level Item";

    /// The element playing its delete motion; null otherwise.
    MergableElement* deletedElem() const { return drag_.deletedElem(); }
    /// Finger drag (subscribed while the board is enabled): PRESS becomes DRAG past a scaled
    /// total movement of 2; in DRAG and AboutToDelete the element follows the finger, eyes
    /// follow it, the delete button tracks it.
    void UpdateDrag(const eng::Finger& finger) { drag_.UpdateDrag(finger); }
    /// Finger up (subscribed while the board is enabled): a tap presses the element; a drop
    /// merges, moves or returns; over the delete button the element is thrown away (or refused).
    void StopDrag(const eng::Finger& finger) { drag_.StopDrag(finger); }
    /// The drop: merges into the first equal element in slot order closer than
    /// MERGE_MIN_DISTANCE (true), else moves to the nearest free slot or home (false).
    bool TryMakeMergeOrMove(const eng::Finger& finger) { return drag_.TryMakeMergeOrMove(finger); }
    /// No egg waits to hatch, the slot is Occupied by another element of the very same record.
    bool IsSlotPossibleForMerge(MergeSlot* slot) const { return drag_.IsSlotPossibleForMerge(slot); }
    /// The x-y distance of two world points in the board camera's viewport.
    float ViewportDist(const eng::Vector3& a, const eng::Vector3& b) const { return drag_.ViewportDist(a, b); }
    /// The nearest free unlocked slot closer than MOVE_MIN_DISTANCE, or the dragged element's own
    /// slot at any distance when nearer; null when neither.
    MergeSlot* FindClosestEmptySlot(const eng::Vector3& position) const {
        return drag_.FindClosestEmptySlot(position);
    }
    /// In DRAG: the button's "Drag" and "Hover"; AboutToDelete closer than DeleteRadiusCheck.
    void MarkCreatureForDelete() { drag_.MarkCreatureForDelete(); }
    /// In AboutToDelete: back to DRAG farther than DeleteRadiusCheck.
    void UnmarkCreatureForDelete() { drag_.UnmarkCreatureForDelete(); }
    /// Throwing the element away is refused: it is at the player's highest level of its kind and
    /// fewer than two Occupied slots hold that kind at that level.
    bool IsElementLastInSlots(MergableElement* element) const { return drag_.IsElementLastInSlots(element); }
    /// The delete motion ended.
    void OnDeleteMergableFinish() { drag_.OnDeleteMergableFinish(); }
    /// Board creatures and the assembled-creature display look at the finger.
    void UpdateEyeFollow(const eng::Finger& finger) { drag_.UpdateEyeFollow(finger); }
    /// The board's creatures (and the display's) stop following the finger.
    void StopEyeFollow() { drag_.StopEyeFollow(); }
    /// The tenant's merge handler with the dragged element and a level increase of 1; null
    /// when either is missing or the two do not merge.
    static MergableElement* GetMergeResult(MergableElement* tenant, MergableElement* dragged) {
        return MergeBoardDrag::GetMergeResult(tenant, dragged);
    }

    // ---- small board services (MergeManagerServices.cpp) ----
    /// Length of the nudge effect (nothing reads it).
    static constexpr float nodgeEffectTime = 0.7f;
    /// Stamps the player's idle time "last.idle" with now.
    void UpdateIdleTime();
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    /// Moves every countdown below the board back by the minutes (their slots are saved).
    void PromoteTime(float minutes);
    /// Merges since the last flight launch.
    static int MergesBetweenFlights();
    /// A flight was launched.
    static void ResetMergesCount();
    // The board as the mini-games see it.
    void SetRequiredResetOnShowScene(bool value) override { IsRequiredResetOnShowScene = value; }
    int MergesSinceFlight() const override { return MergesBetweenFlights(); }
    void OnFlightLaunched() override { ResetMergesCount(); }
    /// The play button after TUTORIAL_BUY, the delete button and the rewarded-coins button after
    /// onboarding (the latter only while isShowRvCoinsButton_), the header's "IsTutorial".
    void SetSceneButtons();
    /// counter + 1 is a multiple of bonusIncrement + 1; false for a negative increment.
    static bool IsCounterForBonus(int counter, int bonusIncrement);
    /// Nudges the first slot waiting for it (nothing fills the list).
    void CreatureNodgeEffect();
    /// The advert failure toast.
    void RespinFail();
    /// Slots waiting for a nudge.
    std::vector<eng::Ref<MergeSlot>> slotsToNodge;
    eng::Vector3 nodgeVector{0.003f, 0, 0};

    // ---- lucky wheel, hints, tutorial, fever ----
    /// Each IDLE frame after onboarding: the idle hint.
    void ShowHint() { hints_.Show(); }
    /// Hint timer to 0, the finger hidden.
    void CancelHint() { hints_.Cancel(); }
    /// Each IDLE frame before onboarding is done: the tutorial step.
    void MakeTutorial() { tutorial_.Step(); }
    /// Each IDLE frame after onboarding: may fly the lucky-wheel button in.
    bool TryShowLuckyWheel() { return bonuses_.TryShowLuckyWheel(); }
    /// The LOADING entry: the lucky-wheel settings (remote values, minimum level -1).
    void LoadLuckyWheelSettings() { bonuses_.LoadLuckyWheelSettings(); }
    void FreeLuckWheelPressable(bool includeDestroy) { bonuses_.FreeStillButton(true, includeDestroy); }
    void FreeFeverModePressable(bool includeDestroy) { bonuses_.FreeStillButton(false, includeDestroy); }
    /// A still button exists on a layer other than 0 (it flies in on "Drag").
    bool IsStillButtonFlying() const { return bonuses_.IsStillButtonFlying(); }
    /// A fever tap's coins go to the fever overlay at a screen point.
    void AddFeverCoins(const GameCurrencyType& coins, const eng::Vector3& screenPoint) {
        bonuses_.AddFeverCoins(coins, screenPoint);
    }
    /// Seconds without input before a hint when the remote "HintTime" is not set.
    static constexpr float kDefaultHintTime = MergeBoardHints::kDefaultHintTime;
    /// The fever button's press: FEVER_MODE, the board animator's "FeverMode", every slot in
    /// fever, the fever overlay on, music "BonusLevel".
    void StartFeverMode() { bonuses_.StartFeverMode(); }
    /// Back to IDLE: "FeverMode" off, the slots leave fever, the overlay off, music "MainMerge".
    void StopFeverMode() { bonuses_.StopFeverMode(); }
    /// The fever result popup with the coins, which fly to "CoinsPanel/CoinIcon" when claimed.
    void ShowFeverResult(const GameCurrencyType& coins) { bonuses_.ShowFeverResult(coins); }
    /// The still buttons fly onto a random IDLE slot (nothing unless ready; with no IDLE slot an
    /// exception is reported and nothing shows).
    void ShowLuckyWheelPressable() { bonuses_.ShowStillButton(true); }
    void ShowFeverModePressable() { bonuses_.ShowStillButton(false); }
    /// The next wheel button no earlier than now + LuckyWheelIntervalHours.
    void CalcNextTimeLuckyWheel() { bonuses_.CalcNextTimeLuckyWheel(); }
    /// Does nothing.
    void CalcNextTimeFeverMode() {}
    /// Eight wheel bonuses (creatures at 0, 2, 4, 6 unless the waiting creatures fill the free
    /// slots, coins elsewhere) and a uniform winner. Nothing calls it: the wheel is dormant.
    std::pair<std::vector<std::shared_ptr<ILuckyWheelBonus>>, int> LuckWheelGenerateBonuses() {
        return bonuses_.LuckWheelGenerateBonuses();
    }
    PressableStill* LuckyWheelPressable() const { return bonuses_.LuckyWheelPressable(); }
    PressableStill* FeverModePressable() const { return bonuses_.FeverModePressable(); }
    float hintTimer() const { return hints_.Timer(); }
    int LuckyWheelMinLevel() const { return bonuses_.LuckyWheelMinLevel(); }

    // ---- popups, offline earnings, promote offer ----


private:
    friend class MergeBoardHints;
    friend class MergeBoardDrag;
    friend class MergeBoardBonuses;
    friend class MergeBoardTutorial;

    // ---- lifecycle and states ----
    // State of the run (see eng::RunState).
    struct Statics {
        eng::Ref<MergeManager> instance_;
        int mergesBetweenFlights_ = 0;
    };
    static Statics& S();
    bool initialized_ = false;
    bool ready_ = false;
    State state_ = State::OFF;
    float timer_ = 0;
    eng::Ref<eng::Camera> mainCam_;
    eng::Ref<eng::Camera> uiMergeCam_;
    eng::Ref<eng::Camera> dragCam_;
    eng::Ref<eng::Camera> uiFrontCam_;
    eng::Ref<eng::SceneObject> arena_;
    std::vector<eng::Ref<MergeSlot>> slots_;
    eng::Ref<eng::SceneObject> coinsView_;
    eng::Ref<eng::SceneObject> gemsView_;
    eng::Ref<eng::Button> spawnElementButton_;
    eng::Ref<eng::Label> spawnElementPrice_;
    eng::Ref<eng::SceneObject> earnRvCoinsButton_;
    eng::Ref<eng::Label> earnRvCoinsButtonText_;
    eng::Ref<eng::Animator> deleteCreatureButton_;
    eng::Ref<eng::Label> deleteCreatureCoinsEarned_;
    eng::Ref<eng::Canvas> uiMerge_;
    eng::Ref<UITutorial> uiTutorial_;
    eng::Ref<eng::Animator> albumButtonNewCreatureIndicator_;
    eng::Ref<eng::Animator> header_;
    eng::Ref<eng::Button> playButton_;
    eng::Ref<CurrentCreatureUI> creatureUI_;
    eng::Ref<eng::Animator> mergeStatus_;
    bool isShowRvCoinsButton_ = false;
    bool turnSceneUIOff_ = false;
    eng::Ref<eng::RectTransform> backgroundInstance_;
    std::vector<eng::Subscription> subscriptions_;

    void EnterState(State state);
    void LoadingStep();
    void LevelUpStep();
    void IdleStep();
    void LeaveForScene();
    void ReturnElementsToPool();
    int CountOccupiedSlots() const;
    /// The screen point of "CoinIcon" (below "CoinsPanel") through the board's UI camera.
    eng::Vector3 CoinIconScreenPoint() const;

    // ---- slots ----
    int CountUnlockedListedSlots() const;

    // ---- buying ----
    /// Takes the price when the coins cover it; false otherwise.
    bool BuyElement(const GameCurrencyType& cost);
    void IncreaseLevel(GameElementType type, int levelsToIncrease);
    void ShowLevelUP(GameElementType type, int levelIncrease, bool showSeriesUp);
    void AfterLevelUp(bool showSeriesUp);
    /// The level new creatures are bought at.
    int SpawnLevel() const;
    /// The developer menu's level-up and pending-box hooks.
    void InitEconomyHooks();

    MergeSpawnPicker spawnPicker_;

    // ---- drag and board services ----
    MergeBoardDrag drag_{*this};

    // ---- wheel, hints, tutorial, fever ----
    MergeBoardHints hints_{*this};
    MergeBoardTutorial tutorial_{*this};
    MergeBoardBonuses bonuses_{*this};

    // ---- popups ----
};

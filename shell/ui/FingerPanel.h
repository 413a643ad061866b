#pragma once
// The tutorial finger: a singleton overlay with an animated hand that points at a button, taps
// it once, runs along a path, or plays a drag, stir or swipe sample, each after a delay. Every
// request passes through DELAY; Update advances the state machine once a frame on scaled frame
// time:
//   DELAY (timer > delay) -> the requested state
//   POINT_BUTTON, DRAG_PLAY, DRAG_STIR, SWIPE_*: stay until changed
//   CLICK_AND_GO: OFF after 1.7 s
//   PATH_IN (0.25 s at the first point) -> PATH (one leg, sine ease-in-out, half its x/y length
//   in seconds clamped to 0.5..1.3) -> PATH_STOP (one frame) at an inner point, or PATH_OUT
//   after the last -> after the pause, OFF and the same path again (objects converted anew).
// Any modal panel that opens turns the finger OFF; requests are dropped while one is open,
// except Point and ClickAndGo aimed inside an open modal panel or allowed in popups.
// Positions: a target's world position goes to the screen through the conversion camera, else
// the world camera of its canvas, else the main camera, and back to the world through the
// panel canvas's camera at its plane distance. Without a camera (overlay canvases) world space
// is screen pixels. Targets and path objects are held by handle: one destroyed meanwhile turns
// the finger OFF when it would be read. Empty paths are ignored; a one-point path holds at its
// point. Main thread.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/Event.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/tasks/Task.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace eng {
class Animator;
class Camera;
class SceneObject;
class RectTransform;
class Transform;
}  // namespace eng

class FingerPanel : public eng::GameBehaviour {
public:
    enum class State {
        OFF = 0,
        DELAY = 1,
        DRAG_PLAY = 2,
        DRAG_STIR = 3,
        POINT_BUTTON = 4,
        CLICK_AND_GO = 5,
        PATH_IN = 6,
        PATH = 7,
        PATH_STOP = 8,
        PATH_OUT = 9,
        SWIPE_RIGHT = 10,
        SWIPE_LEFT = 11,
        SWIPE_UP = 12,
        SWIPE_DOWN = 13,
    };
    /// The point animation; its member name is the hand's trigger.
    enum class PointType { PointUp = 0, PointDown = 1, PointUpFromLeft = 2, Click = 3, ClickShort = 4, PointDownFromLeft = 5 };
    /// Swipe sample directions.
    enum class Direction { Right = 0, Up = 1, Left = 2, Down = 3, None = 4 };

    static constexpr float kClickAndGoSeconds = 1.7f;
    static constexpr float kPathInSeconds = 0.25f;
    static constexpr float kMinLegSeconds = 0.5f;
    static constexpr float kMaxLegSeconds = 1.3f;
    /// The drag sample's trigger when none is given.
    static constexpr const char* kDefaultPlayTrigger = "SwipePelto";

    /// The singleton, or null.
    static FingerPanel* Instance();

    /// Runs Init.
    void OnCreate() override;
    /// Advances the state machine.
    void Update() override;
    /// The state, then what the finger points at: "POINT_BUTTON <path of the target>" (also in
    /// DELAY and CLICK_AND_GO), "PATH_IN <path> <path>..." for the objects of a path.
    std::string DumpNote() const override;

    /// Once: becomes the instance, listens for modal panels opening, finds its children
    /// ("FingerTarget", "FingerPointer", "FingerPointerPath", the animators of "FingerAnimator" and
    /// "HelpTipPanel") and its canvas's camera and plane distance, and enters OFF.
    void Init();

    /// Points at the finger position of to after delay. Ignored for a none or inactive target, a
    /// modal panel open (unless allowInPopup or to lies inside an open modal panel), and a repeat
    /// while it points, or is about to point, at the same target.
    void Point(eng::SceneObject* to, float delay, PointType pointType, bool allowInPopup);
    /// One tap on the finger position of to after delay, then OFF; the guards of Point, and a
    /// repeat while it taps the same target is ignored.
    void ClickAndGo(eng::SceneObject* to, float delay, bool allowInPopup);
    /// Runs along the finger positions of the objects after delay, repeating after pause.
    /// Ignored while a modal panel is open, for an empty list or one with a none entry, and for
    /// the same objects in the same order while a path is under way.
    void ShowPath(const std::vector<eng::SceneObject*>& path, float delay, float pause);
    /// The same along world points (ignored while a modal panel is open or for no points).
    void ShowPathPoints(const std::vector<eng::Vector3>& points, float delay, float pause);
    /// A two-point path between two screen positions (z ignored).
    void Zip(const eng::Vector3& from, const eng::Vector3& to, float delay, float pause);
    /// The drag sample after delay with trigger ("SwipePelto" when empty); ignored while a modal
    /// panel is open.
    void PlaySample(float delay, const std::string& trigger = "");
    /// The stir sample after delay at the hand's local position pos ((0, 0) when none); ignored
    /// while a modal panel is open.
    void StirSample(float delay, std::optional<eng::Vector2> pos = std::nullopt);
    /// A swipe sample after delay from the child "FingerPos" of pos (or pos, or the world origin
    /// for none); ignored while a modal panel is open. Direction::None logs "Problem with swipe
    /// direction in FingerPanel" and keeps the previous next state.
    void SwipeSample(Direction direction, float delay, eng::Transform* pos);
    /// OFF.
    void Hide();

    /// False in OFF; delayCountsActive in DELAY and PATH_OUT; true otherwise.
    bool IsActive(bool delayCountsActive) const;
    /// PATH_IN to PATH_OUT, or DELAY before PATH_IN.
    bool InPath() const;
    /// The drag sample plays with the pointer shown.
    bool isPlaying() const;
    /// World position of "FingerPointer" (the origin without one).
    eng::Vector3 pointPos() const;
    /// World position of "FingerPointerPath" (the origin without one).
    eng::Vector3 pointPosPath() const;

    /// Stops the running tip task and starts one that sets the tip panel's trigger tipName after
    /// delay seconds of game time (nothing without a tip panel).
    void ShowTip(const std::string& tipName, float delay);
    /// Keeps the tip panel shown through state changes until the next frame.
    void KeepTip();
    /// With onboarding done, re-places the hand while it points at a button.
    void BannerUpdated();
    /// The camera target positions are read with (null: the target's canvas or main camera).
    void SetConvertCam(eng::Camera* cam);
    eng::Camera* ConvertCam() const { return convertCamera_.Get(); }
    /// Does nothing.
    void Set() {}

    State state() const { return state_; }
    State nextState() const { return nextState_; }
    /// Seconds since the state was entered.
    float timer() const { return timer_; }
    float delayDuration() const { return delayDuration_; }
    float pauseDuration() const { return pauseDuration_; }
    int pathIndex() const { return pathIndex_; }
    const std::vector<eng::Vector3>& pathPoints() const { return pathPoints_; }
    /// The target of POINT_BUTTON and CLICK_AND_GO, or null.
    eng::Transform* pointTo() const;
    PointType pointType() const { return pointType_; }
    const std::string& playTrigger() const { return playTrigger_; }
    const eng::Vector2& stirPos() const { return stirPos_; }
    const eng::Vector3& zipFrom() const { return zipFrom_; }
    const eng::Vector3& zipTo() const { return zipTo_; }
    /// The moving hand root, or null.
    eng::Transform* fingerTarget() const;
    bool ready() const { return ready_; }

    /// The member's name ("ClickShort").
    static const char* Name(PointType type);
    /// The member's name ("POINT_BUTTON").
    static const char* Name(State state);


private:
    void SetState(State s);
    void ShowHand(bool active);
    void PlaceHand(const eng::Vector3& world);
    void SetHandTrigger(const std::string& trigger);
    bool AllowedTarget(eng::SceneObject* to, bool allowInPopup) const;
    void Repeat();
    void UpdatePath();
    eng::Vector3 ConvertedPosition(eng::Transform* t) const;
    eng::Vector3 ScreenToFingerWorld(const eng::Vector3& screen) const;
    static eng::Transform* FingerPosition(eng::Transform* t);
    eng::Task TipTask(std::string tipName, float delay);

    // State of the run (see eng::RunState).
    struct Statics {
        eng::Ref<FingerPanel> instance_;
    };
    static Statics& S();

    eng::Ref<eng::Transform> FingerTarget;
    eng::Ref<eng::RectTransform> FingerTargetRT;
    eng::Ref<eng::Transform> FingerPointer;
    eng::Ref<eng::Transform> FingerPointerPath;
    eng::Ref<eng::Animator> FingerAnimator;
    eng::Ref<eng::Animator> HelpTipPanel;
    bool keepTip_ = false;
    eng::Vector3 zipFrom_;
    eng::Vector3 zipTo_;
    std::vector<eng::Ref<eng::SceneObject>> cachedPath_;
    std::vector<eng::Vector3> pathPoints_;
    int pathIndex_ = 0;
    float delayDuration_ = 1;
    float pauseDuration_ = 1;
    eng::Ref<eng::Transform> pointTo_;
    eng::Ref<eng::Transform> swipePos_;
    eng::Vector2 stirPos_{0, 0};
    bool ready_ = false;
    eng::Ref<eng::Camera> fingerCamera_;
    float camDist_ = 0;
    eng::Ref<eng::Camera> convertCamera_;
    std::string playTrigger_;
    PointType pointType_ = PointType::PointUp;
    State state_ = State::OFF;
    float timer_ = 0;
    State nextState_ = State::OFF;
    eng::TaskHandle stcr_;
    eng::Subscription modalOpened_;
};

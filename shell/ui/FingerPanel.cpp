/*
 * Shows a hand over the interface as a hint: pointing at an object, travelling a path, swiping or
 * playing a sample animation. A request stores its data and nextState_, then enters DELAY with the
 * hand hidden; Update counts the delay and calls SetState, which places the hand and fires the
 * animator trigger. Target positions pass through screen coordinates, because the target and the
 * hand may be drawn by different cameras. Init has to run before the requests, since it finds the
 * hand and its canvas camera; it also subscribes to the modal panels, so that one opening hides
 * the hand.
 */
#include "shell/ui/FingerPanel.h"

#include <algorithm>
#include <cmath>

#include "shell/ui/ModalPanel.h"
#include "progress/player/UserData.h"
#include "platform/anim/Animator.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/scene/Transform.h"
#include "platform/math/Easing.h"
#include "platform/render/camera/Camera.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RectTransform.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "platform/engine/core/RunState.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

// The camera a canvas is drawn through; none for overlays, whose world space is screen pixels.
eng::Camera* CanvasCamera(const eng::Canvas& canvas) {
    return canvas.GetRenderMode() == eng::RenderMode::ScreenSpaceOverlay ? nullptr : canvas.WorldCamera();
}

}  // namespace
FingerPanel::Statics& FingerPanel::S() { return eng::RunState<Statics>(); }


FingerPanel* FingerPanel::Instance() { return S().instance_.Get(); }


// The text doubles as the animator trigger that SetState fires for POINT_BUTTON, so a name changed
// here needs the same change in the animator. A value outside the enum gives "PointUp".
const char* FingerPanel::Name(PointType type) {
    switch (type) {
    case PointType::PointUp: return "PointUp";
    case PointType::PointDown: return "PointDown";
    case PointType::PointUpFromLeft: return "PointUpFromLeft";
    case PointType::Click: return "Click";
    case PointType::ClickShort: return "ClickShort";
    case PointType::PointDownFromLeft: return "PointDownFromLeft";
    }
    return "PointUp";
}

const char* FingerPanel::Name(State state) {
    switch (state) {
    case State::OFF: return "OFF";
    case State::DELAY: return "DELAY";
    case State::DRAG_PLAY: return "DRAG_PLAY";
    case State::DRAG_STIR: return "DRAG_STIR";
    case State::POINT_BUTTON: return "POINT_BUTTON";
    case State::CLICK_AND_GO: return "CLICK_AND_GO";
    case State::PATH_IN: return "PATH_IN";
    case State::PATH: return "PATH";
    case State::PATH_STOP: return "PATH_STOP";
    case State::PATH_OUT: return "PATH_OUT";
    case State::SWIPE_RIGHT: return "SWIPE_RIGHT";
    case State::SWIPE_LEFT: return "SWIPE_LEFT";
    case State::SWIPE_UP: return "SWIPE_UP";
    case State::SWIPE_DOWN: return "SWIPE_DOWN";
    }
    return "OFF";
}

// Gives the state and, for a pointing or path hint, the full scene path of its targets, such as
// "DELAY>POINT_BUTTON Root/Menu/Play". A hint still waiting is described by the state it will
// enter. Objects already gone are left out.
std::string FingerPanel::DumpNote() const {
    const auto path = [](const eng::Transform* t) {
        std::string out = t->Owner()->Name();
        for (const eng::Transform* p = t->Parent(); p; p = p->Parent()) out = p->Owner()->Name() + "/" + out;
        return out;
    };
    std::string note = Name(state_);
    if (state_ == State::DELAY) note += std::string(">") + Name(nextState_);
    const State shown = state_ == State::DELAY ? nextState_ : state_;
    if (shown == State::POINT_BUTTON || shown == State::CLICK_AND_GO) {
        if (const eng::Transform* target = pointTo_.Get()) note += " " + path(target);
    } else if (InPath()) {
        for (const auto& ref : cachedPath_)
            if (const eng::SceneObject* object = ref.Get()) note += " " + path(object->GetTransform());
    }
    return note;
}

void FingerPanel::OnCreate() { Init(); }

void FingerPanel::Init() {
    // Lets Init be called ahead of OnCreate, and more than once, without a second subscription.
    if (ready_) return;
    S().instance_ = this;
    // The handler holds a Ref and checks it, so a panel destroyed in the meantime is not touched.
    eng::Ref<FingerPanel> self = this;
    modalOpened_ = ModalPanel::OnEnableAction().Subscribe([self](const std::string&) {
        if (FingerPanel* panel = self.Get()) panel->SetState(State::OFF);
    });
    eng::Transform* root = GetTransform();
    FingerTarget = GameUtils::DeepChild(root, "FingerTarget");
    FingerTargetRT = dynamic_cast<eng::RectTransform*>(FingerTarget.Get());
    FingerPointer = GameUtils::DeepChild(root, "FingerPointer");
    FingerPointerPath = GameUtils::DeepChild(root, "FingerPointerPath");
    FingerAnimator = GameUtils::DeepChild<eng::Animator>(root, "FingerAnimator");
    HelpTipPanel = GameUtils::DeepChild<eng::Animator>(root, "HelpTipPanel");
    if (!FingerTarget) eng::Log::Warning("FingerPanel: no child 'FingerTarget' in '" + Owner()->Name() + "'");
    if (eng::Canvas* canvas = GetComponentInParent<eng::Canvas>(true)) {
        fingerCamera_ = CanvasCamera(*canvas);
        camDist_ = canvas->PlaneDistance();
    }
    SetState(State::OFF);
    ready_ = true;
}

// --- requests -------------------------------------------------------------------------------

bool FingerPanel::AllowedTarget(eng::SceneObject* to, bool allowInPopup) const {
    if (!to || !to->ActiveInHierarchy()) return false;
    // While a modal panel is up, a target is accepted only inside an enabled panel of its own,
    // unless the caller sets allowInPopup.
    if (ModalPanel::IsAnyActive() && !allowInPopup) {
        ModalPanel* panel = to->GetComponentInParent<ModalPanel>();
        if (!panel || !panel->IsActiveAndEnabled()) return false;
    }
    return true;
}

void FingerPanel::Point(eng::SceneObject* to, float delay, PointType pointType, bool allowInPopup) {
    if (!AllowedTarget(to, allowInPopup)) return;
    eng::Transform* target = FingerPosition(to->GetTransform());
    // Asking again for the target already pointed at or waited for changes nothing, so repeated
    // calls do not restart the delay or the animation; a new pointType for it is ignored as well.
    if ((state_ == State::POINT_BUTTON || nextState_ == State::POINT_BUTTON) && pointTo_.Get() == target) return;
    pointTo_ = target;
    eng::Log::Info("Finger Panel: " + target->Owner()->Name());
    pointType_ = pointType;
    delayDuration_ = delay;
    nextState_ = State::POINT_BUTTON;
    SetState(State::DELAY);
}

void FingerPanel::ClickAndGo(eng::SceneObject* to, float delay, bool allowInPopup) {
    if (!AllowedTarget(to, allowInPopup)) return;
    eng::Transform* target = FingerPosition(to->GetTransform());
    if (state_ == State::CLICK_AND_GO && pointTo_.Get() == target) return;
    pointTo_ = target;
    delayDuration_ = delay;
    nextState_ = State::CLICK_AND_GO;
    SetState(State::DELAY);
}

void FingerPanel::ShowPath(const std::vector<eng::SceneObject*>& path, float delay, float pause) {
    if (ModalPanel::IsAnyActive()) return;
    if (path.empty()) {
        eng::Log::Warning("FingerPanel: an empty path is ignored");
        return;
    }
    if (std::find(path.begin(), path.end(), nullptr) != path.end()) {
        eng::Log::Warning("FingerPanel: a path with a missing object is ignored");
        return;
    }
    // A path running or waiting is left alone if its objects are the same in the same order;
    // otherwise repeated calls would send the hand back to the start each time.
    if (InPath() && path.size() == cachedPath_.size() &&
        std::equal(path.begin(), path.end(), cachedPath_.begin(),
                   [](eng::SceneObject* a, const eng::Ref<eng::SceneObject>& b) { return b.Get() == a; }))
        return;
    // Positions are taken once, here, so objects that move during a run are followed only when
    // Repeat calls this again.
    std::vector<eng::Vector3> points;
    points.reserve(path.size());
    for (eng::SceneObject* object : path) points.push_back(ConvertedPosition(FingerPosition(object->GetTransform())));
    pathPoints_ = std::move(points);
    delayDuration_ = delay;
    pauseDuration_ = pause;
    nextState_ = State::PATH_IN;
    SetState(State::DELAY);
    cachedPath_.assign(path.begin(), path.end());
}

void FingerPanel::ShowPathPoints(const std::vector<eng::Vector3>& points, float delay, float pause) {
    if (ModalPanel::IsAnyActive()) return;
    if (points.empty()) {
        eng::Log::Warning("FingerPanel: an empty path is ignored");
        return;
    }
    pathPoints_ = points;
    delayDuration_ = delay;
    pauseDuration_ = pause;
    nextState_ = State::PATH_IN;
    SetState(State::DELAY);
    // With no objects cached, Repeat replays the raw points, which must already be in the hand's
    // world space.
    cachedPath_.clear();
}

void FingerPanel::Zip(const eng::Vector3& from, const eng::Vector3& to, float delay, float pause) {
    zipFrom_ = ScreenToFingerWorld(from);
    zipTo_ = ScreenToFingerWorld(to);
    ShowPathPoints(std::vector<eng::Vector3>{zipFrom_, zipTo_}, delay, pause);
}

void FingerPanel::PlaySample(float delay, const std::string& trigger) {
    if (ModalPanel::IsAnyActive()) return;
    playTrigger_ = trigger.empty() ? kDefaultPlayTrigger : trigger;
    delayDuration_ = delay;
    nextState_ = State::DRAG_PLAY;
    SetState(State::DELAY);
}

void FingerPanel::StirSample(float delay, std::optional<eng::Vector2> pos) {
    if (ModalPanel::IsAnyActive()) return;
    stirPos_ = pos.value_or(eng::Vector2(0, 0));
    delayDuration_ = delay;
    nextState_ = State::DRAG_STIR;
    SetState(State::DELAY);
}

void FingerPanel::SwipeSample(Direction direction, float delay, eng::Transform* pos) {
    if (ModalPanel::IsAnyActive()) return;
    swipePos_ = pos ? FingerPosition(pos) : nullptr;
    switch (direction) {
    case Direction::Right: nextState_ = State::SWIPE_RIGHT; break;
    case Direction::Up: nextState_ = State::SWIPE_UP; break;
    case Direction::Left: nextState_ = State::SWIPE_LEFT; break;
    case Direction::Down: nextState_ = State::SWIPE_DOWN; break;
    default: eng::Log::Error("Problem with swipe direction in FingerPanel"); break;
    }
    delayDuration_ = delay;
    SetState(State::DELAY);
}

void FingerPanel::Hide() { SetState(State::OFF); }

// --- queries --------------------------------------------------------------------------------

bool FingerPanel::IsActive(bool delayCountsActive) const {
    switch (state_) {
    case State::OFF: return false;
    // PATH_OUT covers the exit animation and the pause between two runs of a path, so like DELAY
    // it counts only when the caller asks for it.
    case State::DELAY:
    case State::PATH_OUT: return delayCountsActive;
    default: return true;
    }
}

bool FingerPanel::InPath() const {
    // Relies on the enum keeping the path states together from PATH_IN to PATH_OUT. A path still
    // in its delay counts too.
    if (state_ >= State::PATH_IN && state_ <= State::PATH_OUT) return true;
    return state_ == State::DELAY && nextState_ == State::PATH_IN;
}

bool FingerPanel::isPlaying() const {
    eng::Transform* pointer = FingerPointer.Get();
    return state_ == State::DRAG_PLAY && pointer && pointer->Owner()->ActiveInHierarchy();
}

eng::Vector3 FingerPanel::pointPos() const {
    eng::Transform* t = FingerPointer.Get();
    return t ? t->Position() : eng::Vector3(0, 0, 0);
}

eng::Vector3 FingerPanel::pointPosPath() const {
    eng::Transform* t = FingerPointerPath.Get();
    return t ? t->Position() : eng::Vector3(0, 0, 0);
}

eng::Transform* FingerPanel::pointTo() const { return pointTo_.Get(); }

eng::Transform* FingerPanel::fingerTarget() const { return FingerTarget.Get(); }

// --- tips and the rest ----------------------------------------------------------------------

void FingerPanel::ShowTip(const std::string& tipName, float delay) {
    // Stopping the earlier task means that only the latest tip asked for appears when calls
    // overlap.
    StopTask(stcr_);
    stcr_ = StartTask(TipTask(tipName, delay));
}

// tipName is taken by value because the task outlives the call, and with it a string the caller
// may have passed as a temporary.
eng::Task FingerPanel::TipTask(std::string tipName, float delay) {
    co_await eng::WaitSeconds(delay);
    if (eng::Animator* tips = HelpTipPanel.Get()) tips->SetTrigger(tipName);
}

// Spares the tip from the "Hide" trigger in SetState until the next Update clears the flag, so it
// has to be called just before the request or Hide that the tip should survive.
void FingerPanel::KeepTip() { keepTip_ = true; }

void FingerPanel::BannerUpdated() {
    // Entering the same state again recomputes the target's position, in case the layout has
    // moved, and fires the pointing trigger once more.
    if (UserData::OnBoardingDone() && state_ == State::POINT_BUTTON) SetState(State::POINT_BUTTON);
}

void FingerPanel::SetConvertCam(eng::Camera* cam) { convertCamera_ = cam; }

// --- the state machine ----------------------------------------------------------------------

void FingerPanel::ShowHand(bool active) {
    if (eng::Transform* hand = FingerTarget.Get()) hand->Owner()->SetActive(active);
}

void FingerPanel::PlaceHand(const eng::Vector3& world) {
    if (eng::Transform* hand = FingerTarget.Get()) hand->SetPosition(world);
}

void FingerPanel::SetHandTrigger(const std::string& trigger) {
    if (eng::Animator* animator = FingerAnimator.Get()) animator->SetTrigger(trigger);
}

// Each entry, even into the same state, restarts timer_, from which the delays, path legs and
// pauses are measured. A new state needs its entry work here, and a case in Update if it ends by
// time.
void FingerPanel::SetState(State s) {
    Owner()->SetActive(true);
    state_ = s;
    timer_ = 0;
    switch (s) {
    case State::OFF:
    case State::DELAY:
        ShowHand(false);
        if (!keepTip_)
            if (eng::Animator* tips = HelpTipPanel.Get()) tips->SetTrigger("Hide");
        break;
    case State::DRAG_PLAY:
        ShowHand(true);
        if (eng::Transform* hand = FingerTarget.Get()) hand->SetLocalPosition(eng::Vector3(0, 0, 0));
        SetHandTrigger(playTrigger_);
        break;
    case State::DRAG_STIR:
        ShowHand(true);
        if (eng::Transform* hand = FingerTarget.Get()) hand->SetLocalPosition(eng::Vector3(stirPos_.x, stirPos_.y, 0));
        SetHandTrigger("PlayTickle");
        break;
    case State::POINT_BUTTON:
    case State::CLICK_AND_GO: {
        // The target may have been destroyed during the delay, so it is looked up only now. The
        // nested SetState has then already entered OFF, and returning keeps the rest from showing
        // the hand.
        eng::Transform* target = pointTo_.Get();
        if (!target) {
            eng::Log::Warning("FingerPanel: the target is gone; the finger is hidden");
            SetState(State::OFF);
            return;
        }
        ShowHand(true);
        PlaceHand(ConvertedPosition(target));
        SetHandTrigger(s == State::POINT_BUTTON ? Name(pointType_) : "ClickAndGo");
        break;
    }
    case State::PATH_IN:
        if (pathPoints_.empty()) {
            SetState(State::OFF);
            return;
        }
        ShowHand(true);
        pathIndex_ = 0;
        PlaceHand(pathPoints_[0]);
        SetHandTrigger("Idle");
        break;
    case State::PATH_OUT:
        SetHandTrigger("Out");
        break;
    case State::SWIPE_RIGHT:
    case State::SWIPE_LEFT:
    case State::SWIPE_UP:
    case State::SWIPE_DOWN: {
        ShowHand(true);
        eng::Transform* from = swipePos_.Get();
        PlaceHand(from ? from->Position() : eng::Vector3(0, 0, 0));
        SetHandTrigger(s == State::SWIPE_RIGHT  ? "SwipeRight"
                       : s == State::SWIPE_LEFT ? "SwipeLeft"
                       : s == State::SWIPE_UP   ? "SwipeUp"
                                                : "SwipeDown");
        break;
    }
    // No entry work: the fresh timer_ alone starts the next leg from its first point.
    case State::PATH:
    case State::PATH_STOP:
        break;
    }
}

void FingerPanel::Update() {
    timer_ += eng::Time::DeltaTime();
    keepTip_ = false;
    switch (state_) {
    case State::OFF:
        // Forgets the old request; otherwise Point would take a leftover POINT_BUTTON for the same
        // hint still waiting.
        nextState_ = State::OFF;
        break;
    case State::DELAY:
        // The test is strict, so even a delay of 0 lasts until an Update with a non-zero frame
        // time.
        if (timer_ > delayDuration_) SetState(nextState_);
        break;
    case State::CLICK_AND_GO:
        if (timer_ > kClickAndGoSeconds) SetState(State::OFF);
        break;
    case State::PATH_IN:
        if (timer_ > kPathInSeconds) SetState(State::PATH);
        break;
    case State::PATH:
        UpdatePath();
        break;
    case State::PATH_STOP:
        SetState(State::PATH);
        break;
    case State::PATH_OUT:
        if (timer_ > pauseDuration_) Repeat();
        break;
    default:
        break;
    }
}

void FingerPanel::UpdatePath() {
    const size_t index = static_cast<size_t>(std::max(pathIndex_, 0));
    if (index >= pathPoints_.size()) {
        SetState(State::OFF);
        return;
    }
    if (index + 1 >= pathPoints_.size()) {
        // A one-point path holds at its point.
        PlaceHand(pathPoints_[index]);
        SetState(State::PATH_OUT);
        return;
    }
    const eng::Vector3& from = pathPoints_[index];
    const eng::Vector3& to = pathPoints_[index + 1];
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // Half a second per unit of distance, limited at both ends: a leg of dx 3 and dy 4 is 5 long
    // and takes 2.5 s before the limits. Depth is ignored.
    const float duration = std::clamp(0.5f * std::sqrt(dx * dx + dy * dy), kMinLegSeconds, kMaxLegSeconds);
    PlaceHand(eng::Easing::Interpolate(eng::Ease::SineEaseInOut, from, to, std::min(timer_, duration), duration));
    if (timer_ >= duration) {
        ++pathIndex_;
        PlaceHand(to);
        // With three points, the leg from index 0 gives 2 < 3 and a stop; the leg from index 1
        // gives 3 < 3, which is false, and ends the run.
        SetState(index + 2 < pathPoints_.size() ? State::PATH_STOP : State::PATH_OUT);
    }
}

void FingerPanel::Repeat() {
    const float pause = pauseDuration_;
    // OFF comes first so that InPath is false; ShowPath would otherwise take the same objects for
    // a path already running and return. If a modal panel is open, the repetition ends here, as
    // both show calls then return at once.
    SetState(State::OFF);
    if (cachedPath_.empty()) {
        ShowPathPoints(std::vector<eng::Vector3>(pathPoints_), 0, pause);
        return;
    }
    std::vector<eng::SceneObject*> objects;
    objects.reserve(cachedPath_.size());
    for (const auto& ref : cachedPath_) {
        eng::SceneObject* object = ref.Get();
        if (!object) {
            eng::Log::Warning("FingerPanel: an object of the path is gone; the finger is hidden");
            cachedPath_.clear();
            return;
        }
        objects.push_back(object);
    }
    ShowPath(objects, 0, pause);
}

// --- positions ------------------------------------------------------------------------------

eng::Transform* FingerPanel::FingerPosition(eng::Transform* t) {
    if (!t) return nullptr;
    // A child named "FingerPos" lets an object choose the exact spot for the hand; without one its
    // own position serves.
    eng::Transform* pos = t->Find("FingerPos");
    return pos ? pos : t;
}

eng::Vector3 FingerPanel::ConvertedPosition(eng::Transform* t) const {
    // Goes from the target's world to screen pixels and from there to the hand's world. The camera
    // for the first step comes from SetConvertCam, else from the target's canvas, else it is the
    // main one.
    const eng::Vector3 world = t->Position();
    eng::Camera* camera = convertCamera_.Get();
    bool overlay = false;
    if (!camera) {
        if (eng::Canvas* canvas = t->GetComponentInParent<eng::Canvas>(true)) {
            camera = CanvasCamera(*canvas);
            // A screen-space canvas without a camera already has pixels as world positions, so an
            // object at (300, 200) is used as screen point (300, 200). A world-space canvas
            // without one falls through to the main camera.
            overlay = !camera && canvas->GetRenderMode() != eng::RenderMode::WorldSpace;
        }
    }
    if (!camera && !overlay) camera = eng::Camera::Main();
    const eng::Vector3 screen = camera ? camera->WorldToScreenPoint(world) : world;
    return ScreenToFingerWorld(screen);
}

eng::Vector3 FingerPanel::ScreenToFingerWorld(const eng::Vector3& screen) const {
    // camDist_ is the plane distance of the hand's canvas, so the point lands on that canvas's
    // plane whatever depth the input had.
    if (eng::Camera* camera = fingerCamera_.Get()) return camera->ScreenToWorldPoint(eng::Vector3(screen.x, screen.y, camDist_));
    return eng::Vector3(screen.x, screen.y, 0);
}

/*
 * Drives a board element as a small state machine. The public calls choose a state and set the end
 * points of its motion, and Update then moves the object each frame until the motion ends.
 * SetState restarts timer_, so the timer is the age of the current state. posFrom_ is a local
 * position during RETURN but a world position during DELETE, while posTo_ holds world positions.
 * Views, slot and helpers are held through references that may be empty, so they are tested before
 * use.
 */
#include "games/merge/elements/MergableElement.h"

#include <algorithm>

#include "games/merge/elements/CreatureEyeFollow.h"
#include "games/merge/elements/EarnCoinsConroller.h"
#include "games/merge/elements/MergeElementFactory.h"
#include "games/merge/board/MergeManager.h"
#include "games/merge/board/MergeSlot.h"
#include "games/common/PlayGameElement.h"
#include "platform/anim/Animator.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/random/Random.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/input/Finger.h"
#include "platform/math/Easing.h"
#include "progress/content/GameElementInfo.h"
#include "progress/content/MergeData.h"

void MergableElement::SetEarnCoinsConroller(EarnCoinsConroller* c) { earnCoins_ = c; }
MergeSlot* MergableElement::Slot() const { return slot_.Get(); }
void MergableElement::SetSlot(MergeSlot* slot) { slot_ = slot; }
CreatureEyeFollow* MergableElement::eyeFollowRef() const { return eyeFollow_.Get(); }
EarnCoinsConroller* MergableElement::earnCoinsConroller() const { return earnCoins_.Get(); }
PlayGameElement* MergableElement::pge() const { return pge_.Get(); }

const std::shared_ptr<GameElementInfo>& MergableElement::Element() const {
    // The method returns a reference, so the case without a view needs an empty pointer that
    // outlives the call.
    static const std::shared_ptr<GameElementInfo> none;
    PlayGameElement* view = pge_.Get();
    return view ? view->PlayElement() : none;
}

// The view, animator and eye components sit on the same object but may be added or replaced after
// this one, so the lookup is repeated on enabling.
void MergableElement::RefreshReferences() {
    creatureAnims_ = Owner()->GetComponent<eng::Animator>();
    pge_ = Owner()->GetComponent<PlayGameElement>();
    eyeFollow_ = Owner()->GetComponent<CreatureEyeFollow>();
}

void MergableElement::OnCreate() {
    RefreshReferences();
    SetState(State::IDLE);
    isPressable_ = false;
}

void MergableElement::OnEnable() { RefreshReferences(); }

void MergableElement::SetState(State state) {
    state_ = state;
    timer_ = 0;
    // The ground shadow shows only at rest; dragging, returning, merging and deleting hide it.
    if (PlayGameElement* view = pge_.Get()) view->SetShadow(state == State::IDLE);
}

void MergableElement::StartDrag(const eng::Finger& finger) {
    eng::Vector3 point = GetTransform()->Position();
    // Without a board the element's own position serves as the touch point.
    if (MergeManager* board = MergeManager::Instance())
        point = board->ArenaPosition(finger.ScreenPosition().x, finger.ScreenPosition().y, 0);
    StartDrag(finger.Index(), point);
}

void MergableElement::StartDrag(int finger, const eng::Vector3& touchWorldPoint) {
    fingerIndex_ = finger;
    startDragPos_ = GetTransform()->Position();
    posTo_ = startDragPos_;
    startDragTouchPos_ = touchWorldPoint;
    SetState(State::DRAG);
}

void MergableElement::UpdtaeTouchPos(const eng::Vector3& point) {
    if (state_ != State::DRAG) return;
    // The offset between finger and element at the start is kept, so the element does not jump
    // under the finger. With the element at x = 2 and the touch at x = 1, moving the finger to x =
    // 3 gives a target of x = 4.
    posTo_ = startDragPos_ + (point - startDragTouchPos_);
}

void MergableElement::PressElement() {
    if (!isPressable_) return;
    eng::Log::Info("Pressed element " + Owner()->Name());
    if (PressHandler) PressHandler();
}

void MergableElement::StopDrag(const eng::Finger& finger) { StopDrag(finger.Index()); }

void MergableElement::StopDrag(int finger) {
    // A second finger lifted during the drag must not end it, so the index has to match the one
    // that started it.
    if (state_ != State::DRAG || finger != fingerIndex_) return;
    eng::Log::Info(">>>>>>> Stop Drag");
    ReturnToOrigPos();
}

void MergableElement::ReturnToOrigPos() {
    SetState(State::RETURN);
    // Taken in local space because the glide ends at local zero, the place of the element under
    // its parent.
    posFrom_ = GetTransform()->LocalPosition();
    eng::Log::Info(">>>>>>> ReturnToOrigPos");
}

void MergableElement::DeleteElement(const eng::Finger& finger, const eng::Vector3& target, Action callback) {
    DeleteElement(finger.Index(), target, std::move(callback));
}

void MergableElement::DeleteElement(int finger, const eng::Vector3& target, Action callback) {
    // When the call is refused here, the callback is dropped and does not run.
    if (state_ != State::DRAG || finger != fingerIndex_) return;
    posFrom_ = GetTransform()->Position();
    posTo_ = target;
    DeleteCallBack = std::move(callback);
    SetState(State::DELETE);
    eng::Log::Info(">>>>>>> Delete");
}

void MergableElement::StartMerge() { SetState(State::MERGE); }

void MergableElement::SetIdle() { SetState(State::IDLE); }

void MergableElement::Remove() {
    // The slot lets go first, so it no longer refers to the element when the factory destroys it.
    // No member may be touched after the factory call below.
    if (MergeSlot* slot = slot_.Get()) slot->RemoveCurrentElement(true);
    SetState(State::OFF);
    PlayGameElement* view = pge_.Get();
    MergeElementFactory::DestroyMergableElement(view, false);  // destroys this component
}

void MergableElement::PromoteTime(float minutes) {
    // The time left is the length minus the age, so promoting by 30 minutes makes the element 30
    // minutes older and takes up to 1800 s off its countdown. The slot is saved so that the new
    // date is kept.
    creationDate_ = creationDate_.AddMinutes(-static_cast<double>(minutes));
    if (MergeSlot* slot = slot_.Get()) slot->SaveSlot();
}

void MergableElement::TriggerIdleAnimation() {
    if (state_ != State::IDLE) return;
    const auto& record = Element();
    if (record && (record->TypeName() == GameElementType::Vehicle || record->TypeName() == GameElementType::Wings))
        return;
    // The integer range leaves out its upper end, hence the + 1: Range(1, 9) gives 1 to 8.
    int n = eng::Random::Range(1, numOfIdleAnims + 1);
    if (eng::Animator* anim = creatureAnims_.Get()) anim->SetTrigger("Idle" + std::to_string(n));
}

void MergableElement::FinishDelete() {
    // Moved to a local because the factory call destroys this component together with its members;
    // the callback runs after that and must not rely on the element.
    Action callback = std::move(DeleteCallBack);
    DeleteCallBack = nullptr;
    SetState(State::OFF);
    MergeElementFactory::DestroyMergableElement(pge_.Get(), false);  // destroys this component
    if (callback) callback();
}

void MergableElement::Update() {
    float dt = eng::Time::DeltaTime();
    timer_ += dt;
    eng::Transform* t = GetTransform();
    switch (state_) {
        case State::OFF:
            break;
        case State::DRAG: {
            // At 60 frames per second the share is 20 / 60, a third of the remaining way per
            // frame. From a frame of 0.05 s on it is capped at 1, or the element would overshoot
            // the target.
            float share = std::min(dt * kDragFollowRate, 1.0f);
            eng::Vector3 pos = t->Position();
            t->SetPosition(pos + (posTo_ - pos) * share);
            break;
        }
        case State::RETURN:
            t->SetLocalPosition(eng::Easing::Interpolate(eng::Ease::SineEaseOut, posFrom_, eng::Vector3(0, 0, 0),
                                                         timer_, RETURN_DURATION));
            if (timer_ >= RETURN_DURATION) SetState(State::IDLE);
            break;
        case State::DELETE: {
            float s = eng::Easing::Interpolate(eng::Ease::SineEaseIn, 1.0f, 0.0f, timer_, DELETE_DURATION);
            t->SetLocalScale(eng::Vector3(s, s, s));
            t->SetPosition(eng::Easing::Interpolate(eng::Ease::SineEaseOut, posFrom_, posTo_, timer_, DELETE_DURATION));
            // Must stay the last use of the component in this branch, since FinishDelete destroys
            // it.
            if (timer_ >= DELETE_DURATION) FinishDelete();
            break;
        }
        // Both states run the timer, but TriggerIdleAnimation returns at once in MERGE, so no idle
        // animation interrupts the merge.
        case State::IDLE:
        case State::MERGE: {
            MergeData* data = MergeData::Instance();
            float delay = data ? data->CreaturesIdleAnimationDelay : 7.0f;
            if (timer_ > delay) {
                TriggerIdleAnimation();
                timer_ = 0;
            }
            break;
        }
    }
}

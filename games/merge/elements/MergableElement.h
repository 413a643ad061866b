#pragma once
// The board part of an element object, added by the element factory while the element lies on
// the board: it follows the finger while dragged, glides back to its anchor (0.2 s), shrinks
// away when deleted (0.4 s), fires idle animations, carries the creation date every countdown
// starts from and holds the hooks the factory installs (merge result, press, merge finished).
// The factory removes it at once when the view goes back to the pool, so Remove and the end of
// the delete motion destroy this component: nothing of it may be used after those calls.
#include <functional>
#include <memory>

#include "games/merge/elements/ITimePromotable.h"
#include "platform/engine/time/DateTime.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector3.h"

namespace eng {
class Animator;
class Finger;
}
class CreatureEyeFollow;
class EarnCoinsConroller;
class GameElementInfo;
class MergeSlot;
class PlayGameElement;

class MergableElement : public eng::GameBehaviour, public ITimePromotable {
public:
    enum class State { OFF = 0, IDLE = 1, DRAG = 2, RETURN = 3, MERGE = 4, DELETE = 5 };
    using MergeHandler = std::function<MergableElement*(MergableElement* other, int levelIncrease)>;
    using Action = std::function<void()>;

    static constexpr float RETURN_DURATION = 0.2f;
    static constexpr float DELETE_DURATION = 0.4f;
    static constexpr int numOfIdleAnims = 8;
    /// Share of the remaining drag distance covered per second (at most all of it per frame).
    static constexpr float kDragFollowRate = 20.0f;

    /// Merge-result rule: the new board element, or null when the two do not merge.
    MergeHandler MergeIntoHandler;
    /// Run by the slot after the element's merge animation.
    Action MergeOnFinish;
    /// Run when a pressable element is pressed.
    Action PressHandler;
    /// Run once when the delete motion ends.
    Action DeleteCallBack;

    const eng::DateTime& CreationDate() const { return creationDate_; }
    void SetCreationDate(const eng::DateTime& date) { creationDate_ = date; }
    bool IsPressable() const { return isPressable_; }
    void SetIsPressable(bool value) { isPressable_ = value; }
    MergeSlot* Slot() const;
    void SetSlot(MergeSlot* slot);
    CreatureEyeFollow* eyeFollowRef() const;
    EarnCoinsConroller* earnCoinsConroller() const;
    void SetEarnCoinsConroller(EarnCoinsConroller* c);
    PlayGameElement* pge() const;

    State GetState() const { return state_; }
    float timer() const { return timer_; }
    int fingerIndex() const { return fingerIndex_; }
    const eng::Vector3& posTo() const { return posTo_; }
    /// The view's record.
    const std::shared_ptr<GameElementInfo>& Element() const;
    bool IsIdle() const { return state_ == State::IDLE; }
    /// DRAG, RETURN or DELETE.
    bool IsDragged() const { return state_ == State::DRAG || state_ == State::RETURN || state_ == State::DELETE; }
    bool IsMerged() const { return state_ == State::MERGE; }

    /// Starts a drag: the finger's index, the element's world position (also the drag target)
    /// and the finger's point on the board plane; state DRAG.
    void StartDrag(const eng::Finger& finger);
    /// StartDrag with a finger index and its point on the board plane.
    void StartDrag(int finger, const eng::Vector3& touchWorldPoint);
    /// In DRAG: the target becomes the drag start plus the finger's movement since the drag began.
    void UpdtaeTouchPos(const eng::Vector3& point);
    /// When pressable: logs "Pressed element <name>" and runs PressHandler.
    void PressElement();
    /// In DRAG and for the dragging finger: the return motion.
    void StopDrag(const eng::Finger& finger);
    void StopDrag(int finger);
    /// State RETURN from the current local position.
    void ReturnToOrigPos();
    /// In DRAG and for the dragging finger: shrinks and flies to the world point, then goes back
    /// to the pool and runs the callback once.
    void DeleteElement(const eng::Finger& finger, const eng::Vector3& target, Action callback);
    void DeleteElement(int finger, const eng::Vector3& target, Action callback);
    /// State MERGE.
    void StartMerge();
    /// State IDLE.
    void SetIdle();
    /// Lets the slot go (saving it), state OFF, back to the pool. Destroys this component.
    void Remove();
    /// Moves the creation date back by the minutes and saves the element's slot.
    void PromoteTime(float minutes) override;
    /// In IDLE, for anything but vehicles and wings: fires "Idle1".."Idle8" at random.
    void TriggerIdleAnimation();

    /// Finds its references, state IDLE, not pressable.
    void OnCreate() override;
    /// Finds its references again.
    void OnEnable() override;
    /// Advances the timer and the motion of the state.
    void Update() override;

private:
    void SetState(State state);
    void RefreshReferences();
    /// The end of the delete motion; destroys this component.
    void FinishDelete();

    eng::DateTime creationDate_;
    eng::Ref<PlayGameElement> pge_;
    eng::Ref<CreatureEyeFollow> eyeFollow_;
    eng::Ref<eng::Animator> creatureAnims_;
    eng::Ref<EarnCoinsConroller> earnCoins_;
    eng::Ref<MergeSlot> slot_;
    State state_ = State::OFF;
    float timer_ = 0;
    int fingerIndex_ = -1;
    eng::Vector3 startDragTouchPos_{0, 0, 0};
    eng::Vector3 startDragPos_{0, 0, 0};
    eng::Vector3 posTo_{0, 0, 0};
    eng::Vector3 posFrom_{0, 0, 0};
    bool isPressable_ = false;
};

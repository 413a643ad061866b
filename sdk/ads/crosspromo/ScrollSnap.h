#pragma once
// Paging of a horizontal scroll view: records the content position that shows each page, snaps
// the content to whole pages with a quadratic ease-out after a drag or a page command, turns one
// page on a short fast swipe and keeps optional pagination toggles in step. OnChange reports
// every change of the current page (not the start page). Lives on the scroll view's object and
// works only once initialised (at Start unless InitializeOnStart is off). The page buttons'
// listeners are removed with the component. Main thread.
#include <vector>

#include "platform/engine/core/Event.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/math/Vector3.h"
#include "platform/ui/events/PointerHandlers.h"
#include "platform/ui/controls/ScrollView.h"

namespace Quorvin::Testing::Components {

/// Raised with a page index.
using ScrollChangeEvent = eng::Event<int>;

class ScrollSnap : public eng::GameBehaviour,
                   public eng::IBeginDragHandler,
                   public eng::IEndDragHandler,
                   public eng::IDragHandler {
public:
    /// Page shown at initialisation.
    int _startingScreen = 0;
    /// A drag of more frames than this is never a fast swipe.
    int _fastSwipeTarget = 30;
    /// Buttons that page forward and back; the parent of one toggle per page.
    eng::Ref<eng::SceneObject> NextButton;
    eng::Ref<eng::SceneObject> PrevButton;
    eng::Ref<eng::SceneObject> Pagination;
    bool UseFastSwipe = true;
    /// Horizontal drag distance (content local units) above which a short drag turns a page.
    int FastSwipeThreshold = 100;
    /// Gap between pages when the component lays them out.
    float ItemSpacing = 0.0f;
    bool InitializeOnStart = true;
    /// Lay the pages out side by side at the component's width at initialisation.
    bool ShouldDistributePages = false;
    ScrollChangeEvent OnChange;

    bool IsInitialized() const { return isInitialized_; }
    /// Records the page positions, shows the start page (no event) and binds the buttons; a
    /// second call does nothing. Content without pages logs an error and stays uninitialised.
    void Initialize();
    void NextScreen();
    void PreviousScreen();
    /// Forward when direction > 0, else back.
    void ChangeScreen(int direction);
    /// Moves to a page (the caller gives a valid index), raising OnChange only when asked.
    void ChangeScreen(int index, bool triggerChangeEvent);

    /// The page reported as current (-1 before initialisation).
    int CurrentScreen() const { return _currentScreen; }
    int TargetScreen() const { return _targetScreen; }
    int PageCount() const { return _screens; }
    /// The content position that shows a page.
    const eng::Vector3& PagePosition(int index) const { return _positions.at(static_cast<size_t>(index)); }
    /// Half the distance between the first two pages (0 with one page).
    float MaxDistance() const { return _maxDistance; }
    /// 0 still, 1 and 2 waiting, 3 moving.
    int LerpStep() const { return _lerp; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnBeginDrag(eng::PointerEventData& data) override;
    void OnEndDrag(eng::PointerEventData& data) override;
    void OnDrag(eng::PointerEventData& data) override;

private:
    void DistributePages();
    void SetNewScreen(int index);
    void MoveTo(int target);
    int ClosestScreen() const;
    eng::Transform* Container() const { return _screensContainer.Get(); }

    eng::Vector3 _startPosition;
    eng::Ref<eng::Transform> _screensContainer;
    int _screens = 0;
    bool _fastSwipeTimer = false;
    int _fastSwipeCounter = 0;
    std::vector<eng::Vector3> _positions;
    eng::Ref<eng::ScrollView> _scrollRect;
    int _targetScreen = 0;
    int _lerp = 0;
    int _currentScreen = -1;
    float _maxDistance = 0.0f;
    bool isInitialized_ = false;
    float _tweenStartTime = 0.0f;
    eng::Vector3 _tweenStartPosition;
    float _tweenDuration = 0.0f;
    bool isDragging = false;
    eng::Subscription nextClick_;
    eng::Subscription prevClick_;
};

}  // namespace Quorvin::Testing::Components

/*
 * Pages a scroll view by moving its content between recorded positions. Initialize fills the
 * positions and must succeed before Update or a drag can page. Page commands and drag ends meet in
 * MoveTo, which reports the new page at once through SetNewScreen and sets _lerp to 1; Update then
 * steps it to 3, slides the content and returns it to 0. At 0, outside a drag, Update pins the
 * content to the current page. Dragging resets _lerp so that a running slide does not fight the
 * pointer.
 */
#include "sdk/ads/crosspromo/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/controls/Toggle.h"

namespace Quorvin::Testing::Components {

void ScrollSnap::Start() {
    if (InitializeOnStart) Initialize();
}

void ScrollSnap::Initialize() {
    if (isInitialized_) return;
    _scrollRect = GetComponent<eng::ScrollView>();
    eng::ScrollView* scroll = _scrollRect.Get();
    if (!scroll || !scroll->Content()) {
        eng::Log::Error("ScrollSnap: " + Owner()->Name() + " has no scroll view with a content");
        return;
    }
    _screensContainer = scroll->Content();
    if (ShouldDistributePages) DistributePages();
    _lerp = 0;
    _screens = Container()->ChildCount();
    if (_screens == 0) {
        eng::Log::Error("ScrollSnap: the content of " + Owner()->Name() + " has no pages");
        return;
    }
    _positions.clear();
    for (int i = 0; i < _screens; ++i) {
        // Each page's position is read back after scrolling to it: three pages use 0, 0.5 and 1.
        // The guard avoids dividing by zero with one page.
        if (_screens > 1) scroll->SetHorizontalNormalizedPosition(static_cast<float>(i) / float(_screens - 1));
        _positions.push_back(Container()->LocalPosition());
    }
    _startingScreen = std::clamp(_startingScreen, 0, _screens - 1);
    if (_screens > 1) scroll->SetHorizontalNormalizedPosition(static_cast<float>(_startingScreen) / float(_screens - 1));
    // Set before SetNewScreen, so the start page updates the toggles without raising OnChange.
    _currentScreen = _startingScreen;
    SetNewScreen(_startingScreen);
    if (eng::SceneObject* next = NextButton.Get())
        if (auto* button = next->GetComponent<eng::Button>()) nextClick_ = button->onClick.Subscribe([this] { NextScreen(); });
    if (eng::SceneObject* prev = PrevButton.Get())
        if (auto* button = prev->GetComponent<eng::Button>())
            prevClick_ = button->onClick.Subscribe([this] { PreviousScreen(); });
    if (_screens >= 2) _maxDistance = eng::Vector3::Distance(_positions[0], _positions[1]) * 0.5f;
    isInitialized_ = true;
}

void ScrollSnap::DistributePages() {
    auto* own = dynamic_cast<eng::RectTransform*>(GetTransform());
    const float width = own ? own->GetRect().width : 0.0f;
    eng::Transform* container = Container();
    float lastX = 0.0f;
    for (int k = 0; k < container->ChildCount(); ++k) {
        if (auto* child = dynamic_cast<eng::RectTransform*>(container->GetChild(k))) {
            // At width 300 and spacing 20 three pages sit at 0, 320 and 640; the container's right
            // offset then takes the last value.
            lastX = (width + ItemSpacing) * static_cast<float>(k);
            child->SetAnchoredPosition({lastX, 0.0f});
        }
    }
    if (auto* rect = dynamic_cast<eng::RectTransform*>(container)) rect->SetOffsetMax({lastX, 0.0f});
}

void ScrollSnap::SetNewScreen(int index) {
    if (eng::SceneObject* pagination = Pagination.Get()) {
        eng::Transform* parent = pagination->GetTransform();
        for (int k = 0; k < parent->ChildCount(); ++k)
            if (auto* toggle = parent->GetChild(k)->Owner()->GetComponent<eng::Toggle>()) toggle->SetIsOn(k == index);
    }
    if (index != _currentScreen) {
        // Stored before the event, so a listener reading CurrentScreen gets the new page.
        _currentScreen = index;
        OnChange.Invoke(index);
    }
}

void ScrollSnap::MoveTo(int target) {
    _targetScreen = target;
    _lerp = 1;
    SetNewScreen(target);
}

// At the last page the target is the current page: the content slides back and no event is raised.
void ScrollSnap::NextScreen() { MoveTo(std::min(_currentScreen + 1, _screens - 1)); }

void ScrollSnap::PreviousScreen() { MoveTo(std::max(_currentScreen - 1, 0)); }

void ScrollSnap::ChangeScreen(int direction) {
    if (direction > 0)
        NextScreen();
    else
        PreviousScreen();
}

void ScrollSnap::ChangeScreen(int index, bool triggerChangeEvent) {
    // Making the page current beforehand leaves SetNewScreen no change to report.
    if (!triggerChangeEvent) _currentScreen = index;
    MoveTo(index);
}

int ScrollSnap::ClosestScreen() const {
    const eng::Vector3 at = Container()->LocalPosition();
    int closest = 0;
    float best = INFINITY;
    for (size_t i = 0; i < _positions.size(); ++i) {
        const float d = eng::Vector3::Distance(at, _positions[i]);
        if (d < best) {
            best = d;
            closest = static_cast<int>(i);
        }
    }
    return closest;
}

void ScrollSnap::OnBeginDrag(eng::PointerEventData&) {
    if (!isInitialized_) return;
    _startPosition = Container()->LocalPosition();
    _fastSwipeCounter = 0;
    _fastSwipeTimer = true;
    isDragging = true;
}

void ScrollSnap::OnDrag(eng::PointerEventData&) { _lerp = 0; }

void ScrollSnap::OnEndDrag(eng::PointerEventData&) {
    isDragging = false;
    _fastSwipeTimer = false;
    eng::ScrollView* scroll = _scrollRect.Get();
    if (!isInitialized_ || !scroll || !scroll->Horizontal()) return;
    const int target = ClosestScreen();
    // Content moves left when paging forward: from 0 to -150 gives d = 150, above the default
    // threshold of 100, so a short drag turns to the next page. A drag that already reaches
    // another page goes to the closest one instead.
    const float d = _startPosition.x - Container()->LocalPosition().x;
    if (UseFastSwipe && _fastSwipeCounter <= _fastSwipeTarget && std::fabs(d) > static_cast<float>(FastSwipeThreshold) &&
        target == _currentScreen) {
        ChangeScreen(static_cast<int>(d) > 0 ? 1 : -1);
        return;
    }
    MoveTo(target);
}

void ScrollSnap::Update() {
    if (!isInitialized_) return;
    eng::Transform* container = Container();
    if (!container) return;
    if (_lerp == 1 || _lerp == 2) {
        ++_lerp;
        // Reached on the second update after MoveTo, so the slide begins from wherever the content
        // is by then.
        if (_lerp == 3) {
            _tweenStartTime = static_cast<float>(eng::Time::GetTime());
            _tweenStartPosition = container->LocalPosition();
            const float distance = eng::Vector3::Distance(_tweenStartPosition, _positions[size_t(_targetScreen)]);
            // Pages 300 apart give _maxDistance 150, so a full page takes 300 / 150 / 3, about
            // 0.67 s, and half a page half that. With one page the duration is 0 and the next
            // update jumps straight to the target.
            _tweenDuration = _maxDistance > 0.0f ? distance / _maxDistance / 3.0f : 0.0f;
        }
    } else if (_lerp == 3) {
        const float now = static_cast<float>(eng::Time::GetTime());
        const eng::Vector3& target = _positions[size_t(_targetScreen)];
        if (now < _tweenStartTime + _tweenDuration) {
            const float t = (now - _tweenStartTime) / _tweenDuration;
            // Halfway in time (t = 0.5) the content is already three quarters of the way.
            const float e = std::clamp(1.0f - (1.0f - t) * (1.0f - t), 0.0f, 1.0f);
            container->SetLocalPosition(_tweenStartPosition + (target - _tweenStartPosition) * e);
        } else {
            container->SetLocalPosition(target);
            _lerp = 0;
        }
    } else if (_lerp == 0 && !isDragging) {
        container->SetLocalPosition(_positions[size_t(_currentScreen)]);
    }
    // Counts updates, not seconds, so the time allowed for a fast swipe depends on the frame rate.
    if (_fastSwipeTimer) ++_fastSwipeCounter;
}

void ScrollSnap::OnDestroy() {
    nextClick_.Reset();
    prevClick_.Reset();
}

}  // namespace Quorvin::Testing::Components

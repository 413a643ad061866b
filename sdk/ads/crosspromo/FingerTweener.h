#pragma once
// The finger hint of a playable video: a finger image (descendant "Finger") that taps at a point
// or swipes from one point to another, looping while the hint runs. Its local position (0, 0)
// is the centre of the video. Hide cancels only the finger's own tweens. Main thread.
#include <string>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/tasks/Task.h"
#include "platform/math/Vector2.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/canvas/RectTransform.h"

namespace Quorvin::SDK::Components {

class FingerTweener : public eng::GameBehaviour {
public:
    /// Seconds of the fades and of the swipe's move.
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kSwipeSeconds = 0.7f;

    /// Sprite names of the finger pressing and raised (set by the content).
    std::string fingerDown;
    std::string fingerNormal;

    /// The latest hint object created, or none.
    static FingerTweener* Instance() { return S().instance_.Get(); }

    void OnCreate() override;
    void Start() override;
    /// A looping (when loop) tap hint at a local position.
    void Tap(const eng::Vector2& pos, bool loop);
    /// A looping (when loop) swipe hint between two local positions.
    void Swipe(const eng::Vector2& from, const eng::Vector2& to, bool loop);
    /// Stops the hint and hides the finger.
    void Hide();

    bool IsTweening() const { return tweening; }
    eng::Image* Finger() const { return finger.Get(); }


private:
    void TakeReferences();
    void ShowFinger(const eng::Vector2& at);
    void FadeFinger(float to, std::function<void()> onComplete);
    eng::Task TapTask(eng::Vector2 pos, bool loop);

    // State of the run (see eng::RunState).
    struct Statics {
        eng::Ref<FingerTweener> instance_;
    };
    static Statics& S();

    eng::Ref<eng::Image> finger;
    eng::Ref<eng::RectTransform> rt;
    eng::Ref<eng::RectTransform> fingerRT;
    bool tweening = false;
};

}  // namespace Quorvin::SDK::Components

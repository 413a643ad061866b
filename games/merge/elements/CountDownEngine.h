#pragma once
// Turns an egg or a money box into a timed element: shows the time left on the element's
// "txtTimeLeft" label ("mm:ss") and runs the finish chain when the time is up or the cancel
// chain when cancelled. The time left is never stored: it is computed from the board element's
// creation date, so it survives saving and moves with PromoteTime.
#include <functional>
#include <vector>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class Canvas;
class Label;
class SceneObject;
}
class MergableElement;

class CountDownEngine : public eng::GameBehaviour {
public:
    using Action = std::function<void()>;
    /// Actions run in order over a copy, so an action may change the chain.
    using Chain = std::vector<Action>;

    /// The number of engines counting now.
    static int CountActives();

    bool IsCounting() const { return isCounting_; }
    /// Seconds left: the length minus the time since the element's creation, at least 0.
    float SecondsLeft() const;
    float secondsToCount() const { return secondsToCount_; }
    Chain& OnFinishCountDown() { return onFinish_; }
    Chain& OnCancelCountDown() { return onCancel_; }

    /// Stores the length, shows the canvas and starts counting.
    void StartCountDown(float seconds);
    /// Ends the count and runs the finish chain.
    void StopCounting();
    /// Ends the count (when counting) and runs the cancel chain (also when not counting).
    void CancelCounting();
    /// The label text for a number of seconds: minutes and seconds of the hour, "mm:ss".
    static std::string FormatTimeLeft(float seconds);

    void OnCreate() override { Init(); }
    /// Stops on time and shows the time left.
    void Update() override;
    /// A destroyed engine that was counting no longer counts.
    void OnDestroy() override;

private:
    void Init();
    void FinishCounting();
    void ShowCanvas(bool visible);
    static void Run(const Chain& chain);

    float secondsToCount_ = 0;
    Chain onFinish_;
    Chain onCancel_;
    eng::Ref<eng::Label> txt_;
    eng::Ref<eng::Canvas> countdownCanvas_;
    eng::Ref<eng::SceneObject> background_;
    eng::Ref<MergableElement> element_;
    bool isCounting_ = false;
    bool isReady_ = false;
};

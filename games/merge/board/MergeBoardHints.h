#pragma once
// The board's idle hints, a part of MergeManager: after "HintTime" seconds in IDLE without a
// cancelling input the tutorial finger points at the most useful action, in this order: the
// lucky-wheel button, a merge pair, a purchase, a deletion, the play button. Only Cancel restarts
// the count. Main thread.
#include <vector>

namespace eng {
class Camera;
class SceneObject;
}  // namespace eng
class MergeManager;
class MergeSlot;

class MergeBoardHints {
public:
    /// Seconds without input before a hint when the remote "HintTime" is not set.
    static constexpr float kDefaultHintTime = 5;

    explicit MergeBoardHints(MergeManager& board) : board_(board) {}

    /// One IDLE frame: counts the idle time and, past the hint time, shows the first hint that
    /// applies (nothing while the finger shows or the level-up window is open).
    void Show();
    /// Hint timer to 0, the finger hidden.
    void Cancel();
    float Timer() const { return timer_; }

    /// The finger points at a target seen through a camera (the tutorial's steps too).
    void PointFinger(eng::SceneObject* target, eng::Camera* cam, float delay, int pointType);
    /// The finger draws a path over the slots' element anchors, seen by the board camera.
    void ShowMergePath(const std::vector<MergeSlot*>& path);

private:
    /// Reads "HintTime" once; true when it did.
    bool LoadTimeToHint();
    bool TryShowLuckyWheelHint();
    bool TryShowMergeHint();
    bool TryShowBuyHint();
    bool TryDeleteHint();
    bool TryShowPlayJumpGameHint();

    MergeManager& board_;
    float timer_ = 0;
    float timeToHint_ = -1;
};

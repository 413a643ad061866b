#pragma once
// A progress bar with a "pos/max" label (the round's bars reached). An animated Set eases the
// drawn position out over min(|pos - last| x 0.2 + 0.3, 1) s, ticking "ProgressBarElement" at
// every label change; the label rounds halves to even. The animation runs as a task of the bar.
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class Animator;
class Image;
class Label;
class RectTransform;
}  // namespace eng

class InventoryProgressBar : public eng::GameBehaviour {
public:
    bool sfx = true;

    /// Stops the running animation. Without anim shows pos at once and answers 0; with anim
    /// animates after delay and answers the duration plus the delay.
    float Set(int pos, int max, bool anim, float delay);
    void SetNow(int pos, int max);
    /// Shows "pos/max"; true when pos differs from the number shown before.
    bool SetLabel(int pos, int max);
    /// The fill's width for pos of max (0.0001 of the range for max 0).
    void SetBar(float pos, int max);
    void SetEmpty();

    int LastPos() const { return lastPos; }
    int CurPos() const { return curPos; }
    float PosMid() const { return posMid; }

    void OnCreate() override;

private:
    eng::Task Animate(int pos, int max, float duration, float delay);

    eng::Ref<eng::Label> progressLabel;
    eng::Ref<eng::RectTransform> progressFill;
    float fillMin = 0;
    float fillMax = 0;
    int lastPos = 0;
    int curPos = 0;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::Image> newElementIcon;
    float posMid = 0;
};

#pragma once
// A world-progress bar: the width of "ProgressFill" is maxValue x the fill fraction, where
// maxValue is the distance from "FillMin" to "FillMax". Writing the target moves the width at
// `speed` UI units per second until it is within 0.01 of it; a step never passes the target.
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class RectTransform;
}

class ProgressBar : public eng::GameBehaviour {
public:
    static constexpr float speed = 100;

    void OnCreate() override { Init(); }
    void Update() override;

    /// Finds the fill and measures the full width, once.
    void Init();
    /// The target, shown at once (the fill's height kept).
    void SetImmediate(float p);
    float CurrentNormalizedProgress() const { return currentNormalizedProgress; }
    /// Stores the target and starts moving toward it.
    void SetCurrentNormalizedProgress(float p);
    /// The shown fraction (the fill's width over maxValue; 0 without a width to fill).
    float ShownProgress() const;
    bool IsUpdating() const { return isUpdateRequired; }
    float MaxValue() const { return maxValue; }

private:
    void SetWidth(float width);

    float currentNormalizedProgress = 0;
    bool isUpdateRequired = false;
    float maxValue = 0;
    eng::Ref<eng::RectTransform> progressBar;
    bool isReady = false;
};

#pragma once
// One radial stat bar of the upgrade screen: its fill ("BadgeFill") eases toward a value in
// 0..1 at lerpSpeed fill units per second, never passing it; a lerpSpeed of 0 jumps.
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class Image;
}

class StatBar : public eng::GameBehaviour {
public:
    // Scene-set fields.
    eng::Ref<eng::Image> radialImage;
    /// Fill units per second; 0 means no animation.
    float lerpSpeed = 1;

    /// Finds "BadgeFill" when unset, stops animating and shows the current value at once.
    void OnCreate() override;
    void Update() override;

    /// The value limited to 0..1, shown at once.
    void ApplyImmediate(float value01);
    /// Eases toward the value limited to 0..1 (at once with a lerpSpeed of 0).
    void SetValue(float value01);
    /// SetValue(target + delta).
    void Add(float delta);
    /// The shown fill.
    float Value() const { return current; }
    float Target() const { return target; }
    bool IsAnimating() const { return isAnim; }

private:
    void ShowCurrent();

    float current = 1;
    float target = 1;
    bool isAnim = false;
};

#pragma once
// The row of step bars of an upgrade button: every image named exactly "bar" under it
// (inactive ones included), in hierarchy order. Bar i shows when i < Length and is full when
// i < curBars.
#include <vector>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Color.h"

namespace eng {
class Image;
}

class UpgradeProgressBar : public eng::GameBehaviour {
public:
    /// Bars shown.
    int Length = 0;
    /// Bars filled.
    int curBars = 0;
    // Scene-set colours.
    eng::Color EmptyBarColor{0.3f, 0.3f, 0.35f, 1};
    eng::Color FullBarColor{1, 0.8f, 0.2f, 1};

    void OnCreate() override { Init(); }
    /// Collects the bars once.
    void Init();
    /// curBars = bars limited to 0..Length.
    void SetCurrentBars(int bars);
    void SetLength(int bars) { Length = bars; }
    /// Shows Length bars and colours the first curBars full.
    void Refresh();
    const std::vector<eng::Ref<eng::Image>>& Bars() const { return bars; }

private:
    std::vector<eng::Ref<eng::Image>> bars;
    bool isReady = false;
};

/*
 * Collects the bar images once and paints them from two counts. The setters only store numbers, so
 * the screen changes when Refresh runs.
 */
#include "games/flight/screens/UpgradeProgressBar.h"

#include <algorithm>

#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/graphics/Image.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

void UpgradeProgressBar::Init() {
    if (isReady) return;
    isReady = true;
    for (eng::Image* image : GameUtils::FindDeepChildren<eng::Image>(GetTransform()))
        if (image->Owner()->Name() == "bar") bars.emplace_back(image);
}

// The inner max keeps the upper bound from dropping below 0, which std::clamp does not allow: with
// Length -1 a request for 3 gives 0. Length has to be set before this call to count.
void UpgradeProgressBar::SetCurrentBars(int bars_) { curBars = std::clamp(bars_, 0, std::max(Length, 0)); }

void UpgradeProgressBar::Refresh() {
    Init();
    for (size_t i = 0; i < bars.size(); ++i) {
        eng::Image* bar = bars[i].Get();
        if (!bar) continue;
        const int index = static_cast<int>(i);
        bar->Owner()->SetActive(index < Length);
        bar->SetColor(index < curBars ? FullBarColor : EmptyBarColor);
    }
}

/*
 * Drives a bar by changing the width of its fill. SetImmediate writes the width directly, while
 * SetCurrentNormalizedProgress only stores a target and raises isUpdateRequired, which Update
 * clears on arrival.
 */
#include "games/flight/screens/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/ui/canvas/RectTransform.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

void ProgressBar::Init() {
    if (isReady) return;
    isReady = true;
    if (eng::Transform* fill = GameUtils::DeepChild(GetTransform(), "ProgressFill"))
        progressBar = fill->Owner()->GetComponent<eng::RectTransform>();
    eng::Transform* min = GameUtils::DeepChild(GetTransform(), "FillMin");
    eng::Transform* max = GameUtils::DeepChild(GetTransform(), "FillMax");
    // Markers at x = -150 and x = 150 give 300. If either is missing maxValue keeps its 0, and the
    // checks on it prevent a division by zero.
    if (min && max) maxValue = max->LocalPosition().x - min->LocalPosition().x;
}

void ProgressBar::SetWidth(float width) {
    if (!progressBar) return;
    const eng::Vector2 size = progressBar->SizeDelta();
    progressBar->SetSizeDelta({width, size.y});
}

void ProgressBar::SetImmediate(float p) {
    Init();
    currentNormalizedProgress = p;
    SetWidth(maxValue * p);
}

void ProgressBar::SetCurrentNormalizedProgress(float p) {
    currentNormalizedProgress = p;
    isUpdateRequired = true;
}

float ProgressBar::ShownProgress() const {
    if (!progressBar || maxValue <= 0) return 0;
    return progressBar->GetRect().width / maxValue;
}

void ProgressBar::Update() {
    if (!isUpdateRequired) return;
    if (!progressBar || maxValue <= 0) {
        isUpdateRequired = false;
        return;
    }
    const float width = progressBar->GetRect().width;
    // Progress is read back from the real width. With a target of 0.5, a width of 120 and a
    // maxValue of 300, diff is 0.1; a frame of 0.02 s then adds min(2, 30) = 2 units, giving 122.
    const float diff = currentNormalizedProgress - width / maxValue;
    if (std::fabs(diff) <= 0.01f) {
        isUpdateRequired = false;
        return;
    }
    // Never beyond the target, so the bar stops instead of swinging around it.
    const float step = std::min(speed * eng::Time::DeltaTime(), std::fabs(diff) * maxValue);
    SetWidth(width + (diff > 0 ? step : -step));
}

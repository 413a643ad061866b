/*
 * Shows a value as the fill of a radial image. SetValue and Add move only the target and start the
 * easing, Update brings current towards it, and ShowCurrent copies current to the image if there
 * is one.
 */
#include "games/flight/screens/StatBar.h"

#include "platform/engine/time/Time.h"
#include "platform/math/FloatMath.h"
#include "platform/ui/graphics/Image.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {
float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
}  // namespace

void StatBar::OnCreate() {
    if (!radialImage) radialImage = GameUtils::DeepChild<eng::Image>(GetTransform(), "BadgeFill");
    isAnim = false;
    ShowCurrent();
}

void StatBar::ShowCurrent() {
    if (radialImage) radialImage->SetFillAmount(current);
}

void StatBar::ApplyImmediate(float value01) {
    current = target = Clamp01(value01);
    ShowCurrent();
}

void StatBar::SetValue(float value01) {
    target = Clamp01(value01);
    if (eng::FloatMath::Approximately(lerpSpeed, 0)) {
        ApplyImmediate(target);
        return;
    }
    isAnim = true;
}

// Adds to the target, not to the shown fill, so quick calls accumulate: from a target of 0.5, two
// calls with 0.1 aim at 0.7 even if the fill has not moved yet.
void StatBar::Add(float delta) { SetValue(Clamp01(target + delta)); }

void StatBar::Update() {
    if (!isAnim || !radialImage) return;
    if (eng::FloatMath::Approximately(lerpSpeed, 0)) {
        current = target;
    } else if (eng::FloatMath::Approximately(current, target)) {
        isAnim = false;
        return;
    } else {
        current = eng::FloatMath::MoveTowards(current, target, lerpSpeed * eng::Time::DeltaTime());
    }
    ShowCurrent();
}

/*
 * Shows progress as a "pos/max" label and a fill width, either at once or animated. Set stops a
 * running animation, then jumps through SetNow or starts Animate, and returns the time the change
 * is planned to take. lastPos holds the last position that was fully reached, while posMid follows
 * the position on screen, so an interrupted animation can carry on from where it stood.
 */
#include "games/petjump/ui/InventoryProgressBar.h"

#include <cmath>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/math/Easing.h"
#include "platform/math/FloatMath.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/audio/AudioManager.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

void InventoryProgressBar::OnCreate() {
    eng::Transform* root = GetTransform();
    progressLabel = GameUtils::DeepChild<eng::Label>(root, "ProgressLabel");
    progressFill = GameUtils::DeepChild<eng::RectTransform>(root, "ProgressFill");
    if (eng::RectTransform* fill = progressFill.Get()) {
        // The x positions of the two marker children serve as the fill widths for empty and full;
        // a missing marker leaves its bound as it was.
        if (auto* mn = GameUtils::DeepChild<eng::RectTransform>(fill->GetTransform(), "FillMin")) fillMin = mn->AnchoredPosition().x;
        if (auto* mx = GameUtils::DeepChild<eng::RectTransform>(fill->GetTransform(), "FillMax")) fillMax = mx->AnchoredPosition().x;
    }
    animator = GetComponent<eng::Animator>();
    newElementIcon = GameUtils::DeepChild<eng::Image>(root, "NewElementIcon");
}

float InventoryProgressBar::Set(int pos, int max, bool anim, float delay) {
    StopAllTasks();
    // An inactive bar is set directly instead of starting an animation task on it.
    if (!anim || !Owner()->ActiveInHierarchy()) {
        SetNow(pos, max);
        return 0;
    }
    // Each step adds 0.2 s to a base of 0.3 s, capped at 1 s: from 2 to 5 takes 0.9 s, while four
    // steps would give 1.1 s and are cut to 1 s.
    const float duration = std::min(static_cast<float>(std::abs(pos - lastPos)) * 0.2f + 0.3f, 1.0f);
    StartTask(Animate(pos, max, duration, delay));
    return duration + delay;
}

void InventoryProgressBar::SetNow(int pos, int max) {
    if (eng::Label* l = progressLabel.Get()) l->Owner()->SetActive(true);
    SetLabel(pos, max);
    SetBar(static_cast<float>(pos), max);
    lastPos = pos;
    posMid = static_cast<float>(pos);
}

// Returns whether the shown number changed, which Animate uses to time its sound.
bool InventoryProgressBar::SetLabel(int pos, int max) {
    if (eng::Label* l = progressLabel.Get()) l->SetText(std::to_string(pos) + "/" + std::to_string(max));
    const bool changed = pos != curPos;
    curPos = pos;
    return changed;
}

void InventoryProgressBar::SetBar(float pos, int max) {
    eng::RectTransform* fill = progressFill.Get();
    if (!fill) return;
    // Avoids dividing by zero and leaves the bar practically at fillMin. Otherwise the width is
    // interpolated: with bounds 10 and 110, 3 of 4 gives 10 + 0.75 * 100 = 85.
    const float f = max == 0 ? 0.0001f : pos / static_cast<float>(max);
    eng::Vector2 size = fill->SizeDelta();
    size.x = fillMin + f * (fillMax - fillMin);
    fill->SetSizeDelta(size);
}

void InventoryProgressBar::SetEmpty() {
    if (eng::Label* l = progressLabel.Get()) l->Owner()->SetActive(false);
    if (eng::RectTransform* fill = progressFill.Get()) {
        eng::Vector2 size = fill->SizeDelta();
        size.x = 0;
        fill->SetSizeDelta(size);
    }
}

eng::Task InventoryProgressBar::Animate(int pos, int max, float duration, float delay) {
    if (pos == lastPos) {
        SetNow(pos, max);
        co_return;
    }
    if (delay > 0) co_await eng::WaitSeconds(delay);
    if (eng::Animator* a = animator.Get()) a->SetTrigger("Change");
    // Read after the delay and taken from posMid, not lastPos, so the bar does not jump back after
    // an interrupted run.
    const float from = posMid;
    float t = 0;
    while (true) {
        co_await eng::NextFrame();
        t += eng::Time::DeltaTime();
        // Time is clamped to duration so a long last frame cannot carry the easing past pos.
        posMid = eng::Easing::Interpolate(eng::Ease::SineEaseOut, from, static_cast<float>(pos), std::min(t, duration), duration);
        // The sound follows the rounded number, not the frame: going from 2 to 5 it plays at most
        // three times, fewer if a long frame skips a number.
        if (SetLabel(eng::FloatMath::RoundToInt(posMid), max) && sfx)
            if (AudioManager* audio = AudioManager::Instance()) audio->Play("ProgressBarElement", 0);
        SetBar(posMid, max);
        if (t >= duration) break;
    }
    if (eng::Animator* a = animator.Get()) a->SetTrigger("Idle");
    // Ends on the exact target and only now records it in lastPos, which the next Set measures its
    // distance from.
    SetNow(pos, max);
}

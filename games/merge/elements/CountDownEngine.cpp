/*
 * Runs a countdown on a board element, shows the time left and calls a chain of actions when it
 * ends or is cancelled. Time is measured from the element's creation date, not from
 * StartCountDown. The public start, stop and cancel calls run Init themselves, so none needs it
 * done beforehand. The shared count of active countdowns goes up once per start and down once per
 * end, with isCounting_ guarding both.
 */
#include "games/merge/elements/CountDownEngine.h"

#include <cmath>

#include "games/merge/elements/MergableElement.h"
#include "games/merge/elements/MergeRunState.h"
#include "platform/engine/time/DateTime.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/TimeSpan.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Label.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

int CountDownEngine::CountActives() { return MergeRunState::Get().countActives; }

void CountDownEngine::Init() {
    if (isReady_) return;
    txt_ = GameUtils::DeepChild<eng::Label>(GetTransform(), "txtTimeLeft");
    if (eng::Label* label = txt_.Get()) countdownCanvas_ = label->GetComponentInParent<eng::Canvas>(true);
    if (eng::Canvas* canvas = countdownCanvas_.Get()) background_ = GameUtils::DeepChild(canvas->Owner(), "background");
    ShowCanvas(false);
    element_ = Owner()->GetComponent<MergableElement>();
    isCounting_ = false;
    isReady_ = true;
}

void CountDownEngine::ShowCanvas(bool visible) {
    if (eng::Canvas* canvas = countdownCanvas_.Get()) canvas->SetEnabled(visible);
    if (eng::SceneObject* background = background_.Get()) background->SetActive(visible);
}

float CountDownEngine::SecondsLeft() const {
    double elapsed = 0;
    if (MergableElement* element = element_.Get())
        elapsed = (eng::DateTime::UtcNow() - element->CreationDate()).TotalSeconds();
    // An element created 12 s ago with 30 s to count has 18 s left; after 30 s the result stays 0.
    // Without an element the full time is returned.
    float left = secondsToCount_ - static_cast<float>(elapsed);
    return left > 0 ? left : 0.0f;
}

void CountDownEngine::StartCountDown(float seconds) {
    Init();
    secondsToCount_ = seconds;
    ShowCanvas(true);
    // Starting again while counting only changes the length, so the element is not counted twice.
    if (!isCounting_) ++MergeRunState::Get().countActives;
    isCounting_ = true;
}

void CountDownEngine::FinishCounting() {
    if (!isCounting_) return;
    ShowCanvas(false);
    isCounting_ = false;
    --MergeRunState::Get().countActives;
}

void CountDownEngine::Run(const Chain& chain) {
    // The actions run from a copy, because one of them may change the chain or destroy this object
    // during the loop.
    Chain copy = chain;
    for (auto& action : copy)
        if (action) action();
}

void CountDownEngine::StopCounting() {
    Init();
    // Counting ends before the actions run, so they see the lowered count and may start a new
    // countdown that is not undone afterwards. The actions run even if nothing was being counted.
    FinishCounting();
    Run(onFinish_);
}

void CountDownEngine::CancelCounting() {
    Init();
    FinishCounting();
    Run(onCancel_);
}

std::string CountDownEngine::FormatTimeLeft(float seconds) {
    // Whole milliseconds, rounded half away from zero, as the runtime's seconds-to-span did.
    double ms = static_cast<double>(seconds) * 1000.0;
    // Rounding can carry over: 59.9996 s becomes 60000 ms and shows as 01:00. Hours are not shown,
    // so 3661 s reads 01:01.
    ms = ms >= 0 ? std::floor(ms + 0.5) : std::ceil(ms - 0.5);
    return eng::TimeSpan::FromMilliseconds(ms).ToString("mm\\:ss");
}

void CountDownEngine::Update() {
    if (!isCounting_) return;
    if (SecondsLeft() <= 0) {
        eng::Ref<CountDownEngine> self(this);
        StopCounting();
        if (!self) return;  // the finish chain removed the element's board parts
    }
    if (eng::Label* label = txt_.Get()) label->SetText(FormatTimeLeft(SecondsLeft()));
}

void CountDownEngine::OnDestroy() {
    // An element destroyed while counting gives back its place in the shared count, without
    // running either chain. The engine may already be gone at this point, so it is asked for in a
    // way that can return null.
    if (!isCounting_) return;
    isCounting_ = false;
    if (auto* engine = eng::Engine::TryCurrent()) --engine->GetSystem<MergeRunState>().countActives;
}

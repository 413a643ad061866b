/*
 * Counts by frames: Set stores a start and a target, and Update shows a value between them through
 * SetCurVal, which rewrites the label only on a change. Update does nothing while the shown value
 * equals the target.
 */
#include "shell/ui/CreditTextView.h"

#include <algorithm>

#include "shell/audio/AudioManager.h"
#include "platform/engine/time/Time.h"
#include "platform/ui/graphics/Label.h"

void CreditTextView::OnCreate() {
    textBox_ = GetComponent<eng::Label>();
    SetCurVal(GameCurrencyType(0.0));
    // SetCurVal writes nothing if the shown value is already 0, so the text is written here in any
    // case.
    WriteText();
}

void CreditTextView::SetCurVal(const GameCurrencyType& value) {
    if (value == curVal_) return;
    curVal_ = value;
    WriteText();
}

void CreditTextView::WriteText() {
    if (eng::Label* label = textBox_.Get()) label->SetText(curVal_.ToString(decimalPointDigits_));
}

void CreditTextView::PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(name, 0);
}

void CreditTextView::Set(const GameCurrencyType& val, bool skipAnim, float duration, bool includeSound) {
    if (skipAnim) {
        valTo_ = val;
        SetCurVal(val);
        return;
    }
    if (valTo_ == val) return;
    valTo_ = val;
    valFrom_ = curVal_;
    duration_ = duration;
    timer_ = 0;
    // Starting at -1.05 holds back the first tick until more than 1.05 s have passed.
    lastTickTime_ = -TICK_INTERVAL;
    if (includeSound && sfx && curVal_ > val) PlaySound("Cashier");
}

void CreditTextView::Update() {
    if (curVal_ == valTo_) return;
    const float dt = eng::Time::DeltaTime();
    timer_ += dt;
    lastTickTime_ += dt;
    if (sfx && curVal_.displayNumber() < valTo_.displayNumber() && lastTickTime_ > 0) {
        PlaySound("CoinTick");
        lastTickTime_ = -TICK_INTERVAL;
    }
    // The added 0.001 avoids a division by zero when the duration is 0.
    const float t = std::clamp(timer_ / (duration_ + 0.001f), 0.0f, 1.0f);
    // At the end the target itself is shown: the interpolation of a fractional amount can miss
    // it by a rounding step, which would keep the count running for good.
    SetCurVal(t >= 1.0f ? valTo_ : GameCurrencyType::Lerp(valFrom_, valTo_, t));
}

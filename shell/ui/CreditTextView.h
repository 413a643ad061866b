#pragma once
// A coin or gem counter label. Set counts from the shown value to a new one over a duration
// (0.25 s for every caller), with "Cashier" when the amount drops (sound on) and a "CoinTick"
// every 1.05 s while the display number rises; the count always ends exactly on its target.
// Created, it shows 0. Main thread; the count runs in Update.
#include "progress/player/GameCurrencyType.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class Label;
}

class CreditTextView : public eng::GameBehaviour {
public:
    /// The duration every caller passes.
    static constexpr float DEFAULT_DURATION = 0.25f;
    /// Seconds between coin ticks.
    static constexpr float TICK_INTERVAL = 1.05f;

    // Scene-set field.
    /// Sounds allowed.
    bool sfx = true;

    /// Takes the label of the same object and shows 0.
    void OnCreate() override;
    void Update() override;

    /// skipAnim: shows val at once. Otherwise counts towards val over duration seconds, unless
    /// val is already the target (a count in progress goes on); includeSound plays "Cashier"
    /// when the amount drops.
    void Set(const GameCurrencyType& val, bool skipAnim, float duration = DEFAULT_DURATION, bool includeSound = true);
    /// Decimals of the shown text.
    void SetDigits(int n) { decimalPointDigits_ = n; }
    /// The shown value.
    const GameCurrencyType& curVal() const { return curVal_; }
    /// Shows a value (the label changes only when the value does).
    void SetCurVal(const GameCurrencyType& value);
    /// The value counted towards.
    const GameCurrencyType& valTo() const { return valTo_; }

private:
    void WriteText();
    static void PlaySound(const char* name);

    eng::Ref<eng::Label> textBox_;
    GameCurrencyType valTo_;
    GameCurrencyType valFrom_;
    GameCurrencyType curVal_{-9999.0};
    float timer_ = 0;
    float lastTickTime_ = 0;
    float duration_ = 0;
    int decimalPointDigits_ = 0;
};

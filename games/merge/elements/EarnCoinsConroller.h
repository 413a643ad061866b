#pragma once
// A board element's idle coin earner: every 6 s of idling it grants the element's earning with a
// floating coin text. The factory attaches none (its switch is off), so no element earns; the
// behaviour stays for a build that turns the switch on.
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "progress/player/GameCurrencyType.h"

namespace eng {
class Animator;
class SceneObject;
}
class MergableElement;

class EarnCoinsConroller : public eng::GameBehaviour {
public:
    enum class State { IDLE = 0, CREATURE_IDLE = 1, FEVER_MODE = 2 };

    /// Seconds of the idle phase.
    static constexpr float timeLoop = 6.0f;

    /// Fever on: the cycle pauses and the coin text hides; off: the text shows and the cycle
    /// restarts in step with the element's age.
    void SetFeverMode(bool feverMode);
    /// The phase time becomes the element's age modulo the cycle.
    void RecalcInitTime();

    State GetState() const { return state_; }
    const GameCurrencyType& coinsAdd() const { return coinsAdd_; }
    float time() const { return time_; }

    void OnCreate() override;
    void Update() override;
    /// Destroys its coin-text instance.
    void OnDestroy() override;

private:
    void SetState(State newState);
    void SetCoinsText();
    void ReceiveCoins();

    State state_ = State::IDLE;
    GameCurrencyType coinsAdd_;
    float time_ = 0;
    eng::Ref<MergableElement> element_;
    eng::Ref<eng::SceneObject> animCoinsRoot_;
    eng::Ref<eng::Animator> animCoins_;
    bool isReady_ = false;
};

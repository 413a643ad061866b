#pragma once
// The fever overlay of the board: while fever mode lasts, a countdown ring with a tick a
// second, a "+amount" pop-up at each tapped slot and the running sum of the taps; when the time
// is up the board shows the result popup with the sum. Each enable starts a new fever period:
//   OFF -enable-> FEVER -time up-> RESULT -StopFever-> OFF
// The duration is the remote "FeverModeDuration" (default 10 s; 0 is taken as 0.01). Pop-ups
// come from a template under "EarnCoinsHolder" and are reused once their own animation has
// switched them off. Main thread.
#include <memory>
#include <vector>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector3.h"
#include "progress/player/GameCurrencyType.h"

namespace eng {
class Animator;
class Camera;
class Image;
class SceneObject;
class Template;
class Transform;
}  // namespace eng

class UIFever : public eng::GameBehaviour {
public:
    enum class State { OFF = 0, FEVER = 1, RESULT = 2 };
    static constexpr const char* kDurationKey = "FeverModeDuration";
    static constexpr float kDefaultDuration = 10;

    /// The coin pop-up (set on the scene): a "CoinsText" label inside a "CoinsGroup" layout.
    std::shared_ptr<eng::Template> EarnCoinsPopup;

    static UIFever* Instance();

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

    /// Switches every pop-up of the pool off.
    void Reset();
    /// Sum 0, duration from the remote value, timers restarted, FEVER, ring updated.
    void StartFever();
    /// Adds to the sum and shows "+amount" at a screen position.
    void AddCoins(const GameCurrencyType& coins, const eng::Vector3& screenPosition);
    /// Ring fill = timer / duration, clamped to 0..1.
    void UpdateTimer();
    /// "FinishGems", the board's result popup with the sum, RESULT.
    void ShowResult();
    /// The board leaves fever mode; OFF, timer 0.
    void StopFever();
    void SetState(State state);

    State state() const { return state_; }
    const GameCurrencyType& totalCoins() const { return totalCoins_; }
    float duration() const { return duration_; }
    float timer() const { return timer_; }
    const std::vector<eng::Ref<eng::SceneObject>>& earnCoinsPool() const { return earnCoinsPool_; }
    eng::Image* TimerFill() const;


private:
    // State of the run (see eng::RunState).
    struct Statics {
        eng::Ref<UIFever> instance_;
    };
    static Statics& S();
    eng::Ref<eng::Camera> cam_;
    float camDist_ = 0;
    eng::Ref<eng::Animator> FeverTimer_;
    eng::Ref<eng::Image> TimerFill_;
    GameCurrencyType totalCoins_;
    float duration_ = kDefaultDuration;
    State state_ = State::OFF;
    float timer_ = 0;
    float timerTick_ = 0;
    std::vector<eng::Ref<eng::SceneObject>> earnCoinsPool_;
    eng::Ref<eng::Transform> EarnCoinsHolder_;
};

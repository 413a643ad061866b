#pragma once
// An offer to continue a mini-game after an advert, with a 5 s countdown bar
// ("ProgressFillMask") and a count of offers since the last game start; remote limits
// "GameContinueDelay" (1) and "GameContinueMaxAllowed" (0, so it never offers by default).
// Nothing in the game opens it.
#include <functional>
#include <string>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class Image;
}

class GameContinuePopup : public eng::GameBehaviour {
public:
    using Action = std::function<void()>;
    static constexpr const char* kGameSessionCountKey = "GameSessionCount";

    float StartDelay = 0.5f;
    float TimeBarDuration = 5;

    /// "GameSessionCount" + 1 (saved after the frame); the session's offers back to 0.
    static void GameStarted();
    static int GetGameSessionCount();
    static int CountInSession() { return S().countInSession; }
    /// Offers when every limit allows and an advert is available; otherwise runs onStopGame.
    void Show(const std::string& gameID, Action onContinueGame, Action onStopGame);
    void WatchAd();
    void StopGame();
    void Hide();
    void SetTime(float t);

    void OnCreate() override;


private:
    eng::Task Countdown();
    void OnAdOK();
    void OnAdFail();

    // State of the run (see eng::RunState).
    struct Statics {
        int countInSession = 0;
    };
    static Statics& S();
    eng::Ref<eng::Image> progressFillMask;
    Action onContinue;
    Action onStop;
    std::string game;
    eng::TaskHandle countdown;
};

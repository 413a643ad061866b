#pragma once
// The interface of a mini-game manager.
class GameManagerBase {
public:
    virtual ~GameManagerBase() = default;
    virtual void UserQuit() = 0;
    virtual void OnCancel() = 0;
    virtual void OnRetry() = 0;
    /// Starts a regular round.
    virtual void StartGameFlow() = 0;
    virtual void ShowGameOver() = 0;
    virtual int GetGamePoints() = 0;
    virtual int GetGameCoins() = 0;
    virtual int GetGameCrowns() = 0;
    virtual bool IsNewHighScore() = 0;
    virtual bool IsFirstScore() = 0;
    virtual int GetHighScore() = 0;
};

#pragma once
// Plays one pet-jump round: builds the column of bars with their obstacles and money boxes,
// turns taps into jumps, pauses everything on a hit, runs the fall and the try-again offer,
// runs the success sequence, manages the bonus-round coins and reports the round's end to the
// manager. Lives on the manager's object; bars, coins and the coin pool persist between rounds,
// money boxes are borrowed from the board's element pool and handed back on clear.
// Taps are refused while the bars are paused or a modal panel is open.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "games/petjump/round/PetjumpCoinPool.h"
#include "games/petjump/round/PetjumpMoneyBoxes.h"
#include "games/petjump/round/PetjumpObstacleType.h"
#include "games/petjump/round/PetjumpPlayer.h"
#include "games/petjump/round/PetjumpTarget.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"
#include "progress/player/GameCurrencyType.h"
#include "shell/ui/BiDirectionalMap.h"

namespace eng {
class Animator;
class Collider2D;
class Label;
class SceneObject;
class Template;
class Transform;
}  // namespace eng
class InventoryProgressBar;
class PetjumpBar;
class PetjumpBarBox;
class PetjumpRoundData;

/// A bar template and the obstacle kind its bar carries.
struct PetjumpBarTemplate {
    PetjumpObstacleType kind = PetjumpObstacleType::None;
    std::shared_ptr<eng::Template> bar;
};

class PetjumpGame : public eng::GameBehaviour {
public:
    enum class State { OFF = 0, LOAD = 1, PLAY = 2, FALL_PAUSE = 3, WIN_EFFECT = 4, END_DELAY = 5,
                       CONTINUE_POPUP = 6, CLEAR = 7, ROUND_END = 8 };

    static constexpr const char* gameID = "Petjump";
    static constexpr int coinRowsBetweenBars = 2;
    static constexpr int kCoinPoolSize = 100;

    /// Bar templates, at most one per kind; the first is the fallback.
    std::vector<PetjumpBarTemplate> barPrefabs;
    /// The bonus-coin template (a trigger collider on layer "BonusCoins").
    std::shared_ptr<eng::Template> coinPref;
    /// Step of the bars' appearance delays.
    float barInterval = 0.2f;

    static PetjumpGame* Instance() { return S().instance_.Get(); }

    /// Clears the previous round, then builds and starts this one (state PLAY).
    void StartRound(std::shared_ptr<PetjumpRoundData> round);
    /// Removes bars, boxes and (bonus) coins; CLEAR.
    void ClearRound();
    /// ClearRound when a round was started, then OFF.
    void Clear();
    /// The round reset of every (re)built round.
    void Reset(bool newRound);

    bool IsPlaying() const { return state == State::PLAY; }
    static bool IsRoundBonus(const PetjumpRoundData* round);
    /// The scene's tap handler.
    void OnTapOrSwipe() { TryJump(); }
    /// Jumps to the next bar; false when refused.
    bool TryJump();
    void OnLand(float duration);
    void OnFall();
    void AfterFall();
    void RestartAfterFall();
    /// Stops every bar (and its animators) and, in a bonus round, the coins' animators.
    void Pause();
    /// Every bar moves on (one paused before it appeared first waits out its delay).
    void Resume();
    bool BarsPaused() const { return barsPaused; }
    void OnSuccess1();
    void OnSuccess1a();
    void OnSuccess2();
    void OnSuccess3();
    void OnSuccess4();
    void OnFailRound() { SetState(State::CONTINUE_POPUP); }
    void EndBonus();

    GameCurrencyType GetCollectedCurrency() const;
    int GetCollectedBonusCoins() const;
    int GetTotalBonusCoins() const;
    /// The pool of bonus coins (made at the first round reset), or null.
    eng::SceneObject* CoinsRoot() const { return coinsPool.Root(); }

    eng::Transform* EdgeR() const { return edgeR.Get(); }
    eng::Transform* EdgeL() const { return edgeL.Get(); }
    State GetState() const { return state; }
    float Timer() const { return timer; }
    bool Win() const { return win; }
    void SetWin(bool value) { win = value; }
    PetjumpTarget* Target() const { return target.Get(); }
    PetjumpPlayer* Player() const { return player.Get(); }
    const std::vector<eng::Ref<PetjumpBar>>& GameBars() const { return gameBars; }
    const std::vector<eng::Ref<PetjumpBar>>& BarPool() const { return barPool; }
    const std::vector<eng::Ref<PetjumpBarBox>>& BarBoxes() const { return moneyBoxes.Boxes(); }
    int CurrentBarIndex() const { return currentBarIndex; }
    float BarHeight() const { return barHeight; }
    const PetjumpRoundData* Round() const { return round.get(); }
    /// The coins a bar carries now.
    int CoinsOnBar(const PetjumpBar* bar) const;
    /// "PendingBoxes" as the visit began; a rebuilt round goes back to it.
    void SetVisitBoxes(int boxes) { moneyBoxes.SetVisitBoxes(boxes); }
    int VisitBoxes() const { return moneyBoxes.VisitBoxes(); }

    void OnCreate() override;
    void Update() override;


private:
    void SetState(State s);
    PetjumpBar* SpawnBar(PetjumpObstacleType kind);
    PetjumpBar* GetNewObstacle(PetjumpObstacleType kind);
    std::shared_ptr<eng::Template> GetSimpleObstacle(PetjumpObstacleType kind);
    void RefreshCoins();
    void AddBonusCoins(PetjumpBar* bar, float height, int numOfCoins, int coinsInRow, float edgeMarginX);
    void RemoveBonusCoinsForBar(PetjumpBar* bar);
    void SetCoinAnimators(bool on);
    void FreeAllCoins();
    void PickUpCoins();
    eng::Transform* CreateNewCoin();
    void MakeCoinPool();
    eng::Transform* TakeCoin();
    void FreeCoin(eng::Transform* coin);
    void UpdateBonusLabel();

    // State of the run (see eng::RunState).
    struct Statics {
        eng::Ref<PetjumpGame> instance_;
        int coinGenerator = 0;
    };
    static Statics& S();

    std::map<PetjumpObstacleType, std::shared_ptr<eng::Template>> prefabsByType;
    // The coin pool: every coin ever made, under "BonusLevelCoins"; a coin is free while off.
    PetjumpCoinPool coinsPool;
    BiDirectionalMap<eng::Ref<PetjumpBar>, eng::Ref<eng::Transform>> barToCoinsMap;
    int allocatedCoins = 0;
    int collectedCoins = 0;
    eng::Ref<eng::SceneObject> bonusLevel;
    eng::Ref<eng::SceneObject> coinsBonusPanel;
    eng::Ref<eng::SceneObject> targetObject;
    eng::Ref<eng::SceneObject> targetObjectBonus;
    State state = State::OFF;
    float timer = 0;
    bool win = false;
    bool roundStarted = false;
    bool barsPaused = false;
    eng::Ref<eng::Transform> baseRange;
    eng::Ref<eng::Transform> startPos;
    float barHeight = 0;
    eng::Ref<eng::Transform> coinPos;
    eng::Ref<eng::Transform> barsHolder;
    eng::Ref<PetjumpTarget> target;
    std::vector<eng::Ref<PetjumpBar>> barPool;
    std::vector<eng::Ref<PetjumpBar>> gameBars;
    eng::Ref<InventoryProgressBar> progressBar;
    eng::Ref<eng::Animator> progressBarAnimator;
    eng::Ref<eng::Transform> coinsHolder;
    eng::Ref<PetjumpBarBox> petjumpBarCoin;
    eng::Ref<eng::Collider2D> coinColliderBase;
    std::shared_ptr<PetjumpRoundData> round;
    eng::Ref<eng::Transform> edgeR;
    eng::Ref<eng::Transform> edgeL;
    eng::Ref<PetjumpPlayer> player;
    int currentBarIndex = 0;
    PetjumpMoneyBoxes moneyBoxes;
};

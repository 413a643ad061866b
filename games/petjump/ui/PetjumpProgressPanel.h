#pragma once
// The pet-jump header: the pause button, the sack counter of caught boxes ("SackPanel", its
// "SackIcon" is where boxes fly to) and the jump-point counter ("RunCounter"). Its animator's
// bool "IsTutorial" marks bonus mode. The latest created header is the instance.
#include "games/petjump/ui/GameBoxesPanel.h"
#include "games/petjump/ui/JumpPointCounter.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class Animator;
class SceneObject;
class Transform;
}  // namespace eng
class PetjumpRoundData;

class PetjumpProgressPanel : public eng::GameBehaviour {
public:
    static PetjumpProgressPanel* Instance() { return S().instance_.Get(); }

    /// Shown for a round: the jump counter only with jump points on and above 0; pause button on.
    void Show(const PetjumpRoundData* round);
    void Hide();
    /// "IsTutorial" = isActive; the sack hidden in bonus mode.
    void SetBonusMode(bool isActive);
    /// The sack shows boxes (0 resets it); with wait the number waits for a flight's arrival.
    void SetGameBoxes(int boxes, bool wait);
    void SetMoneyBoxes(bool isShow);
    void SetJumpPointsActive(bool isShow);
    void SetJumpPoints(int points);
    void RefreshCurrentJumpPoint();
    void SetPauseButtonActive(bool isShow);
    bool IsPauseButtonActive() const;
    /// The pause button: the quit popup (confirm: this attempt's boxes dropped, then the
    /// manager's UserQuit; cancel: the round resumes), then the round pauses.
    void OnPressPause();
    void AfterCoinFly();

    eng::Transform* GameBoxesTarget() const { return gameBoxesTarget.Get(); }
    eng::Transform* GetCoinsTarget() const { return gameBoxesTarget.Get(); }
    GameBoxesPanel* GetGameBoxesPanel() const { return gameBoxesPanel.Get(); }
    JumpPointCounter* RunCount() const { return runCount.Get(); }
    const PetjumpRoundData* Round() const { return round; }

    void OnCreate() override;


private:
    // State of the run (see eng::RunState).
    struct Statics {
        eng::Ref<PetjumpProgressPanel> instance_;
    };
    static Statics& S();

    const PetjumpRoundData* round = nullptr;
    eng::Ref<GameBoxesPanel> gameBoxesPanel;
    eng::Ref<eng::Transform> gameBoxesTarget;
    eng::Ref<JumpPointCounter> runCount;
    eng::Ref<eng::SceneObject> pauseButton;
    eng::Ref<eng::Animator> anim;
};

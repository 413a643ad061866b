#pragma once
// The series-up popup ("SeriesUp"): the new series' title, icon and dark silhouettes of its
// creatures in the "ZidarovGrid" rows, and a coin claim ("ButtonClaimSumDynamic", and
// "ButtonClaimSumRVDynamic" tripled behind a rewarded advert when the remote
// "SeriesUpTripleReward" is above 0). Its camera "SeriesUpsCam" lies under the popup's
// grandparent. A claim is taken once per show and only while showing; the completion runs once.
// No flow of the board opens it today. Main thread.
#include <functional>
#include <map>
#include <vector>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector3.h"
#include "progress/player/GameCurrencyType.h"

namespace eng {
class Animator;
class Button;
class Camera;
class Image;
class Label;
class SceneObject;
}  // namespace eng

class UISeriesUp : public eng::GameBehaviour {
public:
    enum class State { OFF = 0, SHOW = 1, CLOSING = 2 };
    static constexpr const char* kTripleRewardKey = "SeriesUpTripleReward";

    /// Closes by itself after levelUpDuration seconds.
    bool timeLimit = true;
    float levelUpDuration = 3;

    /// Once: OFF, the parts, the camera (off), the silhouette rows and the claim buttons.
    void Init();
    /// Only when OFF: title, icon, silhouettes, the reward on the claim buttons; SHOW.
    void Show(int series, const eng::Vector3& coinsDestination, std::function<void()> onFinish);
    /// The silhouettes of the series' creatures, row 0 holding half (rounded down).
    void LoadCreaturesInGrid(int series);
    void SetState(State state);
    /// The claim of a button ("RV" in its name: tripled, behind a rewarded advert).
    void Claim(eng::Button* button);
    /// OFF.
    void Hide();

    State GetState() const { return state_; }
    const GameCurrencyType& coinsClaim() const { return coinsClaim_; }
    /// The silhouette cells by row.
    const std::map<int, std::vector<eng::Ref<eng::SceneObject>>>& rowsCreatures() const { return rowsCreatures_; }
    eng::Button* btnClaim() const;
    eng::Button* btnExtraClaim() const;

    void OnCreate() override;
    void Update() override;

private:
    eng::Ref<eng::Animator> anim_;
    eng::Ref<eng::Image> background_;
    eng::Ref<eng::Button> btnClaim_;
    eng::Ref<eng::Button> btnExtraClaim_;
    eng::Ref<eng::Label> title_;
    eng::Ref<eng::Image> icon_;
    std::map<int, std::vector<eng::Ref<eng::SceneObject>>> rowsCreatures_;
    State state_ = State::OFF;
    float timer_ = 0;
    bool ready_ = false;
    bool claimed_ = false;
    std::function<void()> onFinish_;
    eng::Ref<eng::Camera> cam_;
    eng::Vector3 coinsAnimDestination_{0, 0, 0};
    GameCurrencyType coinsClaim_;
};

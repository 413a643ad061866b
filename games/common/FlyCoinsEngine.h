#pragma once
// The reward flight: coin or gem sprites burst from where a reward was won, wait a moment and fly
// on curved paths to a counter, with a sound as they leave and as each one lands. Flights run as
// jobs, any number at a time, on the descendant camera "CoinsVfxCam", whose object is on only
// while a flight runs. FlyObject can put an advert in front of the flight; the engine never
// changes a balance: callers add the reward in their callbacks. Callbacks run inside the
// frame's update and may start flights or call ForceFinishJobs. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "games/common/MergeObjectsPool.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Easing.h"
#include "shell/navigation/IScreen.h"
#include "platform/math/Vector3.h"
#include "progress/player/GameCurrencyType.h"
#include "sdk/ads/types/AdFlow.h"

namespace eng {
class Camera;
class Template;
class Transform;
}

class FlyCoinsEngine : public eng::GameBehaviour, public IScreen {
public:
    /// The navigation closes it like a screen, first of all (FlowManager::kCoinFlights): every
    /// flight ends at once. It is never opened.
    void ShowScreen(const ScreenRequest&) override {}
    void CloseScreen() override { ForceFinishJobs(); }

    enum class ObjectType { Coins = 0, Gems = 1 };
    using AdFlow = Quorvin::SDK::Ads::Enums::AdFlow;

    /// One flying object.
    struct coinInfo {
        eng::Ref<eng::Transform> coinRef;
        float animTime = 0;
        eng::Vector3 fromPos;
        eng::Vector3 waitPos;
        eng::Vector3 toPos;
        eng::Ease xFunc = eng::Ease::Linear;
        eng::Ease yFunc = eng::Ease::Linear;
        bool finishedSound = false;
    };

    /// One flight of objects.
    struct FlyCoinsJob {
        enum class JobState { OFF = 0, ANIM_FIRST = 1, ANIM_DELAY = 2, ANIM_FINISH = 3 };
        std::string soundStart;
        std::string soundEnd;
        double startTime = 0;
        float delayTime = 0;
        float timeToDelay = 0;
        std::vector<coinInfo> usedCoinsInfo;
        std::function<void()> onFinish;
        JobState jobState = JobState::OFF;
        bool needCleanup = false;
    };

    static constexpr const char* kAdNotAvailableMessage = "Ad Not Available. Check your internet connection.";

    // Set on the scene.
    std::shared_ptr<eng::Template> coinsPrefab;
    std::shared_ptr<eng::Template> gemPrefab;
    /// Largest scatter distance from the start point, in screen pixels.
    float coinsDisplacement = 150;

    /// The engine, or null (a newer instance takes over).
    static FlyCoinsEngine* Instance();

    /// The reward flight with an optional advert in front (see the header comment). Without an
    /// advert: AfterAdCallback(true), then 1 to 10 sprites (the amount's whole part) fly 0.9 s
    /// and AfterCoinsCallback runs on arrival. With neither flag and no advert available: the
    /// toast, AfterAdCallback(false), false. Otherwise the advert is asked for: watched grants;
    /// failed or unavailable grants with giveRewardIfNoAdAvailable, else the toast and
    /// AfterAdCallback(false); skipped grants with giveRewardIfNoAdAvailable, else
    /// AfterAdCallback(false) without the toast.
    bool FlyObject(ObjectType objType, const eng::Vector3& screenFrom, const eng::Vector3& screenTo,
                   std::optional<AdFlow> ad, const GameCurrencyType& coins, std::function<void(bool)> AfterAdCallback,
                   std::function<void()> AfterCoinsCallback, bool giveRewardIfNoAdAvailable, bool waitIfAdNotReady);
    /// Flies count pooled copies of a template between two screen points (z: depth in front of
    /// the coin camera); callback when they have arrived.
    void FlyObjects(const std::shared_ptr<eng::Template>& tmpl, int count, const eng::Vector3& fromScreenPos,
                    const eng::Vector3& toScreenPos, float animTime, float delayTime, std::function<void()> callback,
                    const std::string& soundStart, const std::string& soundEnd);
    /// Flies existing objects between pairs of world points (start, target), without pool.
    void FlyObjects(const std::vector<eng::Transform*>& objToAnimate,
                    const std::vector<std::pair<eng::Vector3, eng::Vector3>>& positions, float animTime,
                    std::function<void()> callback, const std::string& soundStart, const std::string& soundEnd);
    /// Ends every flight at once: pooled sprites go back, existing objects land on their targets,
    /// then the callbacks run in start order. Always true.
    bool ForceFinishJobs();
    /// No flight runs.
    bool IsFree() const { return GetNumOfActiveAnimations() == 0; }
    int GetNumOfActiveAnimations() const;
    /// The number of sprites an amount flies: its whole part clamped to 1..10.
    static int SpriteCount(const GameCurrencyType& coins);

    eng::Camera* coinVfxCam() const;
    bool isActive() const { return isActive_; }
    const std::vector<FlyCoinsJob>& animJobs() const { return animJobs_; }
    MergeObjectsPool<eng::Transform>& objectsPool() { return *objectsPool_; }

    void OnCreate() override;
    void Update() override;

private:
    void Grant(ObjectType objType, const eng::Vector3& from, const eng::Vector3& to, int count,
               const std::function<void(bool)>& afterAd, const std::function<void()>& afterCoins);
    static void Refuse(const std::function<void(bool)>& afterAd);
    void SetJobState(FlyCoinsJob& job, FlyCoinsJob::JobState state);
    void Activate();
    void Deactivate();
    eng::Vector3 ScreenToWorld(const eng::Vector3& screen) const;
    eng::Vector3 GetWaitPos(const eng::Vector3& from, const eng::Vector3& to, float radius) const;
    void ReturnObjects(const std::vector<coinInfo>& coins);

    std::unique_ptr<MergeObjectsPool<eng::Transform>> objectsPool_;
    eng::Ref<eng::Camera> coinVfxCam_;
    std::vector<FlyCoinsJob> animJobs_;
    bool isActive_ = false;
};

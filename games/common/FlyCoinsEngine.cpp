/*
 * Flies reward sprites from one point to another, optionally after an advert, and reports back
 * through callbacks. A reward request ends in a grant, which starts a flight, or in a refusal.
 * Each flight is a job in a shared list that Update moves through a spread, a pause and the final
 * flight, then marks OFF. Finished jobs stay in the list until the last running one ends, when the
 * list is cleared and the effects camera goes off. Template sprites come from a pool and go back
 * to it, while objects passed in by the caller are only moved.
 */
#include "games/common/FlyCoinsEngine.h"

#include <algorithm>
#include <limits>

#include "games/common/GameLinks.h"
#include "platform/anim/Animator.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/random/Random.h"
#include "shell/navigation/FlowManager.h"
#include "shell/navigation/Screens.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/camera/Camera.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/audio/AudioManager.h"
#include "shell/ui/InAppMessage.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

constexpr eng::Ease kMovingFunctions[] = {eng::Ease::QuadEaseIn, eng::Ease::QuartEaseIn, eng::Ease::SineEaseIn};
constexpr float kTimeToDelay = 0.3f;

void PlaySound(const std::string& name) {
    if (name.empty()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(name, 0);
}

// The name doubles as the pool key in FlyObjects, so a nameless template still needs one.
std::string TemplateName(const eng::Template& tmpl) { return tmpl.name.empty() ? std::string("FlyingObject") : tmpl.name; }

// x and y follow separate curves, so an eased x with a linear y bends the path instead of drawing
// a straight line.
eng::Vector3 Move(const FlyCoinsEngine::coinInfo& c, const eng::Vector3& from, const eng::Vector3& to, float t, float d) {
    return eng::Vector3(eng::Easing::Interpolate(c.xFunc, from.x, to.x, t, d),
                        eng::Easing::Interpolate(c.yFunc, from.y, to.y, t, d),
                        eng::Easing::Interpolate(eng::Ease::Linear, from.z, to.z, t, d));
}

}  // namespace

FlyCoinsEngine* FlyCoinsEngine::Instance() { return GameLinks::Get().flyCoinsEngine.Get(); }

eng::Camera* FlyCoinsEngine::coinVfxCam() const { return coinVfxCam_.Get(); }

void FlyCoinsEngine::OnCreate() {
    GameLinks::Get().flyCoinsEngine = this;
    Screens::Register(FlowManager::kCoinFlights, this);
    coinVfxCam_ = GameUtils::DeepChild<eng::Camera>(Owner(), "CoinsVfxCam");
    // The camera stays off until Activate runs for the first flight.
    if (eng::Camera* cam = coinVfxCam_.Get()) cam->Owner()->SetActive(false);
    objectsPool_ = std::make_unique<MergeObjectsPool<eng::Transform>>("CoinsInstances");
    animJobs_.clear();
    isActive_ = false;
}

// Turns the amount into a number of sprites, not a value per sprite: 0 still shows 1, 7 shows 7
// and 250 shows 10.
int FlyCoinsEngine::SpriteCount(const GameCurrencyType& coins) { return std::clamp<int>(coins.perciseValue(), 1, 10); }

// The list's size would not do here, because finished jobs remain in it as OFF until Deactivate.
int FlyCoinsEngine::GetNumOfActiveAnimations() const {
    return static_cast<int>(std::count_if(animJobs_.begin(), animJobs_.end(),
                                          [](const FlyCoinsJob& j) { return j.jobState != FlyCoinsJob::JobState::OFF; }));
}

// ---- the advert step ----

bool FlyCoinsEngine::FlyObject(ObjectType objType, const eng::Vector3& screenFrom, const eng::Vector3& screenTo,
                               std::optional<AdFlow> ad, const GameCurrencyType& coins,
                               std::function<void(bool)> AfterAdCallback, std::function<void()> AfterCoinsCallback,
                               bool giveRewardIfNoAdAvailable, bool waitIfAdNotReady) {
    const int count = SpriteCount(coins);
    // With no advert requested the reward is granted at once.
    if (!ad) {
        Grant(objType, screenFrom, screenTo, count, AfterAdCallback, AfterCoinsCallback);
        return true;
    }
    auto* ads = Quorvin::SDK::AdManager::Instance();
    // Refuses early only when the caller accepts neither a free reward nor a wait; this is the one
    // path that returns false. True therefore means the request was taken up, not that the reward
    // was given.
    if (!giveRewardIfNoAdAvailable && !waitIfAdNotReady && (!ads || !ads->IsAvailable(*ad, true))) {
        Refuse(AfterAdCallback);
        return false;
    }
    // The advert may end after this object is destroyed, so the callbacks hold a reference they
    // can test instead of a bare this.
    eng::Ref<FlyCoinsEngine> me(this);
    auto grant = [me, objType, screenFrom, screenTo, count, AfterAdCallback, AfterCoinsCallback] {
        if (FlyCoinsEngine* engine = me.Get()) {
            engine->Grant(objType, screenFrom, screenTo, count, AfterAdCallback, AfterCoinsCallback);
        } else {
            // The engine is gone: the reward flow still ends.
            if (AfterAdCallback) AfterAdCallback(true);
            if (AfterCoinsCallback) AfterCoinsCallback();
        }
    };
    auto noAdvert = [grant, giveRewardIfNoAdAvailable, AfterAdCallback] {
        if (giveRewardIfNoAdAvailable)
            grant();
        else
            Refuse(AfterAdCallback);
    };
    // Unlike noAdvert, a skip without the free reward reports false without showing the "not
    // available" message.
    auto skipped = [grant, giveRewardIfNoAdAvailable, AfterAdCallback] {
        eng::Log::Info("Player skipped");
        if (giveRewardIfNoAdAvailable)
            grant();
        else if (AfterAdCallback)
            AfterAdCallback(false);
    };
    if (!ads) {
        noAdvert();
        return true;
    }
    ads->TryShowAd(*ad, grant, noAdvert, skipped, noAdvert, waitIfAdNotReady);
    return true;
}

void FlyCoinsEngine::Grant(ObjectType objType, const eng::Vector3& from, const eng::Vector3& to, int count,
                           const std::function<void(bool)>& afterAd, const std::function<void()>& afterCoins) {
    // The reward is reported before the sprites start, while afterCoins waits for the flight to
    // end. With these times that is about 0.3 spread + 0.17 pause + 0.9 flight = 1.37 later.
    if (afterAd) afterAd(true);
    FlyObjects(objType == ObjectType::Coins ? coinsPrefab : gemPrefab, count, from, to, 0.9f, 0.17f, afterCoins,
               "CoinReceive", "CoinReceive");
}

// Only the advert callback hears of a refusal; the coins callback is not run.
void FlyCoinsEngine::Refuse(const std::function<void(bool)>& afterAd) {
    InAppMessage::Show(kAdNotAvailableMessage);
    if (afterAd) afterAd(false);
}

// ---- flights ----

eng::Vector3 FlyCoinsEngine::ScreenToWorld(const eng::Vector3& screen) const {
    if (eng::Camera* cam = coinVfxCam_.Get()) return cam->ScreenToWorldPoint(screen);
    return screen;
}

// Picks the point where a sprite pauses after the spread. The random weights a and b tilt the
// direction but keep it on the target's side on both axes, and the distance is at most radius. The
// offset is added in screen space, before the conversion to world. If the two points coincide the
// direction is zero and the sprite waits where it started.
eng::Vector3 FlyCoinsEngine::GetWaitPos(const eng::Vector3& from, const eng::Vector3& to, float radius) const {
    const float a = eng::Random::Value();
    const float b = eng::Random::Value();
    eng::Vector3 direction((to.x - from.x) * a, (to.y - from.y) * b, 0);
    direction = direction.Magnitude() > 1e-5f ? direction.Normalized() : eng::Vector3(0, 0, 0);
    const float distance = eng::Random::Range(0.0f, radius);
    return ScreenToWorld(from + direction * distance);
}

void FlyCoinsEngine::FlyObjects(const std::shared_ptr<eng::Template>& tmpl, int count, const eng::Vector3& fromScreenPos,
                                const eng::Vector3& toScreenPos, float animTime, float delayTime,
                                std::function<void()> callback, const std::string& soundStart,
                                const std::string& soundEnd) {
    // The callback still runs, so a flow waiting for the coins does not hang.
    if (!tmpl) {
        eng::Log::Error("FlyCoinsEngine: no template to fly");
        if (callback) callback();
        return;
    }
    if (GetNumOfActiveAnimations() == 0) Activate();
    FlyCoinsJob job;
    job.soundStart = soundStart;
    job.soundEnd = soundEnd;
    job.delayTime = delayTime;
    job.timeToDelay = kTimeToDelay;
    job.needCleanup = true;
    job.onFinish = std::move(callback);
    const std::string name = TemplateName(*tmpl);
    const float minZ = std::min(fromScreenPos.z, toScreenPos.z);
    for (int i = 0; i < count; ++i) {
        // Gives each sprite its own depth so that they do not share a plane: with minZ 0 the first
        // three get -0.002, -0.004 and -0.006.
        const float z = minZ - 0.002f * static_cast<float>(i + 1);
        eng::Transform* coin = objectsPool_->GetElem(
            [&name](eng::Transform* t) { return t->Owner()->Name() == name; },
            [&tmpl]() -> eng::Transform* {
                eng::SceneObject* object = eng::Instantiate(*tmpl);
                return object ? object->GetTransform() : nullptr;
            });
        // A sprite that cannot be made is skipped. Even with none at all the job is queued, so its
        // callback still runs after the spread and the pause.
        if (!coin) continue;
        if (auto* anim = coin->Owner()->GetComponent<eng::Animator>()) {
            // Random speed and starting phase keep the sprites from spinning in step.
            anim->SetSpeed(eng::Random::Range(0.5f, 1.2f));
            anim->Play("InfiniteRotation", 0, eng::Random::Range(0.0f, 0.5f));
        }
        coinInfo info;
        info.coinRef = coin;
        // The first sprite takes the full time and sets the job's length; for 0.9 the others take
        // between 0.54 and 0.9.
        info.animTime = i == 0 ? animTime : eng::Random::Range(0.6f * animTime, animTime);
        // The pool lookup above matches on this name, so a new instance must carry it to be reused
        // later.
        coin->Owner()->SetName(name);
        const eng::Vector3 from(fromScreenPos.x, fromScreenPos.y, z);
        const eng::Vector3 to(toScreenPos.x, toScreenPos.y, z);
        info.fromPos = ScreenToWorld(from);
        coin->SetPosition(info.fromPos);
        info.waitPos = GetWaitPos(from, to, coinsDisplacement);
        info.toPos = ScreenToWorld(to);
        // Relies on the integer range leaving out its upper bound, as the table's last index is 2.
        info.xFunc = kMovingFunctions[eng::Random::Range(0, 3)];
        info.yFunc = eng::Ease::Linear;
        job.usedCoinsInfo.push_back(info);
    }
    animJobs_.push_back(std::move(job));
    SetJobState(animJobs_.back(), FlyCoinsJob::JobState::ANIM_FIRST);
}

// Here the positions are world points, used without conversion. Surplus entries in the longer list
// are ignored and null objects skipped.
void FlyCoinsEngine::FlyObjects(const std::vector<eng::Transform*>& objToAnimate,
                                const std::vector<std::pair<eng::Vector3, eng::Vector3>>& positions, float animTime,
                                std::function<void()> callback, const std::string& soundStart,
                                const std::string& soundEnd) {
    if (GetNumOfActiveAnimations() == 0) Activate();
    FlyCoinsJob job;
    job.soundStart = soundStart;
    job.soundEnd = soundEnd;
    // These objects belong to the caller and must not enter the pool.
    job.needCleanup = false;
    job.onFinish = std::move(callback);
    for (size_t i = 0; i < objToAnimate.size() && i < positions.size(); ++i) {
        eng::Transform* t = objToAnimate[i];
        if (!t) continue;
        t->SetPosition(positions[i].first);
        coinInfo info;
        info.coinRef = t;
        info.fromPos = positions[i].first;
        // Waiting at the start point means the spread stage leaves the object in place.
        info.waitPos = positions[i].first;
        info.toPos = positions[i].second;
        info.animTime = i == 0 ? animTime : eng::Random::Range(0.8f * animTime, animTime);
        info.xFunc = kMovingFunctions[eng::Random::Range(0, 3)];
        info.yFunc = eng::Ease::Linear;
        job.usedCoinsInfo.push_back(info);
    }
    animJobs_.push_back(std::move(job));
    SetJobState(animJobs_.back(), FlyCoinsJob::JobState::ANIM_FIRST);
}

// Restarts the job's clock, so the elapsed time in Update counts from the start of the current
// stage, not of the whole flight.
void FlyCoinsEngine::SetJobState(FlyCoinsJob& job, FlyCoinsJob::JobState state) {
    job.jobState = state;
    job.startTime = eng::Time::GetTime();
    if (state == FlyCoinsJob::JobState::ANIM_FIRST) PlaySound(job.soundStart);
}

void FlyCoinsEngine::Activate() {
    if (isActive_) return;
    isActive_ = true;
    if (eng::Camera* cam = coinVfxCam_.Get()) cam->Owner()->SetActive(true);
}

void FlyCoinsEngine::Deactivate() {
    if (!isActive_) return;
    isActive_ = false;
    if (eng::Camera* cam = coinVfxCam_.Get()) cam->Owner()->SetActive(false);
    // Drops the OFF jobs that have gathered since the camera was switched on.
    animJobs_.clear();
}

void FlyCoinsEngine::ReturnObjects(const std::vector<coinInfo>& coins) {
    for (const auto& c : coins)
        if (eng::Transform* t = c.coinRef.Get()) {
            // A failure on one sprite is logged so that the rest are still returned.
            try {
                objectsPool_->FreeElem(t, false);
            } catch (const std::exception& e) {
                eng::Log::Error(std::string("FlyCoinsEngine: ") + e.what());
            }
        }
}

void FlyCoinsEngine::Update() {
    using JobState = FlyCoinsJob::JobState;
    const double now = eng::Time::GetTime();
    // Walks by index because callbacks can grow or empty the list during the loop.
    for (size_t i = 0; i < animJobs_.size(); ++i) {
        FlyCoinsJob& job = animJobs_[i];
        const float t = static_cast<float>(now - job.startTime);
        switch (job.jobState) {
            case JobState::OFF:
                break;
            case JobState::ANIM_FIRST:
                // A job without a spread time goes straight to the flight, so no zero duration
                // reaches the interpolation.
                if (job.timeToDelay < std::numeric_limits<float>::min()) {
                    SetJobState(job, JobState::ANIM_FINISH);
                    break;
                }
                for (auto& c : job.usedCoinsInfo)
                    if (eng::Transform* tr = c.coinRef.Get()) tr->SetPosition(Move(c, c.fromPos, c.waitPos, t, job.timeToDelay));
                if (now >= job.startTime + job.timeToDelay) SetJobState(job, JobState::ANIM_DELAY);
                break;
            case JobState::ANIM_DELAY:
                if (t >= job.delayTime) SetJobState(job, JobState::ANIM_FINISH);
                break;
            case JobState::ANIM_FINISH: {
                float longest = 0;
                for (auto& c : job.usedCoinsInfo) {
                    longest = std::max(longest, c.animTime);
                    if (eng::Transform* tr = c.coinRef.Get()) tr->SetPosition(Move(c, c.waitPos, c.toPos, t, c.animTime));
                    // Each sprite sounds once, just before landing: at 0.855 for a flight of 0.9.
                    if (!c.finishedSound && t >= 0.95f * c.animTime) {
                        PlaySound(job.soundEnd);
                        c.finishedSound = true;
                    }
                }
                // The job lasts until its slowest sprite arrives.
                if (t < longest) break;
                // Marked OFF before the callback, so that ForceFinishJobs called from it passes
                // over this job and the active count leaves it out.
                job.jobState = JobState::OFF;
                auto onFinish = std::move(job.onFinish);
                job.onFinish = nullptr;
                const bool cleanup = job.needCleanup;
                const auto coins = job.usedCoinsInfo;
                // The callback may start flights or end them all: no reference into the list
                // survives it.
                if (onFinish) onFinish();
                // Uses the copied list, since job may be dangling by now. Flights started by the
                // callback cannot pick up these sprites, which are not back in the pool yet.
                if (cleanup) ReturnObjects(coins);
                // A flight started by the callback keeps the count above zero, and the camera
                // stays on.
                if (GetNumOfActiveAnimations() == 0) Deactivate();
                break;
            }
        }
    }
}

// Ends every running flight at once: pooled sprites are returned, and the caller's objects jump to
// their targets.
bool FlyCoinsEngine::ForceFinishJobs() {
    std::vector<std::function<void()>> actions;
    for (auto& job : animJobs_) {
        if (job.jobState == FlyCoinsJob::JobState::OFF) continue;
        job.jobState = FlyCoinsJob::JobState::OFF;
        if (job.onFinish) actions.push_back(std::move(job.onFinish));
        job.onFinish = nullptr;
        if (job.needCleanup) {
            ReturnObjects(job.usedCoinsInfo);
        } else {
            for (const auto& c : job.usedCoinsInfo)
                if (eng::Transform* tr = c.coinRef.Get()) tr->SetPosition(c.toPos);
        }
    }
    Deactivate();
    animJobs_.clear();
    // Callbacks run last, on a cleared list, so a flight that one of them starts is not wiped out.
    for (auto& action : actions) action();
    return true;
}

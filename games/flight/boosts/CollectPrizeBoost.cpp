/*
 * Turns a touch into an animation trigger, an amount and two screen points, then hands them with a
 * credit callback to the coin-fly effect. Missing game, HUD, camera or data fall back to neutral
 * values, so the credit call is still reached.
 */
#include "games/flight/boosts/CollectPrizeBoost.h"

#include "games/flight/scene/CanonGameManager.h"
#include "games/flight/screens/UIProgress.h"
#include "games/common/FlyCoinsEngine.h"
#include "platform/anim/Animator.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/camera/Camera.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"

void CollectPrizeBoost::Collect() {
    if (auto* anim = GetComponent<eng::Animator>()) anim->SetTrigger("Collect");
    // A prize value outside the enum plays the animation and pays nothing.
    if (prize != PrizeType::Coins && prize != PrizeType::Gems) return;
    CanonGameManager* game = CanonGameManager::Instance();
    eng::Camera* main = game ? game->MainCamera() : eng::Camera::Main();
    const eng::Vector3 from = main ? main->WorldToScreenPoint(GetTransform()->Position()) : eng::Vector3::Zero();
    UIProgress* hud = game ? game->progressUI() : nullptr;
    const bool gems = prize == PrizeType::Gems;
    eng::Transform* counter = hud ? (gems ? hud->GemsPanel() : hud->CoinsPanel()) : nullptr;
    eng::Camera* hudCam = hud && hud->cam() ? hud->cam() : main;
    // Without a counter or camera the end point equals the start.
    const eng::Vector3 to = counter && hudCam ? hudCam->WorldToScreenPoint(counter->Position()) : from;
    MergeData* data = MergeData::Instance();
    // Drawn once, so the effect and the credit use the same amount; without merge data it is 0.
    const int amount = data ? (gems ? data->GetRandomGemsInFlight() : data->GetRandomCoinsInFlight()) : 0;
    // The callbacks capture the amount by value and not the boost, so they do not depend on its
    // lifetime.
    std::function<void()> credit;
    if (gems)
        credit = [amount] { UserData::AddDiamonds(GameCurrencyType(amount), true); };
    else
        credit = [amount] { UserData::AddCoins(GameCurrencyType(amount), "other", true); };
    FlyCoinsEngine* coins = FlyCoinsEngine::Instance();
    if (!coins) {
        // Without the coin-fly effect the flight counts as landed at once.
        credit();
        return;
    }
    coins->FlyObject(gems ? FlyCoinsEngine::ObjectType::Gems : FlyCoinsEngine::ObjectType::Coins, from, to, std::nullopt,
                     GameCurrencyType(amount), nullptr, credit, false, false);
}

/*
 * Puts a coin amount on a wheel slot and on the win panel, then pays it out as pending coins.
 * SetWinMessage has to run before ReceiveBonus, because it records the screen point of the panel's
 * icon, from which the coins later fly. Child objects are looked up by name, and a name that is
 * not found skips only its own step. The completion callback goes to the coin flight, or runs at
 * once when there is no fly engine.
 */
#include "games/merge/bonus/LuckyWheelCoinsBonus.h"

#include <fmt/format.h>

#include "games/common/FlyCoinsEngine.h"
#include "games/merge/bonus/LuckWheelSO.h"
#include "games/merge/bonus/LuckyWheel.h"
#include "games/merge/bonus/UILuckyWheelSlot.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/camera/Camera.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/tracking/AnalyticsParams.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/audio/AudioManager.h"
#include "shell/startup/AppManager.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

// The first sprite of the wheel's settings is the coin picture, so the order of that list matters.
// A missing wheel, missing settings or an empty list gives null.
std::shared_ptr<eng::Sprite> CoinSprite(const LuckyWheel* wheel) {
    if (!wheel || !wheel->Settings || wheel->Settings->Sprites.empty()) return nullptr;
    return wheel->Settings->Sprites.front();
}

void SetActive(eng::Transform* root, const char* name, bool active) {
    if (eng::Transform* t = GameUtils::DeepChild(root, name)) t->Owner()->SetActive(active);
}

void SetText(eng::Transform* root, const char* name, const std::string& text) {
    if (auto* label = GameUtils::DeepChild<eng::Label>(root, name)) label->SetText(text);
}

}  // namespace

LuckyWheelCoinsBonus::LuckyWheelCoinsBonus(GameCurrencyType coins, const eng::Vector3& endCoinsAnimPosition)
    : coins_(std::move(coins)), endCoinsAnimPosition_(endCoinsAnimPosition) {}

std::string LuckyWheelCoinsBonus::id() const { return fmt::format("Coins.{}", coins_.Val()); }

void LuckyWheelCoinsBonus::SetWheelSlotUI(UILuckyWheelSlot* slot) {
    if (!slot) return;
    eng::Transform* root = slot->GetTransform();
    // The slot may have shown a creature before, so both groups are switched, not just the one
    // needed here.
    SetActive(root, "NotCreature", true);
    SetActive(root, "CreaturePos", false);
    if (auto* icon = GameUtils::DeepChild<eng::Image>(root, "ItemIcon")) icon->SetSprite(CoinSprite(slot->Wheel()));
    SetText(root, "Text (TMP)", coins_.ToString(0));
}

void LuckyWheelCoinsBonus::SetWinMessage(eng::RectTransform* winMessage) {
    if (!winMessage) return;
    eng::Transform* root = winMessage;
    coinImage_ = GameUtils::DeepChild<eng::Image>(root, "ItemIcon");
    if (eng::Image* icon = coinImage_.Get()) {
        // A creature bonus switches "ItemIcon" off on its win panel, so it is turned on again
        // here.
        icon->Owner()->SetActive(true);
        const eng::Vector3 world = icon->GetTransform()->Position();
        eng::Camera* cam = root->Owner()->GetComponentInParent<eng::Camera>(true);
        // With no camera among the parents, the world position itself is kept as the flight's
        // start point.
        imgScreenPos_ = cam ? cam->WorldToScreenPoint(world) : world;
        icon->SetSprite(CoinSprite(root->Owner()->GetComponentInParent<LuckyWheel>(true)));
    }
    SetActive(root, "CreatureIcon", false);
    SetText(root, "MoneyAmount", coins_.ToString(0));
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("CoinReceive", 0);
}

void LuckyWheelCoinsBonus::ReceiveBonus(std::function<void()> AfterReceiveBonus) {
    Quorvin::SDK::Analytics::AnalyticsParams params;
    params.Set("Bonus", coins_.ToString(0));
    AppManager::AnalyticsEvent("LuckyWheelBonusCoins", params);
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("CoinReceive", 0);
    // The coins are added before the flight starts, so the payout does not depend on the animation
    // or on a fly engine being there.
    UserData::SetPendingBonusCoins(UserData::PendingBonusCoins() + coins_);
    FlyCoinsEngine* fly = FlyCoinsEngine::Instance();
    if (!fly) {
        if (AfterReceiveBonus) AfterReceiveBonus();
        return;
    }
    // The 8 is the number of sprites and has no link to the payout: a bonus of 500 coins also
    // sends 8. The callback is moved away here and must not be used after this call.
    fly->FlyObject(FlyCoinsEngine::ObjectType::Coins, imgScreenPos_, endCoinsAnimPosition_, std::nullopt,
                   GameCurrencyType(8), {}, std::move(AfterReceiveBonus), true, false);
}

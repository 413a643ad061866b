// MergeManager: buying elements, money boxes and the rewarded-coins offer.
#include <cmath>
#include <limits>

#include "games/common/FlyCoinsEngine.h"
#include "games/merge/elements/MergableElement.h"
#include "games/merge/elements/MergeElementFactory.h"
#include "games/merge/board/MergeManager.h"
#include "games/merge/board/MergeSlot.h"
#include "games/merge/elements/MoneyBoxElement.h"
#include "games/merge/popups/UINoMoneyMessage.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/random/Random.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/render/camera/Camera.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/tracking/AnalyticsParams.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/audio/VibrationManager.h"
#include "shell/navigation/CommonUIManager.h"
#include "shell/startup/AppManager.h"
#include "shell/ui/HideElementsController.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

/// An amount as an analytics int: rounded down and held at the int range (amounts pass 2^31).
int SaturatedInt(const GameCurrencyType& amount) {
    const double value = std::floor(amount.Val());
    // NaN has to be caught before the range tests: every comparison with it is false, so it would
    // reach the cast, whose result would be undefined.
    if (std::isnan(value)) return 0;
    // Testing both bounds first leaves only values that fit for the cast. 12.9 becomes 12, while
    // 3000000000 is reported as 2147483647 instead of wrapping.
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Reports one purchase attempt, whatever its outcome. coinsBefore is the balance before payment,
// so a caller that has already paid must add the cost back.
void SendItemBuy(const char* outcome, GameElementType type, int level, const GameCurrencyType& cost,
                 const GameCurrencyType& coinsBefore) {
    Quorvin::SDK::Analytics::AnalyticsParams params;
    params.Set("outcome", outcome);
    params.Set("type", ToString(type));
    params.Set("level", level);
    params.Set("cost", SaturatedInt(cost));
    params.Set("coins_before", SaturatedInt(coinsBefore));
    AppManager::AnalyticsEvent("ItemBuy", params);
}

MergableElement* MakeBought(GameElementType type, int level) {
    switch (type) {
        case GameElementType::Vehicle: return MergeElementFactory::MakeMergableVehicle(level);
        case GameElementType::Creature: return MergeElementFactory::MakeMergableCreature(level);
        // Every type other than Vehicle and Creature is built as wings, so a new type that can be
        // bought needs its own case here.
        default: return MergeElementFactory::MakeMergableWings(level);
    }
}

// The element must not be null. One without the controller component is left as it is.
void HideMarkedParts(MergableElement* element) {
    if (auto* hider = element->Owner()->GetComponent<HideElementsController>()) hider->HideHiddenElements();
}

}  // namespace

// Gives the creature level whatever type is being bought; the money box and rewarded coin amounts
// are calculated from it. Without MergeData it is 0.
int MergeManager::SpawnLevel() const {
    MergeData* data = MergeData::Instance();
    return data ? data->GetSpawnLevel(GameElementType::Creature) : 0;
}

// Runs one purchase in a fixed order: find slots, choose type and level, make the element, pay,
// place it, then report. Each exit before the payment leaves the balance untouched.
void MergeManager::SpawnElement() {
    if (!IsOkToSpawn()) return;
    MergeData* data = MergeData::Instance();
    if (!data) return;
    std::vector<MergeSlot*> free;
    for (MergeSlot* slot : Slots())
        if (slot->IsFree() && slot->lockedState() == LockedState::Unlocked) free.push_back(slot);
    // Chosen before the slot check because the event for a full board also carries the type and
    // level. The choice is recorded only after a successful purchase.
    const GameElementType type = spawnPicker_.Next();
    // Read once and kept, so the charge and the events agree even though UpdateSpawnPrice runs
    // before the success event.
    const GameCurrencyType price = data->GetSpawnPrice();
    const int level = data->GetSpawnLevel(type);
    if (free.empty()) {
        eng::Log::Info("NO FREE SLOTS");
        SendItemBuy("noemptyslots", type, level, price, UserData::Coins());
        return;
    }
    // Made before paying: a level without a record takes no coins.
    MergableElement* element = MakeBought(type, level);
    if (!element) {
        eng::Log::Errorf("Cannot buy {} of level {}: no such element", ToString(type), level);
        return;
    }
    // This call is both the balance check and the payment. When it returns false nothing was
    // taken, and the new element has no slot yet, so it is destroyed here.
    if (!BuyElement(price)) {
        MergeElementFactory::DestroyMergableElement(element->pge(), false);
        eng::Log::Info("Not enough money");
        if (UINoMoneyMessage* popup = CommonUIManager::Popup<UINoMoneyMessage>(CommonUIManager::kNoMoneyMessage)) popup->Show(SpawnLevel(), UserData::Coins());
        VibrationManager::PlayVibration(VibrationType::Light);
        SendItemBuy("notenoughcoins", type, level, price, UserData::Coins());
        return;
    }
    // The list cannot be empty here because that case returned earlier, so there is a slot to
    // draw.
    free[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(free.size())))]->AppearElement(element);
    VibrationManager::PlayVibration(VibrationType::Heavy);
    if (UserData::OnBoardingDone()) CancelHint();
    UpdateSpawnPrice();
    spawnPicker_.Record(type);
    // The coins are already gone, so the price is added back to get the earlier balance: 500 coins
    // less a price of 120 leaves 380, and 380 + 120 reports 500.
    SendItemBuy("success", type, level, price, UserData::Coins() + price);
}

// A balance equal to the cost is enough: 100 coins pay for a cost of 100, 99 do not. The purchase
// count rises only together with a payment.
bool MergeManager::BuyElement(const GameCurrencyType& cost) {
    if (UserData::Coins() < cost) return false;
    UserData::DecreaseCoins(cost, "other", true);
    UserData::SetCountBuy(UserData::CountBuy() + 1);
    return true;
}

// The amount is fixed when the box is opened, but the coins are credited in the arrive callback,
// which also removes the box.
void MergeManager::OpenMoneyBox(MoneyBoxElement* box) {
    if (!box) return;
    MergeData* data = MergeData::Instance();
    if (!data) return;
    const GameCurrencyType coins = data->CalcMoneyBoxCoins(SpawnLevel());
    const int level = SpawnLevel();
    // Held as a Ref because the element may be gone when the callback runs. The coins are added
    // before that test, so they are paid either way.
    eng::Ref<MergableElement> element(box->Owner()->GetComponent<MergableElement>());
    auto arrive = [coins, level, element] {
        UserData::AddCoins(coins, "other", true);
        eng::Log::Infof("Received {} coins from MoneyBox of level {}", coins.ToString(), level);
        if (MergableElement* e = element.Get()) e->Remove();
    };
    FlyCoinsEngine* fly = FlyCoinsEngine::Instance();
    eng::Camera* cam = mainCam_.Get();
    eng::Transform* from = box->coinsPlaceholder();
    // Without a fly engine or camera there is no flight to wait for, so the callback runs at once
    // and the player still gets the coins.
    if (!fly || !cam) {
        arrive();
        return;
    }
    const eng::Vector3 fromPoint = cam->WorldToScreenPoint(from ? from->Position() : box->GetTransform()->Position());
    fly->FlyObject(FlyCoinsEngine::ObjectType::Coins, fromPoint, CoinIconScreenPoint(), std::nullopt, coins, nullptr,
                   arrive, false, false);
}

void MergeManager::SpawnMoneyBox() {
    std::vector<MergeSlot*> idle;
    for (MergeSlot* slot : Slots())
        if (slot->IsFree()) idle.push_back(slot);
    if (idle.empty()) {
        eng::Log::Info("NO FREE SLOTS");
        return;
    }
    MergeSlot* slot = idle[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(idle.size())))];
    // Made before the slot is touched, so a failed creation leaves the board unchanged.
    MergableElement* box = MergeElementFactory::MakeMergableMoneyBox(SpawnLevel());
    if (!box) return;
    HideMarkedParts(box);
    slot->AttachElement(box, true, true);
}

// The credit sits in the callback given to the fly engine together with the BuyCoins ad flow.
// Unlike OpenMoneyBox, a missing engine means no coins at all.
void MergeManager::GetCoinsWithRV() {
    if (!IsOkToGetRV()) return;
    MergeData* data = MergeData::Instance();
    FlyCoinsEngine* fly = FlyCoinsEngine::Instance();
    if (!data || !fly) return;
    const GameCurrencyType coins = data->CalcRvCoins(SpawnLevel(), UserData::CurrentTier());
    // The origin is the fallback start point: a missing camera or button affects only where the
    // coins start, not the reward.
    eng::Vector3 from(0, 0, 0);
    eng::SceneObject* button = earnRvCoinsButton_.Get();
    if (eng::Camera* cam = mainCam_.Get(); cam && button) from = cam->WorldToScreenPoint(button->GetTransform()->Position());
    fly->FlyObject(FlyCoinsEngine::ObjectType::Coins, from, CoinIconScreenPoint(),
                   Quorvin::SDK::Ads::Enums::AdFlow::BuyCoins, coins, nullptr,
                   [coins] { UserData::AddCoins(coins, "other", true); }, false, false);
}

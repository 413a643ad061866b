/*
 * Shows a creature on a wheel slot and on the win panel, and hands over its level when the bonus
 * is received. The slot and the panel each have their own view, made by MakeView and given back by
 * Release, so one can be cleaned while the other stays visible. Views are held through refs, which
 * are emptied on release. Receiving the bonus does not touch the views; the two Clean methods have
 * to be called for that.
 */
#include "games/merge/bonus/LuckyWheelCreatureBonus.h"

#include "games/merge/elements/MergeElementFactory.h"
#include "games/common/PlayGameElement.h"
#include "games/merge/bonus/UILuckyWheelSlot.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"
#include "progress/content/MergeCreatureInfo.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/tracking/AnalyticsParams.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/audio/AudioManager.h"
#include "shell/startup/AppManager.h"
#include "shell/ui/ExtensionMethods.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

// Both callers take a negative result to mean that the layer does not exist, and then leave the
// view's layers alone.
int WheelLayer() { return eng::LayerMask::NameToLayer("LuckyWheel"); }

void SetActive(eng::Transform* root, const char* name, bool active) {
    if (eng::Transform* t = GameUtils::DeepChild(root, name)) t->Owner()->SetActive(active);
}

void SetText(eng::Transform* root, const char* name, const std::string& text) {
    if (auto* label = GameUtils::DeepChild<eng::Label>(root, name)) label->SetText(text);
}

// A view of the creature on the wheel's layer under the anchor, facing the camera.
PlayGameElement* MakeView(int level, eng::Transform* anchor) {
    // The factory may return null; the ref that takes the result is then empty, and a later
    // Release does nothing.
    PlayGameElement* view = MergeElementFactory::MakeCreature(level, false);
    if (!view) return nullptr;
    const int layer = WheelLayer();
    // Only layer 0 is exchanged for the wheel's layer; Release makes the opposite exchange.
    if (layer >= 0) ExtensionMethods::ReplaceLayer(view->Owner(), 0, layer, true);
    eng::Transform* t = view->GetTransform();
    // The parent is set first, so that the local position, angles and scale below count from the
    // anchor. Without an anchor the view keeps the parent it came with.
    if (anchor) t->SetParent(anchor, false);
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalEulerAngles({0, 180, 0});
    t->SetLocalScale({1, 1, 1});
    return view;
}

void Release(eng::Ref<PlayGameElement>& ref) {
    PlayGameElement* view = ref.Get();
    // Emptied before the view is destroyed, so a second Release on the same ref finds null and
    // cannot destroy the view twice.
    ref.Reset();
    if (!view) return;
    const int layer = WheelLayer();
    // Undoes the layer change of MakeView before the factory takes the view back.
    if (layer >= 0) ExtensionMethods::ReplaceLayer(view->Owner(), layer, 0, true);
    MergeElementFactory::DestroyMergableElement(view, false);
}

}  // namespace

std::string LuckyWheelCreatureBonus::id() const { return "Creature." + std::to_string(level_); }

PlayGameElement* LuckyWheelCreatureBonus::usedElem() const { return usedElem_.Get(); }
PlayGameElement* LuckyWheelCreatureBonus::usedWinMessageElem() const { return usedWinMessageElem_.Get(); }

void LuckyWheelCreatureBonus::SetWheelSlotUI(UILuckyWheelSlot* slot) {
    if (!slot) return;
    eng::Transform* root = slot->GetTransform();
    // Gives back the view of an earlier call; otherwise a repeated call would leave two creatures
    // under the anchor and lose the ref to the first.
    Release(usedElem_);
    usedElem_ = MakeView(level_, GameUtils::DeepChild(root, "CreaturePos"));
    SetText(root, "Text (TMP)", "");
    SetActive(root, "NotCreature", false);
    SetActive(root, "CreaturePos", true);
}

void LuckyWheelCreatureBonus::SetWinMessage(eng::RectTransform* winMessage) {
    if (!winMessage) return;
    eng::Transform* root = winMessage;
    SetActive(root, "ItemIcon", false);
    SetActive(root, "CreatureIcon", true);
    Release(usedWinMessageElem_);
    usedWinMessageElem_ = MakeView(level_, GameUtils::DeepChild(root, "CreatureIcon"));
    SetText(root, "MoneyAmount", "");
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("CoinReceive", 0);
}

void LuckyWheelCreatureBonus::ReceiveBonus(std::function<void()> AfterReceiveBonus) {
    MergeData* data = MergeData::Instance();
    auto creature = data ? data->GetCreature(level_) : nullptr;
    Quorvin::SDK::Analytics::AnalyticsParams params;
    // A level without creature data only leaves the title in the event blank; the level is still
    // added to the pending creatures below.
    params.Set("Bonus", creature ? creature->title : std::string());
    AppManager::AnalyticsEvent("LuckyWheelBonusCreature", params);
    UserData::AddPendingCreature(level_);
    // Runs before this method returns, after the level has been stored, so the callback can
    // already see the pending creature.
    if (AfterReceiveBonus) AfterReceiveBonus();
}

void LuckyWheelCreatureBonus::CleanWinMessageUI() { Release(usedWinMessageElem_); }

void LuckyWheelCreatureBonus::CleanSlotUI() { Release(usedElem_); }

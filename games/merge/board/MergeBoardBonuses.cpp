/*
 * Runs the board's two bonuses, the lucky wheel and fever mode, on behalf of the MergeManager it
 * refers to. ShowStillButton puts a bonus button on a random free slot and flies it there; on
 * arrival the button becomes pressable. A press opens the wheel or starts fever mode, and one
 * frame later the button is taken off its slot and destroyed. Delayed callbacks hold a reference
 * to the board and check it first, since the board may be gone by then. The wheel's prizes are
 * also drawn here, from the player's level and the room on the board.
 */
#include "games/merge/board/MergeBoardBonuses.h"

#include <algorithm>
#include <cmath>

#include "games/common/FlyCoinsEngine.h"
#include "games/merge/bonus/LuckyWheel.h"
#include "games/merge/bonus/LuckyWheelCoinsBonus.h"
#include "games/merge/bonus/LuckyWheelCreatureBonus.h"
#include "games/merge/board/MergeManager.h"
#include "games/merge/board/MergeSlot.h"
#include "games/merge/bonus/PressableStill.h"
#include "games/merge/bonus/UIFever.h"
#include "games/merge/popups/UIFeverCompletePopup.h"
#include "platform/anim/Animator.h"
#include "platform/engine/time/DateTime.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/random/Random.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/render/camera/Camera.h"
#include "platform/ui/controls/Button.h"
#include "platform/engine/random/SystemRandom.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/render/camera/Camera.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/tracking/AnalyticsParams.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "sdk/foundation/utilities/app/GameUtilsTiming.h"
#include "shell/audio/MusicManager.h"
#include "shell/navigation/CommonUIManager.h"
#include "shell/startup/AppManager.h"
#include "shell/ui/ExtensionMethods.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
using FirebaseHelper = Quorvin::SDK::FirebaseHelper;

namespace {

constexpr const char* kLuckyWheelPressable = "LuckyWheelPressable";
constexpr const char* kFeverModePressable = "FeverModePressable";

}  // namespace

PressableStill* MergeBoardBonuses::LuckyWheelPressable() const { return luckyWheelPressable_.Get(); }
PressableStill* MergeBoardBonuses::FeverModePressable() const { return feverModePressable_.Get(); }

bool MergeBoardBonuses::TryShowLuckyWheel() {
    if (!board_.Ready() || board_.GetState() != MergeManager::State::IDLE) return false;
    // The time since startup is in seconds, so with a minimum of 30 the wheel cannot appear in the
    // first half minute of a run.
    if (eng::Time::RealtimeSinceStartup() < luckyWheel_.minPlaySeconds) return false;
    // A negative minimum level switches the wheel off here, before the popup and the player's data
    // are consulted.
    if (luckyWheel_.minLevel < 0) return false;
    if (LuckyWheel* wheel = CommonUIManager::Popup<LuckyWheel>(CommonUIManager::kLuckyWheel); wheel && wheel->IsOpen()) return false;
    if (UserData::GetCurrentLevel(GameElementType::Creature) < luckyWheel_.minLevel) return false;
    if (eng::DateTime::UtcNow() < UserData::LuckyWheelNextTimeShow()) return false;
    const auto slots = board_.Slots();
    // One wheel button at a time, and at least one free slot, because ShowStillButton reports an
    // exception when it finds none.
    if (luckyWheelPressable_ || std::none_of(slots.begin(), slots.end(), [](MergeSlot* s) { return s->IsFree(); }))
        return false;
    ShowStillButton(true);
    return true;
}

void MergeBoardBonuses::CalcNextTimeLuckyWheel() {
    // Called when the button is placed and again when the wheel's callback runs, so the interval
    // finally counts from the later moment.
    UserData::SetLuckyWheelNextTimeShow(eng::DateTime::UtcNow().AddHours(luckyWheel_.intervalHours));
}

void MergeBoardBonuses::ShowStillButton(bool luckyWheel) {
    if (!board_.Ready()) return;
    std::vector<MergeSlot*> free;
    for (MergeSlot* slot : board_.Slots())
        if (slot->IsFree()) free.push_back(slot);
    if (free.empty()) {
        AppManager::LogException(luckyWheel ? "Tried to show Lucky Wheel button when there are no free slots"
                                             : "Tried to show Fever Mode button when there are no free slots");
        return;
    }
    board_.CancelHint();
    eng::SystemRandom random;
    // The list is not empty at this point, which the random index needs.
    MergeSlot* slot = free[static_cast<size_t>(random.Next(static_cast<int32_t>(free.size())))];
    // A reference to the member itself, so the assignment further down stores the new button in
    // the right field.
    eng::Ref<PressableStill>& ref = luckyWheel ? luckyWheelPressable_ : feverModePressable_;
    if (!ref) {
        eng::SceneObject* object = eng::Instantiate(luckyWheel ? kLuckyWheelPressable : kFeverModePressable, nullptr);
        if (!object) {
            eng::Log::Error(std::string("Missing still button template ") +
                            (luckyWheel ? kLuckyWheelPressable : kFeverModePressable));
            return;
        }
        PressableStill* button = object->GetComponent<PressableStill>();
        if (!button) button = object->AddComponent<PressableStill>();
        button->SetCam(board_.MergeMainCamera());
        eng::Ref<MergeManager> me(&board_);
        // Set when the button is created. A button that is reused keeps its camera and this
        // handler.
        button->OnPress = [me, luckyWheel] {
            if (MergeManager* board = me.Get())
                luckyWheel ? board->bonuses_.OnPressLuckyWheel() : board->bonuses_.OnPressFeverMode();
        };
        ref = button;
    } else {
        // The button already exists, so it is released from its old slot without being destroyed
        // and is then moved to the new one.
        FreeStillButton(luckyWheel, false);
    }
    PressableStill* button = ref.Get();
    eng::SceneObject* object = button->Owner();
    button->SetIsPressable(false);
    const int drag = eng::LayerMask::NameToLayer("Drag");
    // The layer also serves as the flight mark: IsStillButtonFlying looks for a layer other than
    // 0, and arrival sets 0 again.
    ExtensionMethods::SetLayer(object, drag >= 0 ? drag : 0, true);
    // Attached before the flight starts, so the slot already has its tenant while the button is
    // still on its way.
    slot->AttachStillElement(object->GetTransform(), false, true);
    if (luckyWheel) CalcNextTimeLuckyWheel();

    eng::Ref<MergeManager> me(&board_);
    eng::Ref<PressableStill> flying(button);
    auto arrived = [me, flying, luckyWheel] {
        PressableStill* b = flying.Get();
        // Both the button and the board may have been destroyed during the flight; then there is
        // nothing to enable or report.
        if (!b || !me) return;
        b->SetIsPressable(true);
        ExtensionMethods::SetLayer(b->Owner(), 0, true);
        Quorvin::SDK::Analytics::AnalyticsParams params;
        params.Set("level", UserData::GetCurrentLevelString());
        params.Set("time", static_cast<float>(eng::Time::RealtimeSinceStartup()));
        AppManager::AnalyticsEvent(luckyWheel ? "LuckyWheelButtonAppear" : "FeverModeButtonAppear", params);
    };
    FlyCoinsEngine* fly = FlyCoinsEngine::Instance();
    eng::Camera* dragCam = board_.DragCam();
    // Without the flight engine or the drag camera the button skips the flight and counts as
    // arrived at once, so it still becomes pressable.
    if (!fly || !dragCam) return arrived();
    float depth = 10;
    // The flight starts at the play button's depth as the drag camera sees it, or at 10 when there
    // is no play button.
    if (eng::SceneObject* play = board_.playButton_ ? board_.playButton_->Owner() : nullptr)
        depth = dragCam->WorldToViewportPoint(play->GetTransform()->Position()).z;
    const eng::Vector3 from = dragCam->ViewportToWorldPoint({1, 1, depth});
    // Aims at the slot's creature position when it has one, else at the slot itself.
    const eng::Vector3 to = slot->CreaturePos() ? slot->CreaturePos()->Position() : slot->position();
    fly->FlyObjects({object->GetTransform()}, {{from, to}}, 1.0f, arrived, "CoinReceive", "");
}

bool MergeBoardBonuses::IsStillButtonFlying() const {
    for (const PressableStill* b : {luckyWheelPressable_.Get(), feverModePressable_.Get()})
        if (b && b->Owner()->Layer() != 0) return true;
    return false;
}

void MergeBoardBonuses::OnPressLuckyWheel() {
    board_.CancelHint();
    if (LuckyWheel* wheel = CommonUIManager::Popup<LuckyWheel>(CommonUIManager::kLuckyWheel)) {
        eng::Ref<MergeManager> me(&board_);
        wheel->Show(luckyWheel_.spins, [me] {
            if (MergeManager* board = me.Get()) {
                // The next showing is scheduled before the board enters AFTER_WHEEL.
                board->CalcNextTimeLuckyWheel();
                board->SetState(MergeManager::State::AFTER_WHEEL);
            }
        });
    }
    eng::Ref<MergeManager> me(&board_);
    // This runs inside the button's own OnPress, so the release waits one frame and the button is
    // not destroyed during its own callback.
    GameUtils::DelayedFrameActionInvoke(&board_, [me] {
        if (MergeManager* board = me.Get()) board->FreeLuckWheelPressable(true);
    }, 1);
}

void MergeBoardBonuses::OnPressFeverMode() {
    board_.CancelHint();
    eng::Log::Info(">>>> PRESSED FEVER MODE!");
    StartFeverMode();
    eng::Ref<MergeManager> me(&board_);
    GameUtils::DelayedFrameActionInvoke(&board_, [me] {
        if (MergeManager* board = me.Get()) {
            // Fever mode clears both bonus buttons from the board. Releasing one that does not
            // exist simply returns.
            board->FreeLuckWheelPressable(true);
            board->FreeFeverModePressable(true);
        }
    }, 1);
}

void MergeBoardBonuses::FreeStillButton(bool luckyWheel, bool includeDestroy) {
    eng::Ref<PressableStill>& ref = luckyWheel ? luckyWheelPressable_ : feverModePressable_;
    PressableStill* button = ref.Get();
    if (!button) return;
    // The slot keeps no link from the button's side, so the slots are searched for the one whose
    // tenant is this button's transform.
    for (MergeSlot* slot : board_.Slots())
        if (slot->IsStillTenant() && slot->StillTenant() == button->GetTransform()) {
            slot->RemoveStillElement();
            break;
        }
    // Without destruction the reference is kept, which lets ShowStillButton place the same button
    // again.
    if (!includeDestroy) return;
    ref.Reset();
    eng::Destroy(button->Owner());
}

int MergeBoardBonuses::GetWantedAnswer(size_t count) { return eng::Random::Range(0, static_cast<int>(count)); }

std::shared_ptr<ILuckyWheelBonus> MergeBoardBonuses::GenCoins(const GameCurrencyType& base) const {
    const GameCurrencyType raw = base * static_cast<double>(eng::Random::Range(0.5f, 1.2f));
    // Rounds down the number as displayed and keeps its letters: a display number of 12.7 becomes
    // 12 with the same unit.
    const GameCurrencyType shown(std::floor(raw.displayNumber()), raw.displayLetters());
    return std::make_shared<LuckyWheelCoinsBonus>(shown, board_.CoinIconScreenPoint());
}

std::pair<std::vector<std::shared_ptr<ILuckyWheelBonus>>, int> MergeBoardBonuses::LuckWheelGenerateBonuses() {
    std::vector<std::shared_ptr<ILuckyWheelBonus>> bonuses;
    const size_t waiting = UserData::GetPendingCreatures().size();
    size_t room = 0;
    // Locked slots and slots held by a bonus button count as room, along with the free ones.
    for (MergeSlot* slot : board_.Slots())
        if (slot->IsLocked() || slot->IsFree() || slot->IsStillTenant()) ++room;
    MergeData* data = MergeData::Instance();
    // Computed once, so the coin prizes of one wheel differ only by the random factor in GenCoins.
    // Without merge data the base is a default amount.
    const GameCurrencyType base =
        data ? data->CalcRvCoins(data->GetSpawnLevel(GameElementType::Creature), UserData::CurrentTier()) : GameCurrencyType();
    const int L = UserData::GetCurrentLevel(GameElementType::Creature);
    const int m = std::max(L - luckyWheel_.maxBonusCreatureGap, 0);
    // The number of different creature levels before they repeat, counting down from m. With gap
    // 0, L = 2 gives m = 2 and r = 3, so the levels are 2, 1, 0, 2; L = 10 gives r = 4 and 10, 9,
    // 8, 7. With gap 3, L = 10 gives m = 7 and r = 1, so all four are 7.
    const int r = (L < 4 ? 1 : 4 - L) + m;
    int j = 0;
    for (int i = 0; i < 8; ++i) {
        // Odd places hold coins, and even places hold creatures while fewer creatures wait than
        // there is room for. With 3 waiting and room for 3, all eight prizes are coins.
        if (waiting >= room || i % 2 == 1) {
            bonuses.push_back(GenCoins(base));
            // r can be 0, for example when L and the gap are both 4, and a remainder by 0 is
            // undefined; j is then used directly.
            continue;
        }
        // A gap of four or more would give levels below 0: the lowest creature is level 0.
        const int level = std::max(m - (r == 0 ? j : j % r), 0);
        bonuses.push_back(std::make_shared<LuckyWheelCreatureBonus>(level));
        ++j;
    }
    return {bonuses, GetWantedAnswer(bonuses.size())};
}

void MergeBoardBonuses::StartFeverMode() { SetFeverMode(true); }

void MergeBoardBonuses::StopFeverMode() { SetFeverMode(false); }

// Both directions go through this one switch, so the board state, status animation, slots, overlay
// and music change together. Switching off sets IDLE whatever the state was before.
void MergeBoardBonuses::SetFeverMode(bool on) {
    board_.SetState(on ? MergeManager::State::FEVER_MODE : MergeManager::State::IDLE);
    if (eng::Animator* status = board_.mergeStatus_.Get()) status->SetBool("FeverMode", on);
    for (MergeSlot* slot : board_.Slots()) slot->SetFeverMode(on);
    if (eng::SceneObject* overlay = GameUtils::DeepChild(board_.Owner(), "UIFever")) overlay->SetActive(on);
    if (MusicManager* player = MusicManager::Instance()) player->FadeTo(on ? "BonusLevel" : "MainMerge", 0, 0.5f, false);
}

void MergeBoardBonuses::AddFeverCoins(const GameCurrencyType& coins, const eng::Vector3& screenPoint) {
    // The amount is only passed on to the overlay; without a UIFever instance the call does
    // nothing.
    if (UIFever* fever = UIFever::Instance()) fever->AddCoins(coins, screenPoint);
}

void MergeBoardBonuses::ShowFeverResult(const GameCurrencyType& coins) {
    // The popup receives the same coin icon point that the wheel's coin prizes are given.
    if (UIFeverCompletePopup* popup = CommonUIManager::Popup<UIFeverCompletePopup>(CommonUIManager::kFeverCompletePopup)) popup->Show(coins, board_.CoinIconScreenPoint());
}

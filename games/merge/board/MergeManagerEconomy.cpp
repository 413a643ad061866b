// MergeManager: the rewards other screens leave for the board (money boxes, creatures, bonus
// coins) flying onto free slots, and the skip-time offer.
#include <algorithm>
#include <utility>

#include "games/merge/elements/CountDownEngine.h"
#include "games/common/FlyCoinsEngine.h"
#include "games/merge/elements/MergableElement.h"
#include "games/merge/elements/MergeElementFactory.h"
#include "games/merge/board/MergeManager.h"
#include "games/merge/board/MergeSlot.h"
#include "games/merge/board/UIPromoteRV.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/render/camera/Camera.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/utilities/data/GameUtilsRandom.h"
#include "shell/ui/ExtensionMethods.h"
#include "shell/ui/HideElementsController.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

// Uses the same IsFree test as FlyPendingObjects, so callers that limit their elements to this
// count do not make more than it can place.
int CountIdleSlots(const std::vector<MergeSlot*>& slots) {
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](MergeSlot* s) { return s->IsFree(); }));
}

void HideMarkedParts(MergableElement* element) {
    if (auto* hider = element->Owner()->GetComponent<HideElementsController>()) hider->HideHiddenElements();
}

}  // namespace

// Only switches the state; the overload taking a count makes the boxes and starts their flight.
void MergeManager::LoadPendingBoxes() { SetState(State::LOADING_BOXES); }

// The callback runs here when nothing can fly; otherwise it is handed to FlyPendingObjects, which
// runs it after the landing.
void MergeManager::LoadPendingBoxes(int boxes, std::function<void()> callback) {
    // With 5 boxes waiting and 3 free slots, 3 are made. A zero or negative request makes none and
    // goes straight to the callback.
    const int count = std::min(CountIdleSlots(Slots()), boxes);
    std::vector<MergableElement*> made;
    for (int i = 0; i < count; ++i) {
        MergableElement* box = MergeElementFactory::MakeMergableMoneyBox(UserData::GetCurrentLevel(GameElementType::Creature));
        // Boxes made before a failure are kept and still fly in.
        if (!box) break;
        HideMarkedParts(box);
        made.push_back(box);
    }
    if (made.empty() || !FlyPendingObjects(made, callback)) {
        // FlyPendingObjects refuses before attaching anything, so these boxes belong to no slot
        // and must be destroyed here.
        for (MergableElement* box : made) MergeElementFactory::DestroyMergableElement(box->pge(), false);
        if (callback) callback();
        return;
    }
    // The boxes are on their slots (saved) now: they leave the waiting count at once, so a hide
    // during their flight cannot fly them in twice; boxes that found no slot stay waiting.
    UserData::SetPendingBoxes(std::max(0, UserData::PendingBoxes() - static_cast<int>(made.size())));
}

// Returns false only when no slot is free; then nothing is attached and the callback is not run,
// so the caller must clean up. Elements beyond the number of free slots are neither placed nor
// destroyed, so callers limit the list first.
bool MergeManager::FlyPendingObjects(const std::vector<MergableElement*>& elements, std::function<void()> callback) {
    std::vector<MergeSlot*> targets;
    for (MergeSlot* slot : Slots())
        if (slot->IsFree()) targets.push_back(slot);
    if (targets.empty()) return false;
    const size_t k = std::min(targets.size(), elements.size());
    // Pairing elements with shuffled slots by index gives random places without using a slot
    // twice.
    GameUtils::Shuffle(targets);
    eng::Camera* cam = mainCam_.Get();
    const int dragLayer = eng::LayerMask::NameToLayer("Drag");
    std::vector<MergableElement*> flying;
    std::vector<eng::Transform*> objects;
    std::vector<std::pair<eng::Vector3, eng::Vector3>> positions;
    for (size_t i = 0; i < k; ++i) {
        MergableElement* element = elements[i];
        MergeSlot* target = targets[i];
        // A negative layer index is raised to 0, the same layer that AfterFlyingObjects restores.
        ExtensionMethods::SetLayer(element->Owner(), std::max(0, dragLayer), true);
        // Attached before the flight, so the slot is taken while the element is still on its way.
        target->AttachElement(element, true, true);
        const eng::Vector3 to = target->CreaturePos() ? target->CreaturePos()->Position() : target->position();
        eng::Vector3 from = to;
        if (cam) {
            // The flight starts at the top right corner of the view, one unit deeper than the
            // target. Without a camera the start equals the target, so there is no travel.
            const float depth = cam->WorldToViewportPoint(to).z + 1;
            from = cam->ViewportToWorldPoint(eng::Vector3(1, 1, depth));
        }
        eng::Log::Infof("Dest pos: ({:.2f}, {:.2f}, {:.2f})", to.x, to.y, to.z);
        flying.push_back(element);
        objects.push_back(element->GetTransform());
        positions.emplace_back(from, to);
    }
    std::vector<eng::Ref<MergableElement>> refs(flying.begin(), flying.end());
    eng::Ref<MergeManager> me(this);
    // Elements or the board may be destroyed during the flight. Lost elements are skipped, and the
    // callback runs even when the board is gone, so whoever waits for it is not left hanging.
    auto landed = [me, refs, callback] {
        std::vector<MergableElement*> alive;
        for (const auto& ref : refs)
            if (MergableElement* e = ref.Get()) alive.push_back(e);
        if (MergeManager* board = me.Get())
            board->AfterFlyingObjects(alive, callback);
        else if (callback)
            callback();
    };
    FlyCoinsEngine* fly = FlyCoinsEngine::Instance();
    if (!fly) {
        eng::Log::Warning("No coin-fly engine: the elements land at once");
        // Returns true although nothing flew: the elements are on their slots and the callback has
        // run. False would make the caller destroy them and run it again.
        landed();
        return true;
    }
    fly->FlyObjects(objects, positions, 1.0f, landed, "", "CoinReceive");
    return true;
}

void MergeManager::AfterFlyingObjects(const std::vector<MergableElement*>& elements,
                                      const std::function<void()>& action) {
    for (MergableElement* element : elements) ExtensionMethods::SetLayer(element->Owner(), 0, true);
    if (action) action();
}

void MergeManager::FlyPendingCreatures() {
    // A copy, so the stored list can be reset below while the remaining levels are still read from
    // here.
    const std::vector<int> levels = UserData::GetPendingCreatures();
    eng::Ref<MergeManager> me(this);
    // Every path ends in this switch to IDLE: at once when nothing flies, otherwise after the
    // landing.
    auto toIdle = [me] {
        if (MergeManager* board = me.Get()) board->SetState(State::IDLE);
    };
    if (levels.empty()) {
        toIdle();
    } else {
        // With levels 4, 2, 7 and two free slots, k is 2: 4 and 2 are made, and 7 is put back in
        // the waiting list.
        const size_t k = std::min(levels.size(), static_cast<size_t>(CountIdleSlots(Slots())));
        std::vector<MergableElement*> made;
        for (size_t i = 0; i < k; ++i)
            if (MergableElement* creature = MergeElementFactory::MakeMergableCreature(levels[i])) {
                HideMarkedParts(creature);
                made.push_back(creature);
            } else {
                eng::Log::Errorf("Pending creature of level {} has no element: dropped", levels[i]);
            }
        // Creatures that found no slot stay waiting for the next fly-in.
        UserData::ResetPendingCreatures();
        for (size_t i = k; i < levels.size(); ++i) UserData::AddPendingCreature(levels[i]);
        if (made.empty() || !FlyPendingObjects(made, toIdle)) {
            for (MergableElement* creature : made) MergeElementFactory::DestroyMergableElement(creature->pge(), false);
            toIdle();
        }
    }
    // Bonus coins need no slot, so they are paid without waiting for the creatures. Clearing the
    // amount keeps the next call from paying it again.
    const GameCurrencyType bonus = UserData::PendingBonusCoins();
    if (bonus > GameCurrencyType(0)) {
        UserData::AddCoins(bonus, "other", true);
        UserData::SetPendingBonusCoins(GameCurrencyType(0));
    }
}

// The minimum defaults to 0, which keeps the offer from being shown. With a minimum of 3, two
// active countdowns neither show the offer nor hide one already open; only zero countdowns hide
// it.
void MergeManager::TryShowPromoteRv() {
    const int minCountdowns = Quorvin::SDK::FirebaseHelper::GetInt("PromoteRVMin", 0);
    UIPromoteRV* offer = UIPromoteRV::Instance();
    if (CountDownEngine::CountActives() == 0) {
        if (offer && offer->IsShow()) offer->Hide();
        return;
    }
    if (minCountdowns <= 0 || CountDownEngine::CountActives() < minCountdowns) return;
    if (MergeData* data = MergeData::Instance(); data && offer) offer->Show(data->CalcPromoteMinuts());
}

/*
 * Counts idle time and, once it passes the limit, walks through a fixed chain of hints until one
 * reports that it applied. Each hint checks the board by itself and then drives the one shared
 * FingerPanel, setting the camera before the target. Showing a hint does not reset the timer, so
 * after the finger goes away the next call can show a hint again unless Cancel ran. PointFinger
 * and ShowMergePath also serve the tutorial.
 */
#include "games/merge/board/MergeBoardHints.h"

#include <algorithm>
#include <limits>

#include "games/merge/elements/MergableElement.h"
#include "games/merge/board/MergeManager.h"
#include "games/merge/board/MergeSlot.h"
#include "games/merge/board/MergeUIManager.h"
#include "games/merge/bonus/PressableStill.h"
#include "games/merge/board/UILevelUpFlow.h"
#include "platform/anim/Animator.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/camera/Camera.h"
#include "platform/ui/controls/Button.h"
#include "progress/content/GameElementInfo.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "shell/ui/FingerPanel.h"

namespace {

eng::SceneObject* ObjectOf(eng::Component* c) { return c ? c->Owner() : nullptr; }

// The element a slot shows: its tenant, or the one appearing in it.
MergableElement* ElementOf(MergeSlot* slot) {
    if (MergableElement* tenant = slot->tenant()) return tenant;
    return slot->appearElement();
}

// Where the finger points for a slot: its element anchor.
eng::SceneObject* AnchorOf(MergeSlot* slot) {
    eng::Transform* pos = slot->CreaturePos();
    return pos ? pos->Owner() : slot->Owner();
}

}  // namespace

// The type travels as an int and is cast back unchecked, so callers must pass a
// FingerPanel::PointType value. The camera is set each time because the panel keeps the one from
// its last use.
void MergeBoardHints::PointFinger(eng::SceneObject* target, eng::Camera* cam, float delay, int pointType) {
    FingerPanel* finger = FingerPanel::Instance();
    if (!finger) return;
    finger->SetConvertCam(cam);
    finger->Point(target, delay, static_cast<FingerPanel::PointType>(pointType), false);
}

void MergeBoardHints::ShowMergePath(const std::vector<MergeSlot*>& path) {
    FingerPanel* finger = FingerPanel::Instance();
    if (!finger || path.empty()) return;
    std::vector<eng::SceneObject*> objects;
    for (MergeSlot* slot : path) objects.push_back(AnchorOf(slot));
    finger->SetConvertCam(board_.MergeMainCamera());
    finger->ShowPath(objects, 0.1f, 1);
}

// A negative timeToHint_ means not read yet. Reading on first use rather than in the constructor
// leaves the remote settings time to arrive.
bool MergeBoardHints::LoadTimeToHint() {
    if (timeToHint_ >= 0) return false;
    timeToHint_ = Quorvin::SDK::FirebaseHelper::GetFloat("HintTime", kDefaultHintTime);
    return true;
}

void MergeBoardHints::Show() {
    FingerPanel* finger = FingerPanel::Instance();
    if (finger && finger->IsActive(true)) return;
    if (UILevelUpFlow* flow = MergeUIManager::UILevelUp(); flow && flow->IsOpen()) return;
    LoadTimeToHint();
    // Reached only when neither the finger nor the level-up window is showing, so time spent with
    // either does not count as idle.
    timer_ += eng::Time::DeltaTime();
    if (timer_ <= timeToHint_) return;
    if (TryShowLuckyWheelHint()) return;
    if (TryShowMergeHint()) return;
    if (TryShowBuyHint()) return;
    if (TryDeleteHint()) return;
    TryShowPlayJumpGameHint();
}

// The timer restarts even when there is no finger panel to hide.
void MergeBoardHints::Cancel() {
    timer_ = 0;
    if (FingerPanel* finger = FingerPanel::Instance()) finger->Hide();
}

// The button's existence is enough, so the hints after it wait for as long as there is a wheel
// button.
bool MergeBoardHints::TryShowLuckyWheelHint() {
    PressableStill* button = board_.LuckyWheelPressable();
    if (!button) return false;
    PointFinger(button->Owner(), board_.MergeMainCamera(), 0.1f, static_cast<int>(FingerPanel::PointType::ClickShort));
    return true;
}

// Finds two equal elements by sorting the candidates by id and comparing neighbours. Ids 7, 3, 7
// become 3, 7, 7, and the finger goes between the last two. Among several pairs the lowest id
// wins.
bool MergeBoardHints::TryShowMergeHint() {
    std::vector<MergeSlot*> candidates;
    for (MergeSlot* slot : board_.Slots()) {
        if (slot->lockedState() != LockedState::Unlocked) continue;
        const MergeSlot::State s = slot->GetState();
        if (s != MergeSlot::State::Occupied && s != MergeSlot::State::Hatch && s != MergeSlot::State::Appear &&
            s != MergeSlot::State::Merge)
            continue;
        MergableElement* element = ElementOf(slot);
        // Slots without an element record are dropped here, because the sort below reads the
        // record without a check.
        if (element && element->Element()) candidates.push_back(slot);
    }
    if (candidates.size() < 2) return false;
    std::stable_sort(candidates.begin(), candidates.end(), [](MergeSlot* a, MergeSlot* b) {
        return ElementOf(a)->Element()->id < ElementOf(b)->Element()->id;
    });
    for (size_t i = 0; i + 1 < candidates.size(); ++i) {
        const auto& a = ElementOf(candidates[i])->Element();
        const auto& b = ElementOf(candidates[i + 1])->Element();
        if (!a->Equals(b.get())) continue;
        ShowMergePath({candidates[i], candidates[i + 1]});
        return true;
    }
    return false;
}

// Applies when the coins cover the spawn price, an exact match included, and at least one unlocked
// slot is idle to receive the purchase.
bool MergeBoardHints::TryShowBuyHint() {
    MergeData* data = MergeData::Instance();
    if (!data || UserData::Coins() < data->GetSpawnPrice()) return false;
    bool freeSlot = false;
    for (MergeSlot* slot : board_.Slots())
        if (slot->GetState() == MergeSlot::State::IDLE && slot->lockedState() == LockedState::Unlocked) freeSlot = true;
    if (!freeSlot) return false;
    PointFinger(ObjectOf(board_.spawnElementButton_.Get()), board_.UiMergeCam(), 0.1f,
                static_cast<int>(FingerPanel::PointType::PointDown));
    return true;
}

// Suggests making room on a full board. A single idle slot, even a locked one, rules it out.
bool MergeBoardHints::TryDeleteHint() {
    const std::vector<MergeSlot*> slots = board_.Slots();
    if (std::any_of(slots.begin(), slots.end(), [](MergeSlot* s) { return s->GetState() == MergeSlot::State::IDLE; }))
        return false;
    int lowest = std::numeric_limits<int>::max();
    for (MergeSlot* slot : slots)
        if (MergableElement* element = slot->tenant(); element && element->Element())
            lowest = std::min(lowest, element->Element()->level);
    MergeData* data = MergeData::Instance();
    const int spawnLevel = data ? data->GetSpawnLevel(GameElementType::Creature) : 0;
    // Only elements below the creature spawn level are worth giving up: with spawn level 4 a
    // lowest level of 2 gives the hint, a lowest level of 4 does not. The maximum int means no
    // tenant had a record.
    if (lowest == std::numeric_limits<int>::max() || lowest >= spawnLevel) return false;
    eng::SceneObject* deleteButton = ObjectOf(board_.deleteCreatureButton_.Get());
    FingerPanel* finger = FingerPanel::Instance();
    if (!finger || !deleteButton) return false;
    for (MergeSlot* slot : slots) {
        MergableElement* element = slot->tenant();
        // The first slot in board order with the lowest level is used; the path leads from its
        // anchor over the element to the delete button.
        if (!element || !element->Element() || element->Element()->level != lowest) continue;
        finger->SetConvertCam(board_.MergeMainCamera());
        finger->ShowPath({AnchorOf(slot), element->Owner(), deleteButton}, 0.1f, 1);
        return true;
    }
    return false;
}

// The last resort of the chain: it has no condition and returns true.
bool MergeBoardHints::TryShowPlayJumpGameHint() {
    PointFinger(ObjectOf(board_.playButton_.Get()), board_.UiMergeCam(), 0.1f, static_cast<int>(FingerPanel::PointType::PointDown));
    return true;
}

// MergeManager: the services board elements call.
#include "games/merge/MergableElement.h"
#include "games/merge/MergeManager.h"
#include "games/merge/MergeSlot.h"
#include "games/merge/MoneyBoxElement.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "progress/MergeData.h"
#include "progress/UserData.h"

eng::Vector3 MergeManager::ArenaPosition(float x, float y, float zDiff) const {
    eng::Camera* cam = mainCam_.Get();
    eng::SceneObject* arena = arena_.Get();
    if (!cam || !arena) return eng::Vector3(x, y, zDiff);
    // The arena supplies the depth and zDiff shifts it: an arena that projects to z 10 with zDiff
    // -2 gives depth 8, and the screen point is unprojected there.
    float depth = cam->WorldToScreenPoint(arena->GetTransform()->Position()).z + zDiff;
    return cam->ScreenToWorldPoint(eng::Vector3(x, y, depth));
}

void MergeManager::HatchSlot(MergableElement* egg) {
    if (!egg) return;
    if (MergeSlot* slot = egg->Slot()) slot->TryHatchEgg();
}

bool MergeManager::TryCancelHatchQueue(MergableElement* element) {
    // Null is rejected first, because an empty queue would compare equal to it and be reported as
    // cancelled.
    if (!element || elementHatchInQueue_.Get() != element) return false;
    elementHatchInQueue_.Reset();
    return true;
}

void MergeManager::OpenMoneyBox(MoneyBoxElement* box) {
    if (!box) return;
    // The payout depends on the current creature spawn level, not on anything stored in the box.
    if (MergeData* data = MergeData::Instance())
        UserData::AddCoins(data->CalcMoneyBoxCoins(data->GetSpawnLevel(GameElementType::Creature)), "other", true);
    if (auto* element = box->Owner()->GetComponent<MergableElement>()) element->Remove();
}

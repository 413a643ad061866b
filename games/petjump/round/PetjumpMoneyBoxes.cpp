/*
 * Takes boxes from the board's pool for a round and lists them so that one call can hand them all
 * back. The list and the counter are cleared separately: ReturnAll empties the list and leaves the
 * count, while ResetRound zeroes the count and leaves the list.
 */
#include "games/petjump/round/PetjumpMoneyBoxes.h"

#include "games/petjump/round/PetjumpBarBox.h"
#include "games/petjump/scene/PetjumpBoardLink.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/planar/Collider2D.h"
#include "progress/content/GameElementType.h"
#include "progress/player/UserData.h"

PetjumpBarBox* PetjumpMoneyBoxes::Spawn(eng::Transform* parent) {
    if (!moneyBoxesRoot_) moneyBoxesRoot_ = eng::SceneObject::Create("MoneyBoxesRoot", parent);
    eng::SceneObject* object = PetjumpBoardLink::MakeMoneyBox(UserData::GetCurrentLevel(GameElementType::Creature));
    if (!object) return nullptr;
    PetjumpBarBox* box = object->GetComponent<PetjumpBarBox>();
    if (!box) box = object->AddComponent<PetjumpBarBox>();
    if (eng::Collider2D* c = box->Collider()) c->SetEnabled(true);
    object->GetTransform()->SetParent(moneyBoxesRoot_->GetTransform(), true);
    // Set after the reparenting, so the local scale ends at 0.3 whatever SetParent did to it.
    object->GetTransform()->SetLocalScale(eng::Vector3(0.3f, 0.3f, 0.3f));
    barBoxes_.push_back(box);
    ++boxesInRound_;
    return box;
}

void PetjumpMoneyBoxes::ReturnAll() {
    for (auto& ref : barBoxes_) {
        PetjumpBarBox* box = ref.Get();
        // A reference that no longer resolves is skipped here and dropped by the clear below.
        if (!box) continue;
        box->Remove();
        PetjumpBoardLink::ReturnElement(box->Owner());
    }
    barBoxes_.clear();
}

void PetjumpMoneyBoxes::ResetRound() {
    boxesInRound_ = 0;
    UserData::SetPendingBoxes(visitBoxes_);
}

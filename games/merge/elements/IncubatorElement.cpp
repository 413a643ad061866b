/*
 * Wires an egg's animator and labels on the first Init and fills in the titles of the creature
 * whose level equals the egg's level. SetStats and OpenBox only pass a bool or a trigger to that
 * animator, and do nothing when the model has none. The record must be set before Init, as the
 * factory does, because the titles are read from it there.
 */
#include "games/merge/elements/IncubatorElement.h"

#include "platform/anim/Animator.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/graphics/Label.h"
#include "progress/content/GameElementInfo.h"
#include "progress/content/MergeCreatureInfo.h"
#include "progress/content/MergeData.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

eng::Label* LabelIn(eng::SceneObject* root, const char* name) {
    eng::SceneObject* holder = GameUtils::DeepChild(root, name);
    return holder ? holder->GetComponentInChildren<eng::Label>(true) : nullptr;
}

}  // namespace

eng::Label* IncubatorElement::SeriesTitle() const { return seriesTitle_.Get(); }
eng::Label* IncubatorElement::CreatureTitle() const { return creatureTitle_.Get(); }

void IncubatorElement::Init() {
    if (ready_) return;
    PlayGameElement::Init();
    if (eng::SceneObject* box = GameUtils::DeepChild(Owner(), "box0001")) anim_ = box->GetComponent<eng::Animator>();
    seriesTitle_ = LabelIn(Owner(), "SeriesTitle");
    creatureTitle_ = LabelIn(Owner(), "CreatureName");
    // Set before the content is checked: if the content or the record is missing now, the labels
    // keep their text and a later Init does not try again.
    ready_ = true;
    MergeData* data = MergeData::Instance();
    if (!data || !PlayElement()) return;
    if (auto creature = data->GetCreature(PlayElement()->level)) {
        if (eng::Label* title = creatureTitle_.Get()) title->SetText(creature->title);
        // The series title is looked up by the creature's tier, not by the egg's level.
        if (eng::Label* series = seriesTitle_.Get()) series->SetText(data->GetSeriesTitle(creature->tier));
    }
}

void IncubatorElement::SetStats(bool statsActive) {
    if (eng::Animator* anim = anim_.Get()) anim->SetBool("ShowStats", statsActive);
}

void IncubatorElement::OpenBox() {
    if (eng::Animator* anim = anim_.Get()) anim->SetTrigger("Open");
}

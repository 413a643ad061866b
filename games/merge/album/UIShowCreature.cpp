/*
 * Shows one creature or vehicle in a window that runs through OFF, SHOW and CLOSING. Show builds
 * the views under their placeholders while the state is still OFF and then activates the object;
 * Update counts the time and starts the closing animation. Animation events, registered by name in
 * OnCreate, drive the rest: they open the egg, fit the creature to it and call Hide, which gives
 * the views back and returns to OFF. The two view references are the shared state, and a null one
 * makes the steps that need it do nothing.
 */
#include "games/merge/album/UIShowCreature.h"

#include <fmt/format.h>

#include "games/merge/elements/IncubatorElement.h"
#include "games/common/MergeCreaturesBounds.h"
#include "games/merge/elements/MergeElementFactory.h"
#include "games/merge/album/ObjectRotator.h"
#include "games/common/PlayGameElement.h"
#include "platform/anim/Animator.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/scene/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/ui/graphics/Label.h"
#include "progress/content/GameElementInfo.h"
#include "progress/content/MergeCreatureInfo.h"
#include "progress/content/MergeData.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/audio/MusicManager.h"
#include "shell/ui/ExtensionMethods.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

// Null when either the holder or a label below it is absent, so callers check before they set a
// text.
eng::Label* LabelUnder(eng::SceneObject* root, const char* name) {
    eng::SceneObject* holder = GameUtils::DeepChild(root, name);
    return holder ? holder->GetComponentInChildren<eng::Label>(true) : nullptr;
}

}  // namespace

PlayGameElement* UIShowCreature::newCreatureToShow() const { return newCreatureToShow_.Get(); }
IncubatorElement* UIShowCreature::incubatorToShow() const { return incubatorToShow_.Get(); }

void UIShowCreature::OnCreate() {
    Init();
    RegisterAnimationEvent("Hide", [this](const eng::AnimationEvent&) { this->Hide(); });
    RegisterAnimationEvent("OpenBox", [this](const eng::AnimationEvent&) { OpenBox(); });
    RegisterAnimationEvent("AdjustCreatureAccordingToBounds",
                           [this](const eng::AnimationEvent&) { AdjustCreatureAccordingToBounds(); });
}

void UIShowCreature::Init() {
    // Show calls Init as well as OnCreate, so whichever comes first does the work. A second pass
    // would put an open window's state back to OFF.
    if (ready_) return;
    state_ = State::OFF;
    anim_ = Owner()->GetComponent<eng::Animator>();
    creaturePlaceholder_ = GameUtils::DeepChild(GetTransform(), "CreaturePlaceholder");
    incubatorPlaceholder_ = GameUtils::DeepChild(GetTransform(), "IncubatorPlaceholder");
    creatureName_ = LabelUnder(Owner(), "CreatureName");
    seriesName_ = LabelUnder(Owner(), "SeriesName");
    if (eng::Transform* t = creaturePlaceholder_.Get()) creatureInitScale_ = t->LossyScale();
    if (eng::Transform* t = incubatorPlaceholder_.Get()) incubatorInitScale_ = t->LossyScale();
    rotateHintDelay_ = Quorvin::SDK::FirebaseHelper::GetFloat("AlbumFingerInterval", 3.0f);
    ready_ = true;
}

void UIShowCreature::SetState(State state) {
    state_ = state;
    // Each state counts its time from zero. Without this, time left over from an earlier state
    // would shorten the next showing.
    timer_ = 0;
    switch (state) {
        case State::OFF: Owner()->SetActive(false); break;
        case State::SHOW: Owner()->SetActive(true); break;
        // The object stays active here so that the closing animation can play; Hide makes the
        // change to OFF.
        case State::CLOSING:
            if (eng::Animator* anim = anim_.Get()) anim->SetTrigger("Close");
            break;
    }
}

void UIShowCreature::Show(GameElementType type, int level) {
    Init();
    if (state_ != State::OFF) return;
    // The element must be loaded before the state changes, because LoadElement also returns unless
    // the state is OFF.
    LoadElement(type, level);
    SetState(State::SHOW);
}

void UIShowCreature::AfterSetParent(eng::Transform* t) {
    if (!t) return;
    ExtensionMethods::ReplaceLayer(t->Owner(), 0, eng::LayerMask::NameToLayer("LevelUp"), true);
    // Clears whatever pose the view had before it was parented, so its position, rotation and size
    // come from the placeholder alone.
    t->SetLocalRotation(eng::Quaternion::Identity());
    t->SetLocalPosition(eng::Vector3(0, 0, 0));
    t->SetLocalScale(eng::Vector3(1, 1, 1));
}

void UIShowCreature::LoadElement(GameElementType type, int level) {
    if (state_ != State::OFF) return;
    auto place = [this](PlayGameElement* view) {
        if (!view) return;
        // A vehicle is kept in the same reference as a creature, so Hide returns both by one path.
        newCreatureToShow_ = view;
        view->GetTransform()->SetParent(creaturePlaceholder_.Get(), true);
        view->SetShadow(true);
        AfterSetParent(view->GetTransform());
    };
    if (type == GameElementType::Vehicle) {
        place(MergeElementFactory::MakeVehicle(level, false));
    } else if (type == GameElementType::Creature) {
        PlayGameElement* creature = MergeElementFactory::MakeCreature(level, false);
        place(creature);
        MergeData* data = MergeData::Instance();
        // The record is null when no creature was made or its element is of another type; both
        // labels then keep their text.
        auto record = creature ? std::dynamic_pointer_cast<MergeCreatureInfo>(creature->PlayElement()) : nullptr;
        if (record) {
            if (eng::Label* name = creatureName_.Get())
                name->SetText(record->title);
            else
                eng::Log::Error("UIShowCreature: no creature name label");
            if (eng::Label* series = seriesName_.Get())
                if (data) series->SetText(data->GetSeriesTitle(record->tier));
        }
        // An egg is made for creatures alone. For a vehicle the reference stays null, and OpenBox
        // and the bounds adjustment do nothing.
        if (IncubatorElement* egg = MergeElementFactory::CreateEgg(level)) {
            incubatorToShow_ = egg;
            egg->GetTransform()->SetParent(incubatorPlaceholder_.Get(), true);
            AfterSetParent(egg->GetTransform());
        }
    }
    SetRotator();
}

void UIShowCreature::SetRotator() {
    eng::Transform* holder = creaturePlaceholder_.Get();
    if (!holder) return;
    if (auto* rotator = holder->Owner()->GetComponent<ObjectRotator>()) rotator->Reset(AlbumHintFingerPause, rotateHintDelay_);
}

void UIShowCreature::Hide() {
    // The views are handed back before the references are reset, since the references are how they
    // are found. A second call then finds null and returns nothing twice.
    if (PlayGameElement* shown = newCreatureToShow_.Get()) MergeElementFactory::DestroyMergableElement(shown, false);
    if (IncubatorElement* egg = incubatorToShow_.Get()) MergeElementFactory::DestroyMergableElement(egg, false);
    newCreatureToShow_.Reset();
    incubatorToShow_.Reset();
    if (MusicManager* music = MusicManager::Instance()) music->FadeTo("MainMerge", 0, 0.5f, false);
    SetState(State::OFF);
}

void UIShowCreature::OpenBox() {
    if (IncubatorElement* egg = incubatorToShow_.Get()) egg->OpenBox();
}

void UIShowCreature::AdjustCreatureAccordingToBounds() {
    PlayGameElement* creature = newCreatureToShow_.Get();
    IncubatorElement* egg = incubatorToShow_.Get();
    if (!creature || !egg || !creature->CreatureBounds() || !egg->CreatureBounds()) return;
    eng::Transform* cp = creaturePlaceholder_.Get();
    eng::Transform* ip = incubatorPlaceholder_.Get();
    if (!cp || !ip) return;
    // Each bounds height is multiplied by its own placeholder's scale, so the two heights compare
    // even when the placeholders differ. An egg of 2 and a creature of 4, both under scale 1, give
    // 0.5, and the creature is halved; a ratio of 1.5 leaves it alone.
    float ratio = (ip->LossyScale().y * egg->CreatureBounds()->boundsY()) /
                  (cp->LossyScale().y * creature->CreatureBounds()->boundsY());
    eng::Log::Info(fmt::format(">>> Ratio: {}", ratio));
    if (ratio < 1) creature->GetTransform()->SetLocalScale(creature->GetTransform()->LocalScale() * ratio);
}

void UIShowCreature::Update() {
    timer_ += eng::Time::DeltaTime();
    // The timer runs in every state, but it closes the window from SHOW alone. With a duration of
    // 3, closing starts in the first frame whose total exceeds 3 seconds.
    if (state_ == State::SHOW && timeLimit && timer_ > levelUpDuration) SetState(State::CLOSING);
}

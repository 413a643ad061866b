/*
 * Assembles a creature, its vehicle and its wings from three separately made views and passes
 * animator values on to the vehicle and the wings. Load stores the levels and rebuilds through
 * Reset, which for a channel destroys the old view, asks the maker in GameLinks for a new one and
 * places it at an anchor found by name. The vehicle has to exist first, because the creature is
 * parented inside it and the wing halves copy their pose from it. A maker that is not set or gives
 * nothing leaves its channel empty, and the other channels still build.
 */
#include "games/common/MergeAssemble.h"

#include <algorithm>

#include "games/common/GameLinks.h"
#include "games/common/PlayGameElement.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace {

eng::Transform* Anchor(eng::Transform* root, const char* name) {
    return root ? Quorvin::SDK::Utilities::GameUtils::DeepChild(root, name) : nullptr;
}

// The half's rotation turned by the anchor's, and the anchor's local position.
void AlignTo(eng::Transform* half, eng::Transform* anchor) {
    // Without a vehicle there is no anchor, and the half keeps the pose it was made with.
    if (!half || !anchor) return;
    // The rotation is combined while the position is replaced, so a second call on the same half
    // would turn it further. Reset calls this once for each half of a newly made view.
    half->SetLocalRotation(half->LocalRotation() * anchor->LocalRotation());
    half->SetLocalPosition(anchor->LocalPosition());
}

// The field is cleared; a view already on its way out (the creature goes with its vehicle) is
// no longer the pool's and is skipped.
void DestroyView(eng::Ref<PlayGameElement>& view) {
    // The pointer is taken before the field is cleared, so the field is already empty when the
    // destroy function runs.
    PlayGameElement* v = view.Get();
    view.Reset();
    if (v && !v->IsDestroying() && !v->Owner()->IsDestroying())
        if (auto destroy = GameLinks::Views().DestroyElement) destroy(v, true);
}

// A view from the board game's maker (with bounds), none while no maker is set.
PlayGameElement* MakeView(PlayGameElement* (*make)(int, bool), int level) { return make ? make(level, true) : nullptr; }

// A vehicle or wing part breaks into debris at a crash when the flight game is there.
void AddCrashable(eng::SceneObject* part) {
    if (GameLinks::CrashableMaker make = GameLinks::MakeCrashable()) make(part);
}

}  // namespace

void MergeAssemble::Load(int zibbyLevel, int vehicleLevel, int wingsLevel) {
    ZibbyLevel = zibbyLevel;
    VehicleLevel = vehicleLevel;
    WingsLevel = wingsLevel;
    ResetAssemble();
}

void MergeAssemble::ResetAssemble() {
    // The creature and the wing halves hang on the vehicle's anchors.
    Reset(Channel::Vehicle);
    Reset(Channel::Zibby);
    Reset(Channel::Wings);
}

// With a null anchor the view keeps its current parent and only its local pose is reset. This is
// how a creature without a vehicle is placed.
void MergeAssemble::PlaceUnder(PlayGameElement* view, eng::Transform* anchor) {
    eng::Transform* t = view->GetTransform();
    if (anchor) t->SetParent(anchor, false);
    t->SetLocalPosition(eng::Vector3::Zero());
    t->SetLocalScale(eng::Vector3::One());
    t->SetLocalRotation(eng::Quaternion::Identity());
    eng::Log::Info(">>>>> ResetTransform: " + view->Owner()->Name() + ". Under parent: " +
                   (anchor ? anchor->Owner()->Name() : std::string("null")));
}

void MergeAssemble::Reset(Channel channel) {
    switch (channel) {
        case Channel::Vehicle: {
            // The creature rides the vehicle: it steps off first, or it would go down with it.
            PlayGameElement* rider = ZibbyInstance.Get();
            // If no new vehicle can be made, the rider stays here under this object. If the new
            // vehicle has no "ZibbyPivot", it also stays here, but with its local pose reset.
            if (rider) rider->GetTransform()->SetParent(GetTransform(), false);
            DestroyView(VehicleInstance);
            VehicleInstance = MakeView(GameLinks::Views().MakeVehicle, VehicleLevel);
            PlayGameElement* v = VehicleInstance.Get();
            if (!v) return;
            // The vehicle gets the crash behaviour once, on its root object; the wings get it on
            // each half, and the creature gets none here.
            AddCrashable(v->Owner());
            PlaceUnder(v, VehiclePivot.Get());
            if (rider) PlaceUnder(rider, Anchor(v->GetTransform(), "ZibbyPivot"));
            break;
        }
        case Channel::Zibby: {
            DestroyView(ZibbyInstance);
            ZibbyInstance = MakeView(GameLinks::Views().MakeCreature, ZibbyLevel);
            PlayGameElement* z = ZibbyInstance.Get();
            if (!z) return;
            if (PlayGameElement* v = VehicleInstance.Get()) {
                eng::Log::Info(">>>>> " + v->Owner()->Name());
                eng::Transform* anchor = Anchor(v->GetTransform(), "ZibbyPivot");
                PlaceUnder(z, anchor);
            } else {
                PlaceUnder(z, nullptr);
            }
            // Only the creature's bone chains are switched off. A rider moved to a new vehicle is
            // the same view, so the vehicle channel does not repeat this.
            z->SetBones(false);
            break;
        }
        case Channel::Wings: {
            DestroyView(WingsInstance);
            WingsInstance = MakeView(GameLinks::Views().MakeWings, WingsLevel);
            PlayGameElement* w = WingsInstance.Get();
            if (!w) return;
            // The pivot is searched from this object, while the halves are aligned to anchors
            // inside the vehicle. AlignTo copies local values, and it does so only here, so after
            // the vehicle alone is rebuilt the wings need their own Reset to take the new anchors.
            PlaceUnder(w, Anchor(GetTransform(), "WingsPivot"));
            PlayGameElement* v = VehicleInstance.Get();
            eng::Transform* vehicle = v ? v->GetTransform() : nullptr;
            // The names differ by one letter: "WingsPivotLeft" is the half inside the wings view,
            // "WingPivotLeft" the anchor on the vehicle.
            for (auto [half, anchor] : {std::pair{"WingsPivotLeft", "WingPivotLeft"}, std::pair{"WingsPivotRight", "WingPivotRight"}})
                if (eng::Transform* h = Anchor(w->GetTransform(), half)) {
                    AddCrashable(h->Owner());
                    AlignTo(h, Anchor(vehicle, anchor));
                }
            break;
        }
    }
}

PlayGameElement* MergeAssemble::GetChannel(Channel channel) const {
    switch (channel) {
        case Channel::Wings: return WingsInstance.Get();
        case Channel::Vehicle: return VehicleInstance.Get();
        default: return ZibbyInstance.Get();
    }
}

// The creature is a child of the vehicle, so it goes first. The levels stay stored, and
// ResetAssemble can build the same set again.
void MergeAssemble::ReleaseInstances() {
    DestroyView(WingsInstance);
    DestroyView(ZibbyInstance);
    DestroyView(VehicleInstance);
}

void MergeAssemble::SetTrigger(const std::string& name) {
    for (PlayGameElement* view : {VehicleInstance.Get(), WingsInstance.Get()})
        if (view)
            if (eng::Animator* a = view->GetAnimator()) a->SetTrigger(name);
}

// Each view is tried on its own: a layer missing on the vehicle does not keep the wings from being
// set.
void MergeAssemble::SetLayerWeight(const std::string& layer, float weight) {
    for (PlayGameElement* view : {VehicleInstance.Get(), WingsInstance.Get()})
        if (view) TrySetLayerWeight(view->GetAnimator(), layer, weight);
}

void MergeAssemble::SetInt(const std::string& name, int value) {
    for (PlayGameElement* view : {VehicleInstance.Get(), WingsInstance.Get()})
        if (view) TrySetInt(view->GetAnimator(), name, value);
}

bool MergeAssemble::TrySetLayerWeight(eng::Animator* animator, const std::string& layer, float weight) {
    if (!animator || !animator->RuntimeAnimatorController() || layer.empty()) return false;
    const int index = animator->GetLayerIndex(layer);
    if (index < 0) return false;
    // A weight of 1.5 is set as 1 and -0.2 as 0.
    animator->SetLayerWeight(index, std::clamp(weight, 0.0f, 1.0f));
    return true;
}

bool MergeAssemble::TrySetInt(eng::Animator* animator, const std::string& name, int value) {
    if (!animator || !animator->RuntimeAnimatorController() || name.empty()) return false;
    const int hash = eng::AnimatorStringToHash(name);
    // Name and type must both match: a float parameter called the same as the requested integer is
    // passed over, and the answer is false.
    for (const eng::AnimatorControllerParameter& p : animator->Parameters())
        if (p.nameHash == hash && p.type == eng::AnimatorParameterType::Int) {
            animator->SetInteger(p.name, value);
            return true;
        }
    return false;
}

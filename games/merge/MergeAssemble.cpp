/*
 * Assembles the flying figure from three factory-made views: a vehicle, a creature riding it, and
 * wings whose halves are aligned to the vehicle. Load stores the levels and rebuilds everything,
 * while Reset replaces a single channel by destroying its view, making a new one and placing it.
 * The vehicle has to exist first because the other two look up anchors on it. Triggers, layer
 * weights and integers go to the animators of the vehicle and the wings, not to the creature's.
 */
#include "games/merge/MergeAssemble.h"

#include <algorithm>

#include "games/flight/CanonGameCrashable.h"
#include "games/merge/MergeElementFactory.h"
#include "games/merge/PlayGameElement.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "sdk/foundation/utilities/GameUtilsLookup.h"

namespace {

// A null root gives a null anchor, so callers can pass a missing vehicle straight through.
eng::Transform* Anchor(eng::Transform* root, const char* name) {
    return root ? Quorvin::SDK::Utilities::GameUtils::DeepChild(root, name) : nullptr;
}

// The half's rotation turned by the anchor's, and the anchor's local position.
void AlignTo(eng::Transform* half, eng::Transform* anchor) {
    // The rotation is multiplied onto the half's own while the position is overwritten, so a
    // second call on the same half would turn it again.
    if (!half || !anchor) return;
    half->SetLocalRotation(half->LocalRotation() * anchor->LocalRotation());
    half->SetLocalPosition(anchor->LocalPosition());
}

// The field is cleared; a view already on its way out (the creature goes with its vehicle) is
// no longer the pool's and is skipped.
void DestroyView(eng::Ref<PlayGameElement>& view) {
    // The pointer is taken before the field is cleared, so the field is already empty while the
    // element is being destroyed.
    PlayGameElement* v = view.Get();
    view.Reset();
    if (v && !v->IsDestroying() && !v->Owner()->IsDestroying()) MergeElementFactory::DestroyMergableElement(v, true);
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

// Parenting comes first so that the zero position, unit scale and identity rotation are relative
// to the anchor. Without an anchor the view keeps its present parent and only its local transform
// is reset.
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
            if (rider) rider->GetTransform()->SetParent(GetTransform(), false);
            DestroyView(VehicleInstance);
            VehicleInstance = MergeElementFactory::MakeVehicle(VehicleLevel, true);
            PlayGameElement* v = VehicleInstance.Get();
            // When no vehicle could be made, the creature stays under this object, where it was
            // moved above.
            if (!v) return;
            v->Owner()->AddComponent<CanonGameCrashable>();
            PlaceUnder(v, VehiclePivot.Get());
            // Needed when the vehicle alone is replaced: the kept creature moves to the new seat.
            // In a full rebuild the next step replaces that creature anyway.
            if (rider) PlaceUnder(rider, Anchor(v->GetTransform(), "ZibbyPivot"));
            break;
        }
        case Channel::Zibby: {
            DestroyView(ZibbyInstance);
            ZibbyInstance = MergeElementFactory::MakeCreature(ZibbyLevel, true);
            PlayGameElement* z = ZibbyInstance.Get();
            if (!z) return;
            if (PlayGameElement* v = VehicleInstance.Get()) {
                eng::Log::Info(">>>>> " + v->Owner()->Name());
                eng::Transform* anchor = Anchor(v->GetTransform(), "ZibbyPivot");
                PlaceUnder(z, anchor);
            } else {
                // With no vehicle there is no seat, so the creature stays under the parent it was
                // made with.
                PlaceUnder(z, nullptr);
            }
            z->SetBones(false);
            break;
        }
        case Channel::Wings: {
            DestroyView(WingsInstance);
            WingsInstance = MergeElementFactory::MakeWings(WingsLevel, true);
            PlayGameElement* w = WingsInstance.Get();
            if (!w) return;
            // The search starts at this object rather than at the vehicle, so the anchor may sit
            // at any depth below it.
            PlaceUnder(w, Anchor(GetTransform(), "WingsPivot"));
            PlayGameElement* v = VehicleInstance.Get();
            eng::Transform* vehicle = v ? v->GetTransform() : nullptr;
            // The halves in the wings view are named "WingsPivot...", the vehicle's anchors
            // "WingPivot..." without the s. A half that is not found is skipped; one whose anchor
            // is missing still becomes crashable but keeps its own pose.
            for (auto [half, anchor] : {std::pair{"WingsPivotLeft", "WingPivotLeft"}, std::pair{"WingsPivotRight", "WingPivotRight"}})
                if (eng::Transform* h = Anchor(w->GetTransform(), half)) {
                    h->Owner()->AddComponent<CanonGameCrashable>();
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

// The vehicle goes last, so the views that may hang on it are handed back before their parent is
// destroyed.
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
    // Levels of one part may use controllers without this layer; a negative index then means false
    // and no change. The weight is limited to 0..1, so 1.4 is set as 1.
    const int index = animator->GetLayerIndex(layer);
    if (index < 0) return false;
    animator->SetLayerWeight(index, std::clamp(weight, 0.0f, 1.0f));
    return true;
}

// Both the name hash and the type must match, so a float or trigger of the same name is left alone
// and the result is false.
bool MergeAssemble::TrySetInt(eng::Animator* animator, const std::string& name, int value) {
    if (!animator || !animator->RuntimeAnimatorController() || name.empty()) return false;
    const int hash = eng::AnimatorStringToHash(name);
    for (const eng::AnimatorControllerParameter& p : animator->Parameters())
        if (p.nameHash == hash && p.type == eng::AnimatorParameterType::Int) {
            animator->SetInteger(p.name, value);
            return true;
        }
    return false;
}

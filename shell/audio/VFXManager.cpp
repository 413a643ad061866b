/*
 * Serves effects from a pool kept in creation order. Show first drops dead handles, then looks for
 * an inactive instance with the requested name, and only then builds a new one and trims the pool.
 * An effect returns to the pool simply by becoming inactive, which VFXElement does by itself when
 * it finishes.
 */
#include "shell/audio/VFXManager.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/core/RunState.h"

namespace {

struct VFXManagerInstance {
    eng::Ref<VFXManager> instance;
};
eng::Ref<VFXManager>& InstanceRef() { return eng::RunState<VFXManagerInstance>().instance; }

}  // namespace

VFXManager* VFXManager::Instance() { return InstanceRef().Get(); }


void VFXManager::OnCreate() {
    if (Instance()) {
        eng::Destroy(Owner());
        eng::Log::Error("Duplicate VFXManager Objects");
        return;
    }
    InstanceRef() = this;
    // One slot above the limit, because Show appends before it trims: a limit of 100 reserves 101.
    effects_.reserve(static_cast<size_t>(maxEffects > 0 ? maxEffects + 1 : 1));
}

eng::Ref<VFXElement> VFXManager::Show(const std::string& effectId, const eng::Vector3& pos) {
    // Must come first: the loop below uses each element without a null check.
    std::erase_if(effects_, [](const eng::Ref<VFXElement>& r) { return !r.IsValid(); });
    for (const auto& r : effects_) {
        VFXElement* element = r.Get();
        eng::SceneObject* object = element->Owner();
        // The object's name serves as the pool key, so renaming a pooled object takes it out of
        // reuse for its id.
        if (object->ActiveSelf() || object->IsDestroying() || object->Name() != effectId) continue;
        // Moved before activation, so that the particles start at the new place.
        element->GetTransform()->SetPosition(pos);
        object->SetActive(true);
        return r;
    }
    auto tmpl = eng::Resources::Load<eng::Template>(RootPathResources + effectId);
    eng::SceneObject* object = tmpl ? eng::Instantiate(*tmpl, GetTransform()) : nullptr;
    if (!object) {
        eng::Log::Error("Cant find VFX " + effectId);
        return nullptr;
    }
    object->SetName(effectId);
    object->GetTransform()->SetPosition(pos);
    VFXElement* element = object->GetComponent<VFXElement>();
    if (!element) element = object->AddComponent<VFXElement>();
    effects_.emplace_back(element);
    // A reused instance keeps its place in the list, so the one dropped here is the earliest
    // built, not the least recently shown.
    if (static_cast<int>(effects_.size()) > maxEffects) {
        if (VFXElement* oldest = effects_.front().Get()) eng::Destroy(oldest->Owner());
        effects_.erase(effects_.begin());
    }
    return element;
}

void VFXManager::Show(const std::string& effectId) { Show(effectId, eng::Vector3::Zero()); }

void VFXManager::ClearAll() {
    for (const auto& r : effects_)
        if (VFXElement* element = r.Get()) element->Hide();
}


#include "shell/audio/VFXManager.h"
#include "platform/engine/StaticReset.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Lifetime.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace {

eng::Ref<VFXManager>& InstanceRef() {
    static eng::Ref<VFXManager> instance;
    return instance;
}

}  // namespace

VFXManager* VFXManager::Instance() { return InstanceRef().Get(); }

void VFXManager::ResetForTests() { InstanceRef().Reset(); }

void VFXManager::OnCreate() {
    if (Instance()) {
        eng::Destroy(Owner());
        eng::Log::Error("Duplicate VFXManager Objects");
        return;
    }
    InstanceRef() = this;
    effects_.reserve(static_cast<size_t>(maxEffects > 0 ? maxEffects + 1 : 1));
}

eng::Ref<VFXElement> VFXManager::Show(const std::string& effectId, const eng::Vector3& pos) {
    std::erase_if(effects_, [](const eng::Ref<VFXElement>& r) { return !r.IsValid(); });
    for (const auto& r : effects_) {
        VFXElement* element = r.Get();
        eng::SceneObject* go = element->Owner();
        if (go->ActiveSelf() || go->IsDestroying() || go->Name() != effectId) continue;
        element->GetTransform()->SetPosition(pos);
        go->SetActive(true);
        return r;
    }
    auto tmpl = eng::Resources::Load<eng::Template>(RootPathResources + effectId);
    eng::SceneObject* go = tmpl ? eng::Instantiate(*tmpl, GetTransform()) : nullptr;
    if (!go) {
        eng::Log::Error("Cant find VFX " + effectId);
        return nullptr;
    }
    go->SetName(effectId);
    go->GetTransform()->SetPosition(pos);
    VFXElement* element = go->GetComponent<VFXElement>();
    if (!element) element = go->AddComponent<VFXElement>();
    effects_.emplace_back(element);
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

static const eng::StaticReset kStaticReset(&VFXManager::ResetForTests, eng::StaticReset::Shell);

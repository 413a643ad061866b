#pragma once
// A pool of particle effects by id: Show reuses the oldest finished instance of that id, or
// builds the template "VFX/" + id under the manager. At most maxEffects instances are kept; the
// oldest is destroyed (even while it plays) when the pool grows past it, so callers hold the
// returned weak handle, which reads as null once its effect is gone. The first manager is the
// instance; a later one destroys its own object ("Duplicate VFXManager Objects"). Main thread only.
#include <string>
#include <vector>

#include "shell/audio/VFXElement.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector3.h"

class VFXManager : public eng::GameBehaviour {
public:
    static constexpr const char* RootPathResources = "VFX/";

    /// Most instances kept in the pool.
    int maxEffects = 100;

    /// The singleton, or null.
    static VFXManager* Instance();
    /// Shows the effect of that id at a world position; null (logged) when there is no template.
    eng::Ref<VFXElement> Show(const std::string& effectId, const eng::Vector3& pos);
    /// Shows the effect at the world origin.
    void Show(const std::string& effectId);
    /// Hides every pooled instance.
    void ClearAll();
    /// Every instance the pool made, oldest first.
    const std::vector<eng::Ref<VFXElement>>& effects() const { return effects_; }

    void OnCreate() override;


private:
    std::vector<eng::Ref<VFXElement>> effects_;
};

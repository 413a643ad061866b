#pragma once
// The component of a particle effect: plays every particle system of its object and its
// descendants (inactive ones included, collected on creation) each time it is enabled, and
// deactivates its object by itself once none plays and every start delay has passed. Works
// pooled (VFXManager) or placed in a scene.
#include <vector>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace eng {
class ParticleSystem;
}

class VFXElement : public eng::GameBehaviour {
public:
    /// Activates the object, then clears and plays every particle system.
    void Show();
    /// Moves the object to a world position, then Show().
    void Show(const eng::Vector3& pos);
    /// Stops every particle system.
    void Stop();
    /// Deactivates the object.
    void Hide();
    /// Sets every system's start colour; with keepAlpha each keeps its own alpha.
    void SetStartColor(const eng::Color& c, bool keepAlpha);
    /// Sets every system's start delay in seconds.
    void SetDelay(float delay);
    /// Local scale = the scale recorded on creation x f.
    void SetScaleFactor(float f);

    /// Seconds since it was last enabled.
    float timer() const { return timer_; }
    /// The local scale recorded on creation.
    const eng::Vector3& origScale() const { return origScale_; }
    const std::vector<eng::Ref<eng::ParticleSystem>>& particleSystems() const { return particleSystems_; }

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

private:
    std::vector<eng::Ref<eng::ParticleSystem>> particleSystems_;
    float timer_ = 0;
    eng::Vector3 origScale_{1, 1, 1};
};

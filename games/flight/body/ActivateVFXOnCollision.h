#pragma once
// A debris piece that plays one effect on its first hit on an obstacle.
#include <string>

#include "platform/engine/scene/GameBehaviour.h"

class ActivateVFXOnCollision : public eng::GameBehaviour {
public:
    static constexpr float delay = 0.1f;
    std::string VfxResourceName;

    void Start() override;
    void OnContact(const eng::Collision& collision) override;

private:
    double startTime_ = 0;
};

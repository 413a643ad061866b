#pragma once
// A boost of the flight course: registers with the flight game while enabled; the flying body
// collects it on touch.
#include <string>

#include "platform/engine/scene/GameBehaviour.h"

class Boost : public eng::GameBehaviour {
public:
    /// When the flight becomes ready, the game lifts the boost to the expected flight height.
    bool AdjustHeightInWorld = true;

    void OnEnable() override;
    void OnDisable() override;

    bool IsActive() const;
    void SetIsActive(bool active);
    std::string BoostName() const;

    virtual void Collect() {}
};

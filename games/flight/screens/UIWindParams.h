#pragma once
// The wind widget: the speed label ("ValueText" in "WindSpeedButton") and the direction arrow
// ("Image" in "Value" in "WindDirectionButton").
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class Label;
class Transform;
}  // namespace eng

class UIWindParams : public eng::GameBehaviour {
public:
    void OnCreate() override { Init(); }
    /// Finds the two children, once.
    void Init();
    /// The speed as "{speed} Km/h"; the arrow turned to (0, 0, -direction) degrees.
    void SetWind(float speed, float direction);

private:
    eng::Ref<eng::Label> windSpeed;
    eng::Ref<eng::Transform> windDirection;
    bool isReady = false;
};

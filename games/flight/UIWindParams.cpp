/*
 * Shows wind speed as text and wind direction as a turned arrow image; the widgets are looked up
 * once, on the first Init or SetWind.
 */
#include "games/flight/UIWindParams.h"

#include "platform/engine/Format.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Label.h"
#include "sdk/foundation/utilities/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

void UIWindParams::Init() {
    if (isReady) return;
    // Set before the lookups, so a widget that is not found stays empty and is not searched for
    // again.
    isReady = true;
    if (eng::Transform* button = GameUtils::DeepChild(GetTransform(), "WindSpeedButton"))
        windSpeed = GameUtils::DeepChild<eng::Label>(button, "ValueText");
    if (eng::Transform* button = GameUtils::DeepChild(GetTransform(), "WindDirectionButton"))
        if (eng::Transform* value = GameUtils::DeepChild(button, "Value"))
            windDirection = GameUtils::DeepChild(value, "Image");
}

void UIWindParams::SetWind(float speed, float direction) {
    Init();
    if (windSpeed) windSpeed->SetText(eng::Format("{0} Km/h", speed));
    // The angle is negated for the z axis: a direction of 90 sets z to -90.
    if (windDirection) windDirection->SetLocalEulerAngles({0, 0, -direction});
}

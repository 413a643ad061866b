/*
 * Shows the wind as a text and a turned arrow, both looked up once and skipped when not found.
 */
#include "games/flight/screens/UIWindParams.h"

#include "platform/engine/text/Format.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/graphics/Label.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

void UIWindParams::Init() {
    if (isReady) return;
    isReady = true;
    // Searches below the named button, so a ValueText elsewhere in the widget is not picked up.
    if (eng::Transform* button = GameUtils::DeepChild(GetTransform(), "WindSpeedButton"))
        windSpeed = GameUtils::DeepChild<eng::Label>(button, "ValueText");
    if (eng::Transform* button = GameUtils::DeepChild(GetTransform(), "WindDirectionButton"))
        if (eng::Transform* value = GameUtils::DeepChild(button, "Value"))
            windDirection = GameUtils::DeepChild(value, "Image");
}

void UIWindParams::SetWind(float speed, float direction) {
    // A wind may arrive before OnCreate has run.
    Init();
    if (windSpeed) windSpeed->SetText(eng::Format("{0} Km/h", speed));
    // Direction 90 becomes a z angle of -90.
    if (windDirection) windDirection->SetLocalEulerAngles({0, 0, -direction});
}

#pragma once
// The UI of the settings popup, the rating popup, the developer overlay and the cheat menu, as
// templates that build their children (with every child name the behaviours look up) under a
// given parent, their buttons wired to the behaviours' handlers. The settings content also puts
// the music and sound toggles on the popup object it is built under.
namespace eng {
class SceneObject;
class Transform;
}  // namespace eng

namespace content {

/// The settings popup's controls, built under the popup object.
inline constexpr const char* kSettingsPopupContent = "UI/SettingsPopupContent";
/// The rating popup's text and buttons, built under the popup object.
inline constexpr const char* kRatePopupContent = "UI/RatePopupContent";
/// "DebugPanel": the overlay (its own canvas) with the information panel and the alert line.
inline constexpr const char* kDebugPanelTemplate = "UI/DebugPanel";
/// "DebugMenuScreen": the cheat menu (its own canvas) with its buttons.
inline constexpr const char* kDebugMenuTemplate = "UI/DebugMenuScreen";

/// One row of the cheat menu's camera view ("CamDebugRow" with "CamName" and "btnCamStatus").
inline constexpr const char* kCamDebugRowTemplate = "UI/CamDebugRow";

/// Registers the templates.
void RegisterShellServicesUI();

}  // namespace content

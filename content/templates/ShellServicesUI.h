#pragma once
// The UI of the settings popup, the rating popup, the developer overlay and the cheat menu, as
// templates that build their children (with every child name the behaviours look up) under a
// given parent.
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

/// Registers the four templates.
void RegisterShellServicesUI();

}  // namespace content

#pragma once
// The navigation's pieces of the application scene: the transition panel and the toast (two
// start-up managers, each its own canvas), the flow manager and the curve registry (filled
// with every curve under "Curves/" of content/data, each under its file name).
namespace eng {
class SceneObject;
class Transform;
}  // namespace eng

namespace content {

/// "TransitionPanel": canvas, animator "Animators/TransitionPanel", the cover with its five
/// faces, and the "Blocker".
inline constexpr const char* kTransitionPanelTemplate = "UI/TransitionPanel";
/// "InAppMessage": canvas, animator "Animators/InAppMessage", the label and the "Image".
inline constexpr const char* kInAppMessageTemplate = "UI/InAppMessage";
/// "FlowManager".
inline constexpr const char* kFlowManagerTemplate = "Managers/FlowManager";
/// "Curves".
inline constexpr const char* kCurvesTemplate = "Managers/Curves";

/// Registers the four templates.
void RegisterShellPanels();

/// Adds the four pieces under parent and lists the transition panel and the toast, in that
/// order, at the end of the application root's start-up managers (when the scene has a root).
void AddShellPanels(eng::Transform* parent);

}  // namespace content

#pragma once
// The navigation's content: the common-UI scene, the screen scenes, the transition panel, the
// toast, the flow manager and the curve registry.
namespace content {

/// Registers the scenes and templates. Until the application scene adds the shell pieces
/// itself (content::AddShellPanels), its builder is extended to add them.
void RegisterFlowContent();

}  // namespace content

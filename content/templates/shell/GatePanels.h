#pragma once
// The age and privacy gate: the gate object with its privacy, age and GDPR panels, and the
// entry view of the birth-year picker. The application scene instantiates kGatePanelTemplate.
namespace content {

/// Template of the gate object (GateManager with its three panels).
inline constexpr const char* kGatePanelTemplate = "UI/GatePanel";
/// Template of one entry view of the birth-year picker ("Item" with its label "Text").
inline constexpr const char* kGateYearItemTemplate = "UI/GateYearItem";

/// Registers the gate's templates.
void RegisterGatePanels();

}  // namespace content

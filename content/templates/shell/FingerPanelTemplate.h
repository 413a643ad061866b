#pragma once
// The tutorial finger's overlay: a nested canvas drawn above the popups, with the hand root
// "FingerTarget", its animator "FingerAnimator", the fingertips "FingerPointer" (drag sample)
// and "FingerPointerPath" (paths), and the tip panel "HelpTipPanel". Instantiate it under the
// front canvas; it takes that canvas's camera and plane distance.
namespace content {

/// Template of the finger panel.
inline constexpr const char* kFingerPanelTemplate = "UI/FingerPanel";
/// The hand's animator controller and the tip panel's.
inline constexpr const char* kFingerAnimatorController = "Animators/FingerAnimator";
inline constexpr const char* kHelpTipController = "Animators/HelpTipPanel";

/// Registers the finger panel's template.
void RegisterFingerPanel();

}  // namespace content

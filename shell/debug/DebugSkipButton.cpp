/*
 * Mirrors the press in held_ so that OnDisable can release the panel's skip flag when the button
 * goes away mid-press; without a panel only held_ changes.
 */
#include "shell/debug/DebugSkipButton.h"

#include "shell/debug/DebugPanel.h"

void DebugSkipButton::OnPointerDown(eng::PointerEventData&) {
    held_ = true;
    if (DebugPanel* panel = DebugPanel::Instance()) panel->OnSkipPointerDown();
}

void DebugSkipButton::OnPointerUp(eng::PointerEventData&) {
    held_ = false;
    if (DebugPanel* panel = DebugPanel::Instance()) panel->OnSkipPointerUp();
}

void DebugSkipButton::OnDisable() {
    if (!held_) return;
    held_ = false;
    if (DebugPanel* panel = DebugPanel::Instance()) panel->OnSkipPointerUp();
}

#pragma once
// GameUtils, the editor key checks. The game never runs inside the engine's editor (the desktop
// build counts as a device), so the key tests are always false; the left-shift tests also hold
// while the developer overlay's skip button is held, read through a source the overlay installs.
// Main thread only.
#include <functional>

#include "sdk/foundation/components/KeyConverter.h"

namespace Quorvin::SDK::Utilities::GameUtils {

/// Installs the reader of the developer overlay's skip-button flag (none: never held).
void SetSkipPressedSource(std::function<bool()> source);
/// Whether the skip button is held now (false without a source).
bool SkipPressed();

/// In the editor, whether the keyboard key of KeyConverter::KeyCodeToKey(kc) is held; false here.
bool isEditorKey(KeyCode kc);
/// In the editor, whether that key went down in this frame; false here.
bool isEditorKeyDown(KeyCode kc);
/// isEditorKey(LeftShift), or the skip button held.
bool isEditorLeftShift();
/// isEditorKeyDown(LeftShift), or the skip button held.
bool isEditorLeftShiftDown();
/// isEditorKey(LeftControl).
bool isEditorLeftControl();

/// Removes the skip-button source (tests).
void ResetEditorKeysForTests();

}  // namespace Quorvin::SDK::Utilities::GameUtils

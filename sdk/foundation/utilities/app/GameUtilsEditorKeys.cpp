#include "sdk/foundation/utilities/app/GameUtilsEditorKeys.h"

namespace Quorvin::SDK::Utilities::GameUtils {
namespace {

std::function<bool()> skipPressedSource;

}  // namespace

void SetSkipPressedSource(std::function<bool()> source) { skipPressedSource = std::move(source); }

bool SkipPressed() { return skipPressedSource && skipPressedSource(); }

bool isEditorKey(KeyCode) { return false; }

bool isEditorKeyDown(KeyCode) { return false; }

bool isEditorLeftShift() { return isEditorKey(KeyCode::LeftShift) || SkipPressed(); }

bool isEditorLeftShiftDown() { return isEditorKeyDown(KeyCode::LeftShift) || SkipPressed(); }

bool isEditorLeftControl() { return isEditorKey(KeyCode::LeftControl); }

void ResetEditorKeysForTests() { skipPressedSource = nullptr; }

}  // namespace Quorvin::SDK::Utilities::GameUtils

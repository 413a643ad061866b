/*
 * Holds one replaceable callback in the run's state and combines it with constant-false key
 * checks, so the left-shift tests depend on that callback alone.
 */
#include "sdk/foundation/utilities/app/GameUtilsEditorKeys.h"

#include "platform/engine/core/RunState.h"

namespace Quorvin::SDK::Utilities::GameUtils {
namespace {

// The source of the developer overlay's skip key in this run.
struct EditorKeys {
    std::function<bool()> skipPressedSource;
};

std::function<bool()>& skipPressedSource() { return eng::RunState<EditorKeys>().skipPressedSource; }

}  // namespace

void SetSkipPressedSource(std::function<bool()> source) { skipPressedSource() = std::move(source); }

// The emptiness test comes first because calling an empty std::function throws
// std::bad_function_call; with no source installed the answer is false.
bool SkipPressed() { return skipPressedSource() && skipPressedSource()(); }

bool isEditorKey(KeyCode) { return false; }

bool isEditorKeyDown(KeyCode) { return false; }

bool isEditorLeftShift() { return isEditorKey(KeyCode::LeftShift) || SkipPressed(); }

bool isEditorLeftShiftDown() { return isEditorKeyDown(KeyCode::LeftShift) || SkipPressed(); }

bool isEditorLeftControl() { return isEditorKey(KeyCode::LeftControl); }

void ResetEditorKeysForTests() { skipPressedSource() = nullptr; }

}  // namespace Quorvin::SDK::Utilities::GameUtils

/*
 * Runs the test resets of the dispatcher, engagement, canvas and editor-key utilities one after
 * another, so that a test needs a single call instead of five.
 */
#include "sdk/foundation/ResetUtilities.h"

#include "sdk/foundation/CanvasUtils.h"
#include "sdk/foundation/GameUtilsCanvas.h"
#include "sdk/foundation/GameUtilsEditorKeys.h"
#include "sdk/foundation/MainThreadDispatcher.h"
#include "sdk/foundation/UserEngagement.h"

namespace Quorvin::SDK::Utilities {

void ResetUtilitiesForTests() {
    MainThreadDispatcher::ResetForTests();
    UserEngagement::ResetForTests();
    CanvasUtils::ResetForTests();
    GameUtils::ResetCanvasForTests();
    GameUtils::ResetEditorKeysForTests();
}

}  // namespace Quorvin::SDK::Utilities

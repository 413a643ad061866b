/*
 * Gathers the separate reset hooks into one function and hands it to the engine's static reset
 * through a file-level object.
 */
#include "sdk/foundation/components/ResetUtilities.h"
#include "platform/engine/core/StaticReset.h"

#include "sdk/foundation/components/CanvasUtils.h"
#include "sdk/foundation/utilities/scene/GameUtilsCanvas.h"
#include "sdk/foundation/utilities/app/GameUtilsEditorKeys.h"
#include "sdk/foundation/dispatch/MainThreadDispatcher.h"
#include "sdk/foundation/dispatch/UserEngagement.h"

namespace Quorvin::SDK::Utilities {

void ResetUtilitiesForTests() {
    MainThreadDispatcher::ResetForTests();
    UserEngagement::ResetForTests();
    CanvasUtils::ResetForTests();
    GameUtils::ResetCanvasForTests();
    GameUtils::ResetEditorKeysForTests();
}

}  // namespace Quorvin::SDK::Utilities

// The object is there for its constructor, which receives the function's address during static
// initialisation without an explicit call.
static const eng::StaticReset kStaticReset(&Quorvin::SDK::Utilities::ResetUtilitiesForTests, eng::StaticReset::SdkFoundation);

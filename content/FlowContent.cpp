/*
 * Calls the shell panels' registration and then that of six scenes in turn; the flight scene's
 * call, for one, only hands the scene manager a builder to run later.
 */
#include "content/FlowContent.h"

#include "content/scenes/AlbumScene.h"
#include "content/scenes/CanonGameScene.h"
#include "content/scenes/CommonUIScene.h"
#include "content/scenes/MainMenuScene.h"
#include "content/scenes/MergeScene.h"
#include "content/scenes/PetjumpGameScene.h"
#include "content/templates/shell/ShellPanels.h"

namespace content {

void RegisterFlowContent() {
    RegisterShellPanels();
    RegisterCommonUIScene();
    RegisterMergeScene();
    RegisterAlbumScene();
    RegisterMainMenuScene();
    RegisterCanonGameScene();
    RegisterPetjumpGameScene();
}

}  // namespace content

/*
 * Makes the game's content available by name and type before scenes use it: one entry point adds
 * the data folder to the engine's resources, then runs the registration function of each content
 * group in turn.
 */
#include "content/Content.h"

#include "platform/engine/core/Application.h"
#include "platform/engine/resources/Resources.h"
#include "content/scenes/AppBasicsScene.h"
#include "content/templates/shell/GatePanels.h"
#include "content/templates/shell/FingerPanelTemplate.h"
#include "content/templates/audio/AudioAndEffects.h"
#include "content/templates/flight/FlightBoosts.h"
#include "content/templates/flight/CanonGameCanvas.h"
#include "content/templates/flight/FlightWorlds.h"
#include "content/FlowContent.h"
#include "content/templates/board/ElementTemplates.h"
#include "content/templates/shell/ShellServicesUI.h"
#include "content/templates/shell/AdManagerUITemplate.h"
#include "content/templates/shell/FlyCoinsTemplates.h"
#include "content/templates/shell/CrossPromotionTemplates.h"
#include "content/templates/art/SpriteArtCatalogue.h"

#include "games/flight/body/CanonGameCrashable.h"
#include "games/merge/elements/MergeElementFactory.h"

namespace content {

void RegisterAll() {
    // Registration runs once per process: what it registers is the same in every run.
    static bool done = false;
    // The flag is set before the work, so a call made from within a registration returns at once.
    // It is a plain bool, so calls must not overlap on different threads.
    if (done) return;
    done = true;
    // The content path is read on the first call only, so it must be settled by then; a later
    // change has no effect here.
    eng::Resources::RegisterDataFolder(eng::Application::ContentPath() + "/data");
    RegisterSpriteArt();
    MergeElementFactory::RegisterViews();
    CanonGameCrashable::Register();
    RegisterFlightBoosts();
    RegisterCanonGameCanvas();
    RegisterFlightWorlds();
    RegisterElementTemplates();
    RegisterAppBasicsScene();
    RegisterGatePanels();
    RegisterFingerPanel();
    RegisterAudioAndEffects();
    RegisterFlowContent();
    RegisterShellServicesUI();
    RegisterAdManagerUI();
    RegisterFlyCoinsTemplates();
    RegisterCrossPromotion();
}

}  // namespace content

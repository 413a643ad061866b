#include "content/Content.h"

#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "content/scenes/AppBasicsScene.h"
#include "content/templates/GatePanels.h"
#include "content/templates/FingerPanelTemplate.h"
#include "content/templates/AudioAndEffects.h"
#include "content/templates/FlightBoosts.h"
#include "content/templates/CanonGameCanvas.h"
#include "content/templates/FlightWorlds.h"
#include "content/FlowContent.h"
#include "content/templates/ElementTemplates.h"
#include "content/templates/ShellServicesUI.h"
#include "content/templates/AdManagerUITemplate.h"
#include "content/templates/FlyCoinsTemplates.h"
#include "content/templates/CrossPromotionTemplates.h"

namespace content {

void RegisterAll() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::Resources::RegisterDataFolder(eng::Application::ContentPath() + "/data");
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

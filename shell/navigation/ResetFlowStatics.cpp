/*
 * Puts the navigation and shell UI classes back to their start state by calling ResetStatics on
 * one class after another, so a test does not inherit state from the test before it.
 */
#include "shell/navigation/ResetFlowStatics.h"
#include "platform/engine/core/StaticReset.h"

#include "shell/startup/AdOffers.h"
#include "shell/navigation/AndroidBackListener.h"
#include "shell/navigation/CameraStacker.h"
#include "shell/navigation/CommonUIManager.h"
#include "shell/ui/Curves.h"
#include "shell/navigation/FlowManager.h"
#include "shell/ui/Hider.h"
#include "shell/ui/InAppMessage.h"
#include "shell/ui/ModalPanel.h"
#include "shell/navigation/Screens.h"
#include "shell/navigation/TransitionPanel.h"

void ResetFlowStatics() {
    AdOffers::ResetStatics();
    AndroidBackListener::ResetStatics();
    CameraStacker::ResetStatics();
    CommonUIManager::ResetStatics();
    Curves::ResetStatics();
    FlowManager::ResetStatics();
    Hider::ResetStatics();
    InAppMessage::ResetStatics();
    ModalPanel::ResetStatics();
    Screens::ResetStatics();
    TransitionPanel::ResetStatics();
}

// Constructed during static initialization, it hands the function to the engine under the Shell
// tag without any caller naming it.
static const eng::StaticReset kStaticReset(&ResetFlowStatics, eng::StaticReset::Shell);

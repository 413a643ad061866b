/*
 * Gathers the resets of the static state of several shell classes in one function.
 */
#include "shell/notifications/ResetServicesStatics.h"
#include "platform/engine/core/StaticReset.h"

#include "shell/debug/DebugMenuScreen.h"
#include "shell/debug/DebugPanel.h"
#include "shell/notifications/NotificationsManager.h"
#include "shell/notifications/RatingHelper.h"
#include "shell/audio/VibrationManager.h"

void ResetServicesStatics() {
    NotificationsManager::ResetForTests();
    RatingHelper::ResetForTests();
    VibrationManager::ResetForTests();
    DebugPanel::ResetForTests();
    DebugMenuScreen::ResetForTests();
}

// Constructing this static object hands the function over under the Shell group, before anything
// calls it by name.
static const eng::StaticReset kStaticReset(&ResetServicesStatics, eng::StaticReset::Shell);

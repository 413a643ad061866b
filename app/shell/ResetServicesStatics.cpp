/*
 * Runs ResetForTests on the notification, rating, settings, vibration and debug screen classes, so
 * that a single call resets the whole group.
 */
#include "app/shell/ResetServicesStatics.h"

#include "app/shell/DebugMenuScreen.h"
#include "app/shell/DebugPanel.h"
#include "app/shell/NotificationsManager.h"
#include "app/shell/RatingHelper.h"
#include "app/shell/SettingsPopup.h"
#include "app/shell/VibrationManager.h"

void ResetServicesStatics() {
    NotificationsManager::ResetForTests();
    RatingHelper::ResetForTests();
    SettingsPopup::ResetForTests();
    VibrationManager::ResetForTests();
    DebugPanel::ResetForTests();
    DebugMenuScreen::ResetForTests();
}

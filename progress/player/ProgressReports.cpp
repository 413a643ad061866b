/*
 * Forwards analytics events, breadcrumbs and errors to the host adapter, which is fetched anew for
 * each report and may be absent. Breadcrumbs and errors go to the log first, so their line exists
 * even if the adapter throws. An analytics event is logged here only when there is no adapter or
 * sending fails. Standard exceptions from the adapter end here, so a failed report does not
 * interrupt the game code that made it.
 */
#include "progress/player/ProgressReports.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "platform/engine/core/Log.h"
#include "sdk/ads/manager/AdManager.h"

using Quorvin::SDK::AdManager;

void ProgressReports::AnalyticsEvent(std::string_view name, const Quorvin::SDK::Analytics::AnalyticsParams& params,
                                     bool sendCountEvent) {
    auto* helper = AdManager::Helper();
    if (!helper) {
        eng::Log::Info("Analytics event " + std::string(name) + " has no route to the application");
        return;
    }
    try {
        helper->SendAnalyticsEvent(name, params, sendCountEvent);
    } catch (const std::exception& e) {
        eng::Log::Error("Analytics event " + std::string(name) + " failed: " + e.what());
    }
}

void ProgressReports::CrashlyticsLog(std::string_view message) {
    eng::Log::Info(message);
    if (auto* helper = AdManager::Helper()) {
        try {
            helper->SendToCrashAnalyticsLog(message);
        } catch (const std::exception& e) {
            eng::Log::Error(std::string("Crashlytics exception: ") + e.what());
        }
    }
}

void ProgressReports::LogException(std::string_view message) {
    eng::Log::Error(message);
    if (auto* helper = AdManager::Helper()) {
        try {
            // The adapter takes an exception object, so one is built around the message text.
            helper->LogException(message, std::runtime_error(std::string(message)), nullptr);
        } catch (const std::exception& e) {
            // Logged directly and not through LogException, which would call the failing adapter
            // again.
            eng::Log::Error(std::string("Crashlytics exception: ") + e.what());
        }
    }
}

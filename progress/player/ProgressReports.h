#pragma once
// The routes by which the player-progress code reports: analytics events, crash-report
// breadcrumbs and caught errors. They reach the application through the SDK's host adapter
// (AdManager::Helper) when there is one; every report is also written to the log. Never throws.
#include <string_view>

#include "sdk/foundation/tracking/AnalyticsParams.h"

class ProgressReports {
public:
    /// Sends an analytics event through the application's funnel.
    static void AnalyticsEvent(std::string_view name, const Quorvin::SDK::Analytics::AnalyticsParams& params,
                               bool sendCountEvent);
    /// Writes a crash-report breadcrumb (and an information log line).
    static void CrashlyticsLog(std::string_view message);
    /// Reports an error as a non-fatal crash report (and an error log line).
    static void LogException(std::string_view message);
};

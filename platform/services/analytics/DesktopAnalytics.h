#pragma once
// Desktop analytics: what a backend would receive, one JSON object a line in "analytics.jsonl"
// in the data folder:
//   {"time": "<ISO-8601 UTC>", "name": "<event>", "params": {<parameters in order>}}
//   {"time": "...", "user_property": "<name>", "value": "<text>" | null}
//   {"time": "...", "collection_enabled": true | false}
// The dependency check reports Available from a background thread.
#include <atomic>
#include <string>

#include "platform/services/analytics/AnalyticsService.h"
#include "platform/services/async/Worker.h"

namespace eng {

class DesktopAnalytics final : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    DesktopAnalytics();

    AsyncTask<DependencyStatus> CheckAndFixDependenciesAsync() override;
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters = {}) override;
    void SetUserProperty(std::string_view name, std::optional<std::string> value) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void WaitIdle() override;

    /// Full path of the file the lines go to.
    static std::string FilePath();

private:
    std::atomic<bool> collectionEnabled_{true};
    Worker worker_;
};

}  // namespace eng

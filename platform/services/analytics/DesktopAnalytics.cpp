/*
 * Records analytics calls as JSON lines appended to a local file, written on the calling thread;
 * the worker only completes the dependency check. The collection switch gates events alone, so
 * user properties and the switch changes themselves are recorded even while it is off.
 */
#include "platform/services/analytics/DesktopAnalytics.h"

#include <nlohmann/json.hpp>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/services/files/IsoTime.h"
#include "platform/services/files/TextFile.h"

namespace eng {
namespace {

using Json = nlohmann::ordered_json;

// Indent -1 keeps the object on one line, and the replace handler substitutes invalid UTF-8 where
// the default would throw.
void WriteLine(Json line) {
    TextFile::AppendLine(DesktopAnalytics::FilePath(),
                         line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

Json Line() {
    Json line = Json::object();
    line["time"] = IsoTime::UtcNow();
    return line;
}

}  // namespace

DesktopAnalytics::DesktopAnalytics() : worker_("Analytics") {}

std::string DesktopAnalytics::FilePath() { return Application::DataFolder() + "/" + kFileName; }

AsyncTask<DependencyStatus> DesktopAnalytics::CheckAndFixDependenciesAsync() {
    AsyncTask<DependencyStatus> task;
    // The captured copy shares its state with the returned task, so completing it here is visible
    // to the caller.
    worker_.Post([task]() mutable { task.SetResult(DependencyStatus::Available); });
    return task;
}

void DesktopAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    if (!collectionEnabled_) {
        Log::Debug("Analytics collection is off; event dropped: " + std::string(name));
        return;
    }
    Json params = Json::object();
    for (const auto& p : parameters) {
        // The visit stores the value with its own JSON type. A repeated name keeps its first
        // position but takes the last value: a=1, b=2, a=3 gives a=3, b=2.
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    }
    Json line = Line();
    line["name"] = std::string(name);
    line["params"] = std::move(params);
    WriteLine(std::move(line));
}

void DesktopAnalytics::SetUserProperty(std::string_view name, std::optional<std::string> value) {
    Json line = Line();
    line["user_property"] = std::string(name);
    line["value"] = value ? Json(*value) : Json(nullptr);
    WriteLine(std::move(line));
}

void DesktopAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
    Json line = Line();
    line["collection_enabled"] = enabled;
    WriteLine(std::move(line));
}

void DesktopAnalytics::WaitIdle() { worker_.WaitIdle(); }

}  // namespace eng

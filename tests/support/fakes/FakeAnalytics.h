#pragma once
// Test analytics: records events, user properties and the collection switch; the dependency
// check answers what the test scripted (Available by default) through Callbacks().
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/analytics/AnalyticsService.h"
#include "platform/services/async/CallbackRunner.h"

namespace eng {

class FakeAnalytics final : public AnalyticsService {
public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };

    FakeAnalytics();

    AsyncTask<DependencyStatus> CheckAndFixDependenciesAsync() override;
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters = {}) override;
    void SetUserProperty(std::string_view name, std::optional<std::string> value) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void WaitIdle() override { callbacks_.WaitIdle(); }

    /// The status the next dependency checks report.
    void SetDependencyStatus(DependencyStatus status);
    /// Makes the dependency checks fault with this message (none: succeed again).
    void SetDependencyCheckFault(std::optional<std::string> message);
    /// How answers are delivered (Immediate by default).
    CallbackRunner& Callbacks() { return callbacks_; }

    /// Events received while collection was on, in order.
    std::vector<Event> Events() const;
    /// Names of those events, in order.
    std::vector<std::string> EventNames() const;
    /// The last value set for a user property; none when never set or cleared.
    std::optional<std::string> UserProperty(const std::string& name) const;
    bool CollectionEnabled() const;
    /// Number of dependency checks started.
    int DependencyChecks() const;
    /// Forgets the recorded events.
    void ClearEvents();

private:
    mutable std::mutex mutex_;
    DependencyStatus status_ = DependencyStatus::Available;
    std::optional<std::string> checkFault_;
    std::vector<Event> events_;
    std::map<std::string, std::optional<std::string>> properties_;
    bool collection_ = true;
    int checks_ = 0;
    CallbackRunner callbacks_;
};

}  // namespace eng

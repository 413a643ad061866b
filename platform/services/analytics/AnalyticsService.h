#pragma once
// The analytics part of the analytics / remote-configuration / crash-report service SDK, with the
// SDK's start-up dependency check. Events carry parameters of three types (64-bit integer,
// double, text) in the order they were given.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/services/async/AsyncTask.h"

namespace eng {

/// Result of the SDK's dependency check; anything but Available leaves the SDK unusable.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};

const char* ToString(DependencyStatus status);

using AnalyticsValue = std::variant<int64_t, double, std::string>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
};

class AnalyticsService {
public:
    /// The SDK's standard login event.
    static constexpr const char* kEventLogin = "login";
    /// The SDK's predefined screen-view event and its two parameters.
    static constexpr const char* kEventScreenView = "screen_view";
    static constexpr const char* kParameterScreenName = "screen_name";
    static constexpr const char* kParameterScreenClass = "screen_class";
    /// The standard user property that allows ad-personalisation signals ("true" / "false").
    static constexpr const char* kUserPropertyAllowAdPersonalizationSignals = "allow_personalized_ads";

    virtual ~AnalyticsService() = default;

    /// Checks (and on a device, tries to fix) what the SDK needs; completes on the SDK's thread.
    virtual AsyncTask<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
    /// Logs an event; parameters keep their order.
    virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters = {}) = 0;
    /// Sets a user property; none clears it.
    virtual void SetUserProperty(std::string_view name, std::optional<std::string> value) = 0;
    /// Switches collection on or off (on by default); events logged while off are dropped.
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    /// Blocks until every callback started so far has run (tests).
    virtual void WaitIdle() {}
};

}  // namespace eng

/*
 * Decides whether an analytics event repeats a failure already sent for its flow, and keeps the
 * record that decision rests on. The run state holds one map from event name and flow value to a
 * game time. A flow value has at most one entry, since recording one failure name erases the
 * other.
 */
#include "sdk/ads/host/HandleDuplicatedEvent.h"

#include <array>
#include <map>
#include <string>
#include <utility>

#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"
#include "sdk/ads/host/AdHelperExtensions.h"
#include "platform/engine/core/RunState.h"

namespace Quorvin::SDK::Ads::Utilities {
namespace {

constexpr std::array<const char*, 2> kDisallowedDuplicatedEvents = {"AdNotReady", "AdNotAllowed"};

using Key = std::pair<std::string, Analytics::AnalyticsValue>;

struct DuplicatedEventTimes {
    std::map<Key, double> events;
};
std::map<Key, double>& DuplicatedEvents() { return eng::RunState<DuplicatedEventTimes>().events; }

}  // namespace

bool HandleDuplicatedEvent::Perform(std::string_view eventName, const Analytics::AnalyticsParams& parameters) {
    const Analytics::AnalyticsValue* flow = parameters.Find("flow");
    // Events without a "flow" parameter pass and leave the record untouched.
    if (!flow) return false;
    auto& events = DuplicatedEvents();
    for (const char* name : kDisallowedDuplicatedEvents) {
        Key key{name, *flow};
        if (eventName == name) {
            auto it = events.find(key);
            double now = eng::Time::GetTime();
            if (it != events.end()) {
                // Only the log line is throttled; the repeat is dropped either way. Sent at 5 s, a
                // repeat at 12 s is silent, while one at 16 s logs and restarts the interval.
                if (now - it->second > kSkipLogIntervalSeconds) {
                    eng::Log::Info("Skipped duplicate Analytics Event: " + std::string(eventName) + " - " +
                                   AdHelperExtensions::ToStringLine(&parameters));
                    it->second = now;
                }
                return true;
            }
            events.emplace(std::move(key), now);
        } else {
            // Any differently named event for the flow lifts the block, so AdNotReady,
            // AdNotAllowed, AdNotReady in a row are all sent.
            events.erase(key);
        }
    }
    return false;
}

int HandleDuplicatedEvent::EntryCount() { return static_cast<int>(DuplicatedEvents().size()); }

void HandleDuplicatedEvent::ResetForTests() { DuplicatedEvents().clear(); }

}  // namespace Quorvin::SDK::Ads::Utilities

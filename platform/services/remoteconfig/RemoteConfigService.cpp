/*
 * Maps fetch statuses and failure reasons to their enumerator names, with "Unknown" for a value
 * outside the enumeration.
 */
#include "platform/services/remoteconfig/RemoteConfigService.h"

namespace eng {

const char* ToString(LastFetchStatus status) {
    // Without a default case, compiler warnings can point out an enumerator that lacks a name.
    switch (status) {
        case LastFetchStatus::Success: return "Success";
        case LastFetchStatus::Failure: return "Failure";
        case LastFetchStatus::Pending: return "Pending";
    }
    return "Unknown";
}

const char* ToString(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::Invalid: return "Invalid";
        case FetchFailureReason::Throttled: return "Throttled";
        case FetchFailureReason::Error: return "Error";
    }
    return "Unknown";
}

}  // namespace eng

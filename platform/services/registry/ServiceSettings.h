#pragma once
// Settings of the desktop stand-ins, filled by the runner from the command line and by tests.
// The desktop implementations read them when they need them, so a change applies to the next
// call. Main thread.
#include <optional>
#include <string>

#include "platform/services/device/DeviceService.h"

namespace eng {

struct ServiceSettings {
    /// --remote-config: a JSON file or an http(s) URL; empty means RemoteConfigSource::DefaultPath().
    std::string remoteConfigSource;
    /// Simulated network time of a remote-configuration fetch, in seconds.
    double remoteConfigLatencySeconds = 0.3;
    /// Time limit of a remote-configuration download from a URL, in seconds.
    double remoteConfigTimeoutSeconds = 10.0;
    /// --opened-from-notification: the payload of the notification the game was opened from.
    std::string openedFromNotification;
    /// What the device reports as its internet connection.
    InternetReachability internetReachability = InternetReachability::ReachableViaLocalAreaNetwork;
    /// The consent platform requires a consent form (default: not required).
    bool consentRequired = false;
    /// How the desktop consent form is answered when it is shown: approve all purposes or none.
    bool consentFormApproves = true;
    /// --in-eea: the consent endpoint's stand-in answers "in the EEA" (true) or not (false);
    /// none leaves it to the remote configuration (DesktopConsentEndpoint).
    std::optional<bool> requestInEEA;
    /// The Android API level the device reports (Build.VERSION.SDK_INT).
    int buildSdkLevel = 34;

    /// The settings in use (Services::Settings() is the same object).
    static ServiceSettings& Current();
};

}  // namespace eng

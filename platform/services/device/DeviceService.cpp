/*
 * Gives the names of the reachability values as text.
 */
#include "platform/services/device/DeviceService.h"

namespace eng {

const char* ToString(InternetReachability reachability) {
    switch (reachability) {
        case InternetReachability::NotReachable: return "NotReachable";
        case InternetReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case InternetReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    // Only a value outside the three enumerators gets here; it is no reachability state of its
    // own.
    return "Unknown";
}

}  // namespace eng

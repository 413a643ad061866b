/*
 * Gives each permission state a printable name.
 */
#include "platform/services/notifications/NotificationService.h"

namespace eng {

const char* ToString(NotificationPermission permission) {
    switch (permission) {
        case NotificationPermission::NotRequested: return "NotRequested";
        case NotificationPermission::RequestPending: return "RequestPending";
        case NotificationPermission::Allowed: return "Allowed";
        case NotificationPermission::Denied: return "Denied";
        case NotificationPermission::DeniedDontAskAgain: return "DeniedDontAskAgain";
    }
    // Reached only when the value matches no enumerator, for example after a cast from an integer.
    return "Unknown";
}

}  // namespace eng

/*
 * Builds the market URL from the Android package name and asks the platform's browser service to
 * open it; a failure is only logged, so callers get no result.
 */
#include "shell/notifications/NativeShare.h"

#include "platform/engine/core/Log.h"
#include "platform/services/registry/Services.h"

std::string NativeShare::StoreUrl(const std::string& androidPackageName) {
    return "market://details?id=" + androidPackageName;
}

void NativeShare::RateApp(const std::string& /*iosNumericID*/, const std::string& androidPackageName) {
    std::string url = StoreUrl(androidPackageName);
    if (!eng::Services::Browser().OpenURL(url)) eng::Log::Warning("NativeShare: the store page did not open: " + url);
}

#pragma once
// The application's store page.
#include <string>

class NativeShare {
public:
    /// The store's numeric id of the application (unused on this platform).
    static constexpr const char* kIosNumericId = "";
    /// Opens "market://details?id=" + androidPackageName with the platform.
    static void RateApp(const std::string& iosNumericID, const std::string& androidPackageName);
    /// The store URL of a package.
    static std::string StoreUrl(const std::string& androidPackageName);
};

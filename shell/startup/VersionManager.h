#pragma once
// A static keeper of the version keys beside the application root's own bookkeeping, with the
// migrations of two older save layouts ("appVersion" as a float, a save that still holds
// "peltoName"). Nothing in the game calls it. Main thread.
#include <string>
#include <string_view>

#include "shell/startup/AppVersion.h"

class VersionManager {
public:
    /// Preference keys read and written.
    static constexpr const char* kCurAppVersionKey = "CurAppVersion";
    static constexpr const char* kFirstAppVersionKey = "FirstAppVersion";
    static constexpr const char* kOldAppVersionKey = "appVersion";
    static constexpr const char* kOldSaveMarkerKey = "peltoName";
    static constexpr const char* kFirstRunTimeKey = "FirstRunTime";

    /// The application's version text.
    static std::string CURRENT_VERSION();
    /// Once per process: logs the version, migrates the old keys, reads the previous version
    /// ("1.0" when the stored text does not parse), fills "FirstAppVersion" when absent and
    /// stores the current version (VersionUpgrade).
    static void Init();
    /// Init, then the version stored before this launch.
    static AppVersion PREV_VERSION();
    /// Stored "FirstAppVersion" (default: current) is lower than version; false when a text does
    /// not parse.
    static bool IsFirstVersionBefore(std::string_view version);
    /// The previous version is lower than version; false when version does not parse.
    static bool IsLastUsageVersionBefore(std::string_view version);
    /// "CurAppVersion" = the current version; saves the store.
    static void VersionUpgrade();

    /// Forgets that Init ran.
    static void ResetForTests();

private:
    // State of the run (see eng::RunState).
    struct Statics {
        bool isInit = false;
        AppVersion prevVersion{1, 0};
    };
    static Statics& S();
};

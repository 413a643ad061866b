/*
 * Keeps track of which application version ran last and which ran first. Init does the work once
 * per run: it converts older keys, reads the previous version and then stores the current one.
 * PREV_VERSION and IsLastUsageVersionBefore start it themselves, while IsFirstVersionBefore reads
 * the store directly.
 */
#include "shell/startup/VersionManager.h"

#include <cmath>

#include "platform/engine/core/Application.h"
#include "platform/engine/time/DateTime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "sdk/foundation/utilities/data/GameUtilsDates.h"
#include "platform/engine/core/RunState.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
VersionManager::Statics& VersionManager::S() { return eng::RunState<Statics>(); }


std::string VersionManager::CURRENT_VERSION() { return eng::Application::Version(); }

void VersionManager::Init() {
    if (S().isInit) return;
    S().isInit = true;
    const std::string current = CURRENT_VERSION();
    eng::Log::Info("CURRENT_VERSION = " + current);
    if (!eng::Preferences::HasKey(kCurAppVersionKey) && eng::Preferences::HasKey(kOldAppVersionKey)) {
        // An old value of 3.7 becomes "0.3.0". Writing the key also makes the next migration pass
        // over this save.
        const auto old = static_cast<long long>(std::floor(eng::Preferences::GetFloat(kOldAppVersionKey, 0)));
        eng::Preferences::SetString(kCurAppVersionKey, "0." + std::to_string(old) + ".0");
    }
    if (!eng::Preferences::HasKey(kCurAppVersionKey) && eng::Preferences::HasKey(kOldSaveMarkerKey)) {
        eng::Preferences::SetString(kCurAppVersionKey, "0.1.0");
        GameUtils::SetPrefsDate(kFirstRunTimeKey, eng::DateTime(2018, 5, 1, 0, 0, 0, eng::DateTimeKind::Utc));
    }
    // On a fresh install the default makes the previous version equal the current one, so no
    // upgrade is seen.
    const std::string stored = eng::Preferences::GetString(kCurAppVersionKey, current);
    S().prevVersion = AppVersion::Parse(stored).value_or(AppVersion{1, 0});
    if (!eng::Preferences::HasKey(kFirstAppVersionKey))
        eng::Preferences::SetString(kFirstAppVersionKey, S().prevVersion.ToString());
    // This must come last, because it overwrites the key that the previous version was read from.
    VersionUpgrade();
}

AppVersion VersionManager::PREV_VERSION() {
    Init();
    return S().prevVersion;
}

bool VersionManager::IsFirstVersionBefore(std::string_view version) {
    // While no first version is stored, the current one stands in for it.
    auto first = AppVersion::Parse(eng::Preferences::GetString(kFirstAppVersionKey, CURRENT_VERSION()));
    auto other = AppVersion::Parse(version);
    return first && other && *first < *other;
}

bool VersionManager::IsLastUsageVersionBefore(std::string_view version) {
    auto other = AppVersion::Parse(version);
    return other && PREV_VERSION() < *other;
}

void VersionManager::VersionUpgrade() {
    eng::Preferences::SetString(kCurAppVersionKey, CURRENT_VERSION());
    eng::Preferences::Save();
}

void VersionManager::ResetForTests() {
    S().isInit = false;
    S().prevVersion = AppVersion{1, 0};
}

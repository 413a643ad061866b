#pragma once
// A ready application root with the notification, review, browser and haptics fakes installed,
// the local zone at UTC, and helpers to place the service behaviours.
#include <map>
#include <string>

#include "shell/startup/AppManager.h"
#include "shell/notifications/NotificationsManager.h"
#include "shell/ui/RatePopup.h"
#include "shell/notifications/RatingHelper.h"
#include "progress/player/UserData.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/WallClock.h"
#include "tests/platform/engine/ZoneScope.h"
#include "support/fakes/FakeBrowser.h"
#include "support/fakes/FakeHaptics.h"
#include "support/fakes/FakeNotifications.h"
#include "support/fakes/FakeReview.h"
#include "tests/shell/AppManagerFixture.h"

namespace shell_tests {

class ShellServicesFixture : public AppManagerFixture {
protected:
    void SetUp() override {
        AppManagerFixture::SetUp();
        notifications = Install<eng::FakeNotifications>(&eng::Services::InstallNotifications);
        review = Install<eng::FakeReview>(&eng::Services::InstallReview);
        browser = Install<eng::FakeBrowser>(&eng::Services::InstallBrowser);
        haptics = Install<eng::FakeHaptics>(&eng::Services::InstallHaptics);
        eng::Log::SetCapture(true);
    }

    /// Loads the root with these remote values and runs its start-up.
    void ReadyRoot(std::map<std::string, std::string> remote = {}) {
        remoteConfig->SetActiveValues(std::move(remote));
        LoadRoot({});
        ASSERT_TRUE(StartUp());
        analytics->ClearEvents();
    }

    /// Pins the wall clock at a UTC (= local) time.
    static void PinClock(int y, int mo, int d, int h, int mi, int s = 0) {
        eng::WallClock::Pin(eng::DateTime(y, mo, d, h, mi, s, eng::DateTimeKind::Utc).Ticks());
    }

    /// A started notifications manager.
    NotificationsManager* AddNotifications() {
        auto* m = eng::SceneObject::Create("NotificationsManager")->AddComponent<NotificationsManager>();
        Step(1);
        return m;
    }

    static void FinishOnboarding() { UserData::SetTutorialState(UserData::TutorialState::DONE); }

    int EventCount(const std::string& name) const {
        int n = 0;
        for (const auto& e : analytics->EventNames()) n += e == name ? 1 : 0;
        return n;
    }

    ZoneScope zone{"UTC0"};
    eng::FakeNotifications* notifications = nullptr;
    eng::FakeReview* review = nullptr;
    eng::FakeBrowser* browser = nullptr;
    eng::FakeHaptics* haptics = nullptr;
};

}  // namespace shell_tests

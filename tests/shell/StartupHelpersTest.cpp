// The root's dormant helpers: the static version keeper, the share state and the empty-image
// check.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/Application.h"
#include "platform/engine/time/DateTime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/graphics/Image.h"
#include "sdk/foundation/utilities/data/GameUtilsDates.h"
#include "shell/startup/VersionManager.h"
#include "tests/shell/AppManagerFixture.h"

namespace shell_tests {
namespace {

using eng::Preferences;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

// Adds nothing to the root fixture; it only gives these tests a suite name of their own.
class StartupHelpersTest : public AppManagerFixture {};

TEST_F(StartupHelpersTest, VersionKeeperMigratesOldSavesAndKeepsTheKeys) {
    struct Case {
        const char* name;
        // Writes the preferences an earlier install would have left. It runs after the wipe, so
        // each case starts from exactly these keys.
        std::function<void()> stored;
        const char* prev;
        const char* first;
        // True only for the oldest layout, where the migration also stores a first-run date.
        bool firstRunMoved;
    };
    eng::Application::SetVersion("2.3.1");
    // An old float version keeps only its whole part, which becomes the minor number: 3.7 turns
    // into 0.3.0 and 5.2 into 0.5.0. Text that cannot be read as a version counts as 1.0.
    const std::vector<Case> cases = {
        {"fresh install", [] {}, "2.3.1", "2.3.1", false},
        {"float version of an old save", [] { Preferences::SetFloat("appVersion", 3.7f); }, "0.3.0", "0.3.0", false},
        {"oldest save layout", [] { Preferences::SetString("peltoName", "Zibby"); }, "0.1.0", "0.1.0", true},
        {"both: the float wins", [] {
             Preferences::SetFloat("appVersion", 5.2f);
             Preferences::SetString("peltoName", "Zibby");
         },
         "0.5.0", "0.5.0", false},
        {"unreadable stored version", [] { Preferences::SetString("CurAppVersion", "beta"); }, "1.0", "1.0", false},
        {"first version kept", [] {
             Preferences::SetString("CurAppVersion", "2.0");
             Preferences::SetString("FirstAppVersion", "1.5");
         },
         "2.0", "1.5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::DeleteAll();
        // The manager keeps its result after the first use. Without this reset the second case
        // would still report the 2.3.1 of the first.
        VersionManager::ResetForTests();
        eng::Log::ClearCapture();
        c.stored();
        // This first read triggers the migration that writes the keys checked below, so it has to
        // come before them.
        EXPECT_EQ(VersionManager::PREV_VERSION().ToString(), c.prev);
        EXPECT_EQ(Preferences::GetString("FirstAppVersion", "<none>"), c.first);
        EXPECT_EQ(Preferences::GetString("CurAppVersion", "<none>"), "2.3.1") << "the current version is stored";
        EXPECT_EQ(Preferences::HasKey("FirstRunTime"), c.firstRunMoved);
        if (c.firstRunMoved) {
            // The fallback is the present time, so a missing or unreadable date cannot pass for
            // the fixed one of 2018.
            EXPECT_EQ(GameUtils::GetPrefsDate("FirstRunTime", eng::DateTime::UtcNow()).ToUniversalTime(),
                      eng::DateTime(2018, 5, 1, 0, 0, 0, eng::DateTimeKind::Utc));
        }
    }

    // The last case left 2.0 as the previous version. Changing the key now must not alter it,
    // because it was taken once and kept.
    Preferences::SetString("CurAppVersion", "9.9");
    EXPECT_EQ(VersionManager::PREV_VERSION().ToString(), "2.0") << "Init runs once";
    EXPECT_TRUE(VersionManager::IsLastUsageVersionBefore("2.1"));
    // The comparison is strict: 2.0 is before 2.1 but not before 2.0. An argument that is no
    // version, such as "two", gives false.
    EXPECT_FALSE(VersionManager::IsLastUsageVersionBefore("2.0"));
    EXPECT_FALSE(VersionManager::IsLastUsageVersionBefore("two"));
    EXPECT_TRUE(VersionManager::IsFirstVersionBefore("1.6"));
    EXPECT_FALSE(VersionManager::IsFirstVersionBefore("1.5"));
    // Unlike the previous version, the first one follows the stored key. A kept 1.5 would still be
    // before 9.0, so false shows that the unreadable value was read.
    Preferences::SetString("FirstAppVersion", "x");
    EXPECT_FALSE(VersionManager::IsFirstVersionBefore("9.0"));
}

TEST_F(StartupHelpersTest, ShareStateKeepsThePathTheTextsAndABreadcrumb) {
    AppManager* root = LoadRoot();
    ASSERT_NE(root, nullptr);
    AppManager::AnalyticsParams extra;
    extra.Add("place", std::string("album"));
    // The fourth text is the messenger's own and is empty here. The file name is relative and gets
    // joined to the data folder.
    root->InitShare("share.png", "ShareAlbum", "Look at my creature!", "", extra);
    EXPECT_EQ(root->GetShareImagePath(), eng::Application::DataFolder() + "/share.png");
    EXPECT_EQ(root->ShareAnalyticsName(), "ShareAlbum");
    EXPECT_EQ(root->ShareMessage(), "Look at my creature!");
    EXPECT_EQ(root->ShareFbMsgrMessage(), "Look at my creature!") << "an empty messenger text takes the message";
    EXPECT_EQ(AppManager::AnalyticsDictToStr(root->MoreAnalytics()), "place: album");
    const auto crumbs = crash->Breadcrumbs();
    EXPECT_NE(std::find(crumbs.begin(), crumbs.end(), "[VRN/AppManager]:  InitShare ~ ShareAlbum"), crumbs.end());

    // A second call replaces the first one's state. With no image the path is empty, not the bare
    // data folder, and a messenger text that is given wins over the message.
    root->InitShare("", "ShareBoard", "Hi", "Hi there", {});
    EXPECT_EQ(root->GetShareImagePath(), "");
    EXPECT_EQ(root->ShareFbMsgrMessage(), "Hi there");
    EXPECT_EQ(AppManager::GetShareImagePath(""), "");
}

TEST_F(StartupHelpersTest, EmptyImagesAreNamedByTheirPath) {
    LoadRoot();
    eng::SceneObject* canvas = eng::CreateUIObject("Canvas");
    eng::SceneObject* panel = eng::CreateUIObject("Panel", canvas->GetTransform());
    eng::SceneObject* icon = eng::CreateUIObject("Icon", panel->GetTransform());
    icon->AddComponent<eng::Image>();
    // The icon has an image without a sprite and is inactive, while the logo is active and has
    // one, so only the icon may be reported.
    icon->SetActive(false);
    eng::SceneObject* logo = eng::CreateUIObject("Logo", panel->GetTransform());
    logo->AddComponent<eng::Image>()->SetSprite(eng::Sprite::Create("logo", {16, 16}));
    // Cleared after the objects are built, so the warnings checked below come from the search
    // alone.
    eng::Log::ClearCapture();
    AppManager::FindEmptyImages();
    // The reported path starts below the root canvas, so it reads Panel>Icon without the Canvas in
    // front.
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, "Empty Sprite in: Panel>Icon")) << "inactive ones included";
    EXPECT_FALSE(eng::Log::Contains(eng::LogLevel::Warning, "Logo"));
}

}  // namespace
}  // namespace shell_tests

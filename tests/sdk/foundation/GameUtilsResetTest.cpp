/*
 * Checks that resetting the app wipes the player preferences and empties the data folder without
 * touching the rest of the disk. The fixture builds a small tree under its own directory, with
 * witness files beside and outside the data folder that must survive. The cases cover ordinary
 * content, symbolic links, a missing tmp folder, open preference stores and a data folder that is
 * the user's home. Since the calls hand back no result here, the outcome is read from the disk,
 * the stores and the log.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/prefs/SharedPreferences.h"
#include "sdk/foundation/utilities/app/GameUtilsReset.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
using eng::Log;
using eng::LogLevel;

namespace {

void Touch(const fs::path& p) {
    // An ofstream does not create directories, so the parents come first. The stream is a
    // temporary, which closes the file by the end of its statement.
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

// The game's data folder is <root>/app/files; <root>/app/tmp is the folder a "data/../tmp"
// reading would reach, and <root>/outside stands for everything else on the disk.
class ResetAppTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root = dataDir;
        data = root / "app" / "files";
        ASSERT_TRUE(eng::Application::SetDataFolder(data.string()));
        // Read back so that the paths compared with log lines have the form the application itself
        // keeps.
        data = eng::Application::DataFolder();
        Touch(root / "app" / "tmp" / "beside.txt");
        Touch(root / "outside" / "precious.txt");
    }
    void TearDown() override {
        // Filled only by the home folder test. Restoring here also covers a test body that a
        // failed ASSERT left early, because TearDown still runs then.
        if (savedHome)
            setenv("HOME", savedHome->c_str(), 1);
        EngineFixture::TearDown();
    }
    fs::path root, data;
    std::optional<std::string> savedHome;
};

TEST_F(ResetAppTest, DeletesTheDataFolderContentsAndNothingOutsideIt) {
    Touch(data / "save.json");
    Touch(data / "sub" / "inner.txt");
    Touch(data / "sub" / "deeper" / "leaf.bin");
    Touch(data / "tmp" / "t1.tmp");
    // Deleting through this link would take precious.txt with it; only the link itself may go. The
    // file link inside tmp checks the same for the temporary folder's own step.
    fs::create_symlink(root / "outside", data / "linkToOutside");
    fs::create_directories(data / "tmp");
    fs::create_symlink(root / "outside" / "precious.txt", data / "tmp" / "linkToFile");
    eng::Preferences::SetInt("user.coins", 10);
    ASSERT_TRUE(eng::Preferences::Save());

    GameUtils::ResetApp();

    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Deleting everything from: " + data.string()));
    EXPECT_FALSE(eng::Preferences::HasKey("user.coins"));
    // The folder itself must outlive the reset; only its contents go.
    EXPECT_TRUE(fs::is_directory(data));
    // symlink_status looks at the link itself. A plain exists would follow it and report a
    // leftover link with a missing target as gone.
    for (const char* gone : {"save.json", "sub", "tmp", "linkToOutside"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(data / gone))) << gone;
    EXPECT_TRUE(fs::exists(root / "outside" / "precious.txt"));
    EXPECT_TRUE(fs::exists(root / "app" / "tmp" / "beside.txt"));
    EXPECT_FALSE(Log::Contains("Unable to"));
}

TEST_F(ResetAppTest, MissingTemporaryFolderIsLoggedAndTheRestStillGoes) {
    Touch(data / "file.txt");
    Touch(data / "sub" / "inner.txt");
    GameUtils::ResetApp();
    // No tmp folder was created, so its step logs at Info level and the reset carries on with the
    // other entries.
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Unable to to delete files from: " + data.string() + "/tmp, error:"));
    EXPECT_FALSE(fs::exists(data / "file.txt"));
    EXPECT_FALSE(fs::exists(data / "sub"));
    EXPECT_TRUE(fs::is_directory(data));
}

TEST_F(ResetAppTest, TemporaryFolderThatIsALinkIsNotFollowed) {
    fs::create_symlink(root / "outside", data / "tmp");
    GameUtils::ResetApp();
    // A linked tmp gets the same log line as a missing one, and its target keeps its contents. The
    // link is then gone along with the rest of the data folder.
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Unable to to delete files from: " + data.string() + "/tmp, error:"));
    EXPECT_TRUE(fs::exists(root / "outside" / "precious.txt"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(data / "tmp")));
}

TEST_F(ResetAppTest, PreferenceStoresKeepTheirFilesAndTheWipeIsSavedByTheStore) {
    eng::Preferences::SetString("FirstRunTime", "1");
    ASSERT_TRUE(eng::Preferences::Save());
    // This second store is not part of the wipe: its value must still be there at the end.
    ASSERT_TRUE(eng::SharedPreferences::Edit().PutString("IABTCF_PurposeConsents", "11").Commit());

    GameUtils::ResetApp();
    eng::Preferences::SetInt("TutorialState", 6);  // as the player store's reset does next
    ASSERT_TRUE(eng::Preferences::Save());

    EXPECT_TRUE(fs::exists(data / eng::Preferences::kFileName));
    EXPECT_TRUE(fs::exists(data / eng::SharedPreferences::kFileName));
    // Both stores are closed so that the reads below are answered from the files and not from
    // values still held in memory.
    eng::Preferences::Close();
    eng::SharedPreferences::Close();
    EXPECT_FALSE(eng::Preferences::HasKey("FirstRunTime"));
    EXPECT_EQ(eng::Preferences::GetInt("TutorialState"), 6);
    EXPECT_EQ(eng::SharedPreferences::GetString("IABTCF_PurposeConsents", ""), "11");
}

TEST_F(ResetAppTest, HomeFolderAsDataFolderIsRefused) {
    // Copied into a string before setenv, because the pointer from getenv may no longer be valid
    // once the variable changes.
    if (const char* home = std::getenv("HOME")) savedHome = home;
    const fs::path fakeHome = root / "home";
    Touch(fakeHome / "documents" / "letter.txt");
    setenv("HOME", fakeHome.c_str(), 1);
    ASSERT_TRUE(eng::Application::SetDataFolder(fakeHome.string()));
    eng::Preferences::SetInt("user.coins", 5);

    GameUtils::ResetApp();

    // The refusal covers file deletion only; the preferences are wiped all the same.
    EXPECT_FALSE(eng::Preferences::HasKey("user.coins"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "refusing"));
    EXPECT_TRUE(fs::exists(fakeHome / "documents" / "letter.txt"));
}

}  // namespace

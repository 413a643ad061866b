/*
 * Exercises the second preference store: edits are collected in an editor, take effect at Commit,
 * and are read back by key and type. Most checks reopen the store first, so that the values come
 * from disk instead of memory. One test opens the other store in the same folder to show that
 * equal keys do not collide.
 */
#include "platform/engine/prefs/SharedPreferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/engine/prefs/Preferences.h"
#include "tests/platform/engine/PrefsTest.h"

using eng::Preferences;
using eng::PrefType;
using eng::SharedPreferences;
using SharedPreferencesTest = prefs_test::PrefsTest;

namespace {

// Drops the store's memory before opening the folder again. A failed ASSERT here returns from this
// helper only, so the calling test carries on with its own checks.
void ReopenShared(const std::string& dir) {
    SharedPreferences::ResetForTests();
    ASSERT_TRUE(SharedPreferences::Open(dir));
}

}  // namespace

TEST_F(SharedPreferencesTest, FirstStepsCommitSurvivesReopen) {
    ASSERT_TRUE(SharedPreferences::Open(dir));
    EXPECT_TRUE(SharedPreferences::Edit()
                    .PutString("IABTCF_PurposeConsents", "11111111111")
                    .PutInt("count", 3)
                    .PutBool("flag", true)
                    .PutFloat("ratio", 0.1f)
                    .Commit());
    ReopenShared(dir);
    EXPECT_EQ(SharedPreferences::GetString("IABTCF_PurposeConsents", ""), "11111111111");
    EXPECT_EQ(SharedPreferences::GetInt("count", 0), 3);
    EXPECT_TRUE(SharedPreferences::GetBool("flag", false));
    // Compared exactly, not within a tolerance: 0.1f has to come back as the very same float.
    EXPECT_EQ(SharedPreferences::GetFloat("ratio", 0.0f), 0.1f);
    auto snapshot = SharedPreferences::Snapshot();
    ASSERT_EQ(snapshot.size(), 4u);
    EXPECT_EQ(snapshot[2].key, "flag");
    EXPECT_EQ(snapshot[2].type, PrefType::Bool);
    EXPECT_TRUE(std::filesystem::exists(dir + "/" + SharedPreferences::kFileName));
}

TEST_F(SharedPreferencesTest, AreSeparateFromPreferences) {
    ASSERT_TRUE(Preferences::Open(dir));
    ASSERT_TRUE(SharedPreferences::Open(dir));
    Preferences::SetString("IABTCF_PurposeConsents", "0");
    ASSERT_TRUE(Preferences::Save());
    ASSERT_TRUE(SharedPreferences::Edit().PutString("IABTCF_PurposeConsents", "1").Commit());

    // Emptying one store and saving it must leave the other one's value in place, although both
    // live in the same folder.
    Preferences::DeleteAll();
    ASSERT_TRUE(Preferences::Save());
    Reopen();
    ReopenShared(dir);
    EXPECT_FALSE(Preferences::HasKey("IABTCF_PurposeConsents"));
    EXPECT_EQ(SharedPreferences::GetString("IABTCF_PurposeConsents", ""), "1");
}

TEST_F(SharedPreferencesTest, EditorAppliesOnlyAtCommit) {
    ASSERT_TRUE(SharedPreferences::Open(dir));
    ASSERT_TRUE(SharedPreferences::Edit().PutInt("a", 1).PutInt("b", 2).Commit());

    auto editor = SharedPreferences::Edit();
    // Clear is called last on purpose. Starting from a=1 and b=2, the commit empties the store and
    // then applies c=3, the removal of a and b=20, so b and c remain; in call order nothing would.
    editor.PutInt("c", 3).Remove("a").PutInt("b", 20).Clear();
    EXPECT_FALSE(SharedPreferences::Contains("c"));
    EXPECT_TRUE(SharedPreferences::Contains("a"));
    ASSERT_TRUE(editor.Commit());

    // Clear runs first, then the editor's puts and removes.
    ReopenShared(dir);
    EXPECT_FALSE(SharedPreferences::Contains("a"));
    EXPECT_EQ(SharedPreferences::GetInt("b", 0), 20);
    EXPECT_EQ(SharedPreferences::GetInt("c", 0), 3);
}

TEST_F(SharedPreferencesTest, ReadWithAnotherTypeGivesTheDefault) {
    ASSERT_TRUE(SharedPreferences::Open(dir));
    ASSERT_TRUE(SharedPreferences::Edit().PutInt("n", 1).PutBool("b", true).Commit());
    ReopenShared(dir);
    EXPECT_EQ(SharedPreferences::GetString("n", "d"), "d");
    // The defaults differ from what a conversion would give: the stored 1 would read as true here,
    // and the stored true as 1 or 1.0 below.
    EXPECT_FALSE(SharedPreferences::GetBool("n", false));
    EXPECT_EQ(SharedPreferences::GetInt("b", -1), -1);
    EXPECT_EQ(SharedPreferences::GetFloat("b", 2.0f), 2.0f);
}

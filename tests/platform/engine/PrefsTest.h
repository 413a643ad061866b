/*
 * Backs each preferences test with a folder of its own and clears the process-wide state that
 * would otherwise leak from one test to the next. Setup drops both stores before the folder exists
 * and then starts log capture empty, so a test sees its own messages; teardown drops the stores
 * again before deleting the folder they work in. Tests open the stores themselves, because setup
 * leaves them closed.
 */
#pragma once
// A fresh temporary data folder per test, with both preference stores reset around it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/prefs/SharedPreferences.h"

namespace prefs_test {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Preferences::ResetForTests();
        eng::SharedPreferences::ResetForTests();
        // mkdtemp writes the final name over the six X characters in place, so the pattern has to
        // be a mutable string, and it becomes the folder path afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvin-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        eng::Log::SetCapture(true);
        eng::Log::ClearCapture();
    }

    void TearDown() override {
        eng::Preferences::ResetForTests();
        eng::SharedPreferences::ResetForTests();
        eng::Log::SetCapture(false);
        std::error_code ec;
        // Restores the owner's rights first, since a folder left read-only by a test could not be
        // emptied. Errors go to ec, so cleanup does not throw.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir, ec);
    }

    /// Drops memory and the connection without saving, then loads the folder again.
    void Reopen() {
        eng::Preferences::ResetForTests();
        ASSERT_TRUE(eng::Preferences::Open(dir));
    }

    std::string StorePath() const { return dir + "/" + eng::Preferences::kFileName; }

    /// Files of the folder whose names contain `part`.
    std::vector<std::string> FilesContaining(const std::string& part) const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            std::string name = entry.path().filename().string();
            if (name.find(part) != std::string::npos) out.push_back(entry.path().string());
        }
        return out;
    }

    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    std::string dir;
};

}  // namespace prefs_test

#pragma once
// A fresh data folder per test, the service registry and settings reset around it, the shared
// preferences reset, the wall clock pinned and the log captured.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/SharedPreferences.h"
#include "platform/engine/time/WallClock.h"
#include "platform/services/registry/Services.h"
#include "platform/services/files/TextFile.h"

namespace services_test {

class ServiceTest : public ::testing::Test {
protected:
    /// 2024-01-01 00:00:00 UTC.
    static constexpr int64_t kStartTicks = 638396640000000000LL;

    void SetUp() override {
        eng::Services::Reset();
        eng::SharedPreferences::ResetForTests();
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvin-services-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        previousDataPath = eng::Application::DataFolder();
        eng::Application::SetDataFolder(dir);
        eng::WallClock::Pin(kStartTicks);
        eng::Log::SetCapture(true);
        eng::Log::ClearCapture();
        eng::Log::SetStderr(false);
    }

    void TearDown() override {
        eng::Services::Reset();
        eng::SharedPreferences::ResetForTests();
        eng::WallClock::Release();
        eng::Log::Reset();
        eng::Application::SetDataFolder(previousDataPath);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    /// Writes a file in the test's folder and returns its path.
    std::string WriteFile(const std::string& name, const std::string& text) {
        std::string path = dir + "/" + name;
        EXPECT_TRUE(eng::TextFile::WriteAtomically(path, text));
        return path;
    }

    /// The lines of a file in the data folder (empty when it is missing).
    std::vector<std::string> Lines(const std::string& name) {
        std::vector<std::string> lines;
        auto text = eng::TextFile::Read(dir + "/" + name);
        if (!text) return lines;
        std::size_t start = 0;
        while (start < text->size()) {
            auto end = text->find('\n', start);
            if (end == std::string::npos) end = text->size();
            lines.push_back(text->substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

    std::string dir;
    std::string previousDataPath;
};

}  // namespace services_test

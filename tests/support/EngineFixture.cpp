/*
 * Builds and tears down the surroundings of one engine test. Set-up resets statics, configures
 * logging and the clock, and prepares a data folder before the engine is created. Tear-down goes
 * the other way, and the step methods just forward to the engine.
 */
#include "support/EngineFixture.h"

#include <filesystem>
#include <random>

#include "content/Content.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/WallClock.h"
#include "support/ResetAll.h"

namespace testing_support {

void EngineFixture::SetUp() {
    ResetAll();
    eng::Log::SetCapture(true);
    eng::Log::SetLevel(eng::LogLevel::Warning);
    eng::WallClock::Pin(kStartTicks);
    std::random_device rd;
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? info->name() : "x";
    // Names of parameterized tests contain slashes, which would otherwise split the folder name
    // into nested folders.
    for (char& c : name)
        if (c == '/') c = '_';
    // The random suffix keeps repeated or parallel runs of one test from sharing a folder.
    dataDir = (std::filesystem::temp_directory_path() / ("quorvin-test-" + name + "-" + std::to_string(rd()))).string();
    std::filesystem::create_directories(dataDir);
    eng::Application::SetDataFolder(dataDir);
    content::RegisterAll();
    engine = std::make_unique<eng::Engine>();
}

void EngineFixture::TearDown() {
    // The engine goes first, while the statics and the data folder it may use still exist.
    engine.reset();
    ResetAll();
    std::error_code ec;
    // With an error code passed in, a folder that cannot be removed does not throw out of
    // tear-down.
    std::filesystem::remove_all(dataDir, ec);
}

void EngineFixture::Step(int frames, float dt) { engine->StepFrames(frames, dt); }

bool EngineFixture::StepUntil(const std::function<bool()>& predicate, int maxFrames, float dt) {
    return engine->StepUntil(predicate, maxFrames, dt);
}

}  // namespace testing_support

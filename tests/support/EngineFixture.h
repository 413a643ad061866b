#pragma once
// A fresh engine per test with a pinned wall clock, a private data folder, a log capture and
// every static reset before and after.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/core/Engine.h"

namespace testing_support {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs frames of dt seconds.
    void Step(int frames = 1, float dt = 1.0f / 60.0f);
    /// Steps until the predicate holds, at most maxFrames; true when it held.
    bool StepUntil(const std::function<bool()>& predicate, int maxFrames = 600, float dt = 1.0f / 60.0f);

    std::unique_ptr<eng::Engine> engine;
    std::string dataDir;
    /// 2024-01-01 00:00:00 UTC, the pinned start of the wall clock.
    static constexpr int64_t kStartTicks = 638396640000000000LL;
};

}  // namespace testing_support

/*
 * Checks the limits and defaults of the screen, quality and render pipeline settings. All of them
 * are static, so a value set in one test would reach the next; the fixture resets the three
 * classes after each test.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/render/display/Quality.h"
#include "platform/render/display/RenderPipelineSettings.h"
#include "platform/render/display/Screen.h"

using namespace eng;

namespace {

class ScreenTest : public ::testing::Test {
protected:
    void TearDown() override {
        Screen::Reset();
        Quality::Reset();
        RenderPipelineSettings::Reset();
    }
};

TEST_F(ScreenTest, DefaultsArePortraitPhoneWithWholeScreenSafe) {
    // Resetting first makes the defaults independent of whatever ran before.
    Screen::Reset();
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    EXPECT_FLOAT_EQ(Screen::Dpi(), 320);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 540, 960));
}

TEST_F(ScreenTest, SafeAreaFollowsTheScreenUntilSetAndIsClipped) {
    Screen::SetSize(1080, 1920);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1080, 1920));
    // The area would end at 100 + 1900 = 2000, beyond the height of 1920, so its height is cut to
    // 1820.
    Screen::SetSafeArea(Rect(0, 100, 1080, 1900));
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 100, 1080, 1820));
    Screen::SetSize(540, 960);
    // The area set earlier still applies and is clipped to the new size: 960 - 100 = 860 high.
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 100, 540, 860));
    Screen::ClearSafeArea();
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 540, 960));
}

TEST_F(ScreenTest, BadValuesAreKeptSane) {
    Screen::SetSize(0, -5);
    EXPECT_EQ(Screen::Width(), 1);
    EXPECT_EQ(Screen::Height(), 1);
    Screen::SetDpi(-3);
    EXPECT_FLOAT_EQ(Screen::Dpi(), 0);
}

TEST_F(ScreenTest, QualityAndRenderScaleClampToValidValues) {
    Quality::SetQualityLevel(7);
    EXPECT_EQ(Quality::GetQualityLevel(), 2);
    Quality::SetQualityLevel(-1);
    EXPECT_EQ(Quality::GetQualityLevel(), 0);
    Quality::SetAntiAliasing(6);
    // Unsupported sample counts drop to the next lower valid one: 6 gives 4, and 1 gives 0.
    EXPECT_EQ(Quality::AntiAliasing(), 4);
    Quality::SetAntiAliasing(1);
    EXPECT_EQ(Quality::AntiAliasing(), 0);
    Quality::SetVSyncCount(9);
    EXPECT_EQ(Quality::VSyncCount(), 4);

    RenderPipelineSettings::SetRenderScale(0.01f);
    EXPECT_FLOAT_EQ(RenderPipelineSettings::RenderScale(), 0.1f);
    RenderPipelineSettings::SetRenderScale(0.75f);
    // NaN cannot be clamped, so the previous 0.75 stays.
    RenderPipelineSettings::SetRenderScale(std::nanf(""));
    EXPECT_FLOAT_EQ(RenderPipelineSettings::RenderScale(), 0.75f);
}

}  // namespace

/*
 * Checks video playback against a stepped clock, and the making of clips from sprite names, JSON
 * and raw pixels. Players made by the fixture report each shown frame and each end of the clip
 * through callbacks, and the tests compare those with the player's own state. Since a step lasts
 * exactly one clip frame, the number of steps is also the number of frames moved.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"
#include "platform/render/video/VideoPlayer.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

// An eighth of a second is exact in binary, so repeated steps add up without rounding and land
// right on frame borders.
constexpr float kDt = 0.125f;  // one frame of an 8 fps clip

class VideoPlayerTest : public testing_support::EngineFixture {
protected:
    static std::shared_ptr<VideoClip> Clip(int frames) {
        std::vector<std::string> sprites;
        for (int i = 0; i < frames; ++i) sprites.push_back("promo_" + std::to_string(i));
        return VideoClip::FromSprites("Promo", 8, 360, 640, std::move(sprites));
    }
    // Every player made here reports into the same two members, so a test with two players would
    // see their events mixed. The handlers are added before Play so that frame 0 is recorded too.
    VideoPlayer* MakePlayer(int frames = 16) {
        auto* p = SceneObject::Create("VideoTexture")->AddComponent<VideoPlayer>();
        p->SetClip(Clip(frames));
        p->frameReady.Add([this](VideoPlayer*, int64_t f) { shown.push_back(f); });
        p->loopPointReached.Add([this](VideoPlayer*) { ++ends; });
        return p;
    }
    std::vector<int64_t> shown;
    int ends = 0;
};

TEST_F(VideoPlayerTest, FramesFollowTimeAndPauseHoldsThem) {
    VideoPlayer* p = MakePlayer();
    // Frame -1 means that nothing is shown yet. Play shows frame 0 at once, without waiting for a
    // step.
    EXPECT_EQ(p->Frame(), -1);
    EXPECT_EQ(p->FrameCount(), 16u);
    p->Play();
    EXPECT_EQ(p->Frame(), 0);
    Step(3, kDt);
    EXPECT_EQ(p->Frame(), 3);
    EXPECT_EQ(p->CurrentImage()->sprite, "promo_3");
    EXPECT_EQ(shown, (std::vector<int64_t>{0, 1, 2, 3}));

    p->Pause();
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_TRUE(p->IsPaused());
    Step(2, kDt);
    EXPECT_EQ(p->Frame(), 3);
    p->SetFrame(10);  // what a playable pause does: stop exactly on a frame
    EXPECT_DOUBLE_EQ(p->GetTime(), 10 / 8.0);
    // Play after a pause goes on from the frame that was set, so one step gives 11 and not 1.
    p->Play();
    Step(1, kDt);
    EXPECT_EQ(p->Frame(), 11);
}

TEST_F(VideoPlayerTest, EndRaisesLoopPointOnceAndStopsOnTheLastFrame) {
    VideoPlayer* p = MakePlayer(4);
    p->Play();
    // Four frames last 0.5 s. Three steps reach 0.375 s with the last frame showing, and the
    // fourth step reaches the end.
    Step(3, kDt);
    EXPECT_EQ(ends, 0);
    Step(1, kDt);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_EQ(p->Frame(), 3);
    Step(5, kDt);
    EXPECT_EQ(ends, 1);

    p->Play();  // from the end: starts over
    Step(1, kDt);
    EXPECT_EQ(p->Frame(), 1);
}

TEST_F(VideoPlayerTest, LoopingClipRaisesLoopPointEachWrapAndGoesOn) {
    VideoPlayer* p = MakePlayer(4);
    p->SetLooping(true);
    p->Play();
    // Nine steps are 1.125 s of a 0.5 s clip: it wraps after steps 4 and 8, and the one step left
    // over shows frame 1.
    Step(9, kDt);
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_EQ(p->Frame(), 1);
}

TEST_F(VideoPlayerTest, ClearingTheTargetShowsBlackUntilTheNextFrame) {
    VideoPlayer* p = MakePlayer();
    p->SetTargetTexture("CrossVideoTexture");
    int cleared = 0;
    p->targetCleared.Add([&](VideoPlayer*) { ++cleared; });
    p->Play();
    Step(1, kDt);
    // Clearing removes the picture but not the playback position, so the next step shows frame 2
    // rather than starting over.
    p->ClearTargetToBlack();
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(p->IsTargetBlack());
    EXPECT_EQ(p->CurrentImage(), nullptr);
    Step(1, kDt);
    EXPECT_FALSE(p->IsTargetBlack());
    EXPECT_EQ(p->CurrentImage()->sprite, "promo_2");
    EXPECT_EQ(p->TargetTexture(), "CrossVideoTexture");
}

TEST_F(VideoPlayerTest, DisablingStopsAndTimeModeChoosesTheClock) {
    VideoPlayer* p = MakePlayer();
    p->Play();
    Step(2, kDt);
    p->Owner()->SetActive(false);
    EXPECT_FALSE(p->IsPlaying());
    // Play on an inactive object is refused with a warning. Activating the object again does not
    // start it either, hence frame -1 below.
    p->Play();
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "cannot play a disabled video player"));
    p->Owner()->SetActive(true);
    EXPECT_EQ(p->Frame(), -1);

    VideoPlayer* ui = MakePlayer();
    ui->SetTimeUpdateMode(VideoTimeUpdateMode::UnscaledGameTime);
    p->Play();
    ui->Play();
    // At time scale 0 the game clock stands still, so the first player stays on frame 0 while the
    // one on unscaled time still moves two frames.
    Time::SetTimeScale(0);
    Step(2, kDt);
    EXPECT_EQ(p->Frame(), 0);
    EXPECT_EQ(ui->Frame(), 2);
}

TEST_F(VideoPlayerTest, ClipsReadJsonAndRefuseBadData) {
    std::string error;
    auto clip = VideoClip::FromJson(nlohmann::json::parse(R"({"frameRate": 30, "width": 720, "height": 1280,
        "frames": ["a", "b", "c"]})"),
                                    "Promo", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->FrameCount(), 3u);
    // Length is the number of frames over the rate: 3 / 30 = 0.1 s.
    EXPECT_DOUBLE_EQ(clip->Length(), 0.1);
    EXPECT_EQ(clip->Frame(2)->sprite, "c");
    EXPECT_EQ(clip->Frame(3), nullptr);
    // A frame count can stand in for the list of names, and the length follows the same rule: 90 /
    // 30 = 3 s.
    auto blank = VideoClip::FromJson(nlohmann::json::parse(R"({"frameRate": 30, "width": 2, "height": 2, "frameCount": 90})"),
                                     "Blank", &error);
    ASSERT_TRUE(blank) << error;
    EXPECT_DOUBLE_EQ(blank->Length(), 3.0);

    struct Row {
        const char* json;
        const char* message;
    };
    // Each row breaks one rule and names a piece of the message it must cause. The last row gives
    // neither a list of frames nor a count.
    const Row rows[] = {
        {R"({"width": 2, "height": 2, "frameCount": 1})", "frameRate"},
        {R"({"frameRate": 30, "width": 2.5, "height": 2, "frameCount": 1})", "integers"},
        {R"({"frameRate": 30, "width": 2, "height": 2, "frames": [1, 2]})", "sprite names"},
        {R"({"frameRate": 30, "width": 2, "height": 2, "frameCount": -4})", "whole number"},
        {R"({"frameRate": 30, "width": 2, "height": 2, "frameCount": 99999999999})", "too large"},
        {R"({"frameRate": 30, "width": 2, "height": 2})", "frames"},
    };
    for (const Row& r : rows) {
        // Without this, the message from the row before could satisfy the search.
        error.clear();
        EXPECT_FALSE(VideoClip::FromJson(nlohmann::json::parse(r.json), "Bad", &error)) << r.json;
        EXPECT_NE(error.find(r.message), std::string::npos) << r.json << ": " << error;
    }
    // RGBA takes four bytes per pixel, so a 2 x 2 frame needs exactly 16 bytes and one of 15 is
    // refused.
    EXPECT_FALSE(VideoClip::FromRgba("Raw", 30, 2, 2, {std::vector<uint8_t>(15)}));
    EXPECT_TRUE(VideoClip::FromRgba("Raw", 30, 2, 2, {std::vector<uint8_t>(16)}));
}

}  // namespace

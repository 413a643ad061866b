/*
 * Steps the promotional video that plays over the carousel and checks its pauses, finger hints,
 * taps and ways of closing. Play adds a clip, with or without a record of pauses, builds the
 * interface and opens the carousel, which starts the video. The tests then advance one video frame
 * per game frame, so frame numbers in a record can be compared directly with the number of steps.
 * Closing the video leaves the carousel open beneath it.
 */
#include <gtest/gtest.h>

#include "platform/anim/Tween.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "sdk/ads/crosspromo/CrossVideoController.h"
#include "sdk/ads/crosspromo/FingerTweener.h"
#include "tests/sdk/ads/CrossPromoUiFixture.h"

namespace crosspromo_tests {
namespace {

using C = CrossCampaign;
using Quorvin::SDK::Components::CrossVideoController;
using Quorvin::SDK::Components::FingerTweener;
using Quorvin::SDK::Components::PlayableState;

// Action 0 resumes the clip on a tap and action 1 opens the campaign's link. Points are relative
// to the video, from (0, 0) at the top left to (1, 1) at the bottom right; one point gives a tap
// hint, two give a swipe. At 30 frames per second the pauses fall at 1 s and 3 s.
constexpr const char* kTwoPauses = R"({"pauseData": [
    {"frame": 30, "action": 0, "points": [{"x": 0.5, "y": 0.5}]},
    {"frame": 90, "action": 1, "points": [{"x": 0.0, "y": 0.0}, {"x": 1.0, "y": 1.0}]}]})";

class CrossVideoControllerTest : public CrossPromoUiFixture {
protected:
    // Zero ratios for the other two campaigns leave Rurazu, the owner of the clip, as the main
    // one. The clip, its record and the remote values have to be set before Build and Show. A null
    // record selects the plain video mode.
    void Play(const char* record, uint64_t frames = 150) {
        AddVideo(C::Rurazu, "01-rurazu-clip", frames);
        if (record) AddPlayable(C::Rurazu, "01-rurazu-clip", record);
        Remote({{"CrossPromoVideoMode", record ? "2" : "1"}, {"CrossPromoTarvelRatio", "0"},
                {"CrossPromoMurvaleRatio", "0"}});
        Build();
        carousel->Show(Catalogue().ChooseMainCampaignAndSort());
        video = Find("CrossVideo")->GetComponent<CrossVideoController>();
        ASSERT_TRUE(video->Owner()->ActiveSelf());
    }
    // Frames of the game at 30 per second, so one video frame each.
    void Run(int frames) { Step(frames, 1.0f / 30.0f); }
    void TapVideo() { ASSERT_TRUE(Find("VideoTexture")->GetComponent<eng::Button>()->Press()); }
    bool FingerShown() const { return Active("Finger"); }

    CrossVideoController* video = nullptr;
};

TEST_F(CrossVideoControllerTest, PlayableWalkThrough) {
    Play(kTwoPauses);
    EXPECT_EQ(video->State(), PlayableState::BeforePause);
    TapVideo();  // playing toward a pause: nothing
    EXPECT_EQ(video->State(), PlayableState::BeforePause);

    ASSERT_TRUE(StepUntil([&] { return video->State() == PlayableState::DuringPause; }, 60, 1.0f / 30.0f));
    EXPECT_EQ(video->Player()->Frame(), 30);
    EXPECT_FALSE(video->Player()->IsPlaying());
    // Five more frames show that the player really holds at the pause instead of passing through
    // it.
    Run(5);
    EXPECT_EQ(video->Player()->Frame(), 30);
    EXPECT_TRUE(FingerShown());
    EXPECT_TRUE(FingerTweener::Instance()->IsTweening());
    // The tap hint sits at the centre of the video.
    EXPECT_NEAR(Find("FingerHint")->GetTransform()->LocalPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(Find("FingerHint")->GetTransform()->LocalPosition().y, 0.0f, 1e-3f);

    TapVideo();  // Continue: resumes and hides the hint
    EXPECT_FALSE(FingerShown());
    EXPECT_EQ(video->State(), PlayableState::BeforePause);
    // The index moves on with the tap, not when the next pause is reached: it is already 1 while
    // the clip is still near frame 30.
    EXPECT_EQ(video->PauseIndex(), 1);
    ASSERT_TRUE(StepUntil([&] { return video->State() == PlayableState::DuringPause; }, 90, 1.0f / 30.0f));
    EXPECT_EQ(video->Player()->Frame(), 90);
    Run(3);
    EXPECT_TRUE(FingerShown());
    // Pausing and resuming report nothing, so the two events after the next tap come from the link
    // alone.
    EXPECT_TRUE(host->EventNames().empty());

    TapVideo();  // OpenLink: the campaign's link, then the video closes over the open carousel
    EXPECT_EQ(host->EventNames(), (std::vector<std::string>{"OpenRurazuLink", "CrossAdClicked"}));
    const auto* clicked = host->LastEvent("CrossAdClicked");
    EXPECT_EQ(std::get<std::string>(*clicked->parameters.Find("VideoId")), "v-01-rurazu-clip");
    EXPECT_EQ(std::get<std::string>(*clicked->parameters.Find("ImageId")), "i-01-Rurazu-image");
    EXPECT_EQ(std::get<std::string>(*clicked->parameters.Find("AdFormat")), "Video");
    EXPECT_FALSE(video->Owner()->ActiveSelf());
    EXPECT_TRUE(carousel->Owner()->ActiveSelf());
    EXPECT_TRUE(video->Player()->IsTargetBlack());
}

TEST_F(CrossVideoControllerTest, SwipeHintGoesFromTopLeftToBottomRight) {
    Play(R"({"pauseData": [{"frame": 10, "action": 1, "points": [{"x": 0, "y": 0}, {"x": 1, "y": 1}]}]})");
    ASSERT_TRUE(StepUntil([&] { return video->State() == PlayableState::DuringPause; }, 60, 1.0f / 30.0f));
    const eng::Vector2 topLeft = video->ConvertRelativePointToAbsolute({0, 0});
    const eng::Vector2 bottomRight = video->ConvertRelativePointToAbsolute({1, 1});
    // The local origin is the centre of the video and y points up, so the top left corner has a
    // negative x and a positive y, and the opposite corner mirrors it.
    EXPECT_LT(topLeft.x, 0);
    EXPECT_GT(topLeft.y, 0);
    EXPECT_FLOAT_EQ(bottomRight.x, -topLeft.x);
    EXPECT_FLOAT_EQ(bottomRight.y, -topLeft.y);
    auto* rect = static_cast<eng::RectTransform*>(Find("VideoTexture")->GetTransform());
    EXPECT_NEAR(rect->GetRect().width, 0.564f * rect->GetRect().height, 1e-2f);
    // A corner lies half a width from the centre, so doubling its distance gives the full width.
    EXPECT_FLOAT_EQ(-2 * topLeft.x, rect->GetRect().width);
    Run(1);
    EXPECT_NEAR(Find("FingerHint")->GetTransform()->LocalPosition().x, topLeft.x, 1e-3f);
    // Thirty frames make 1 s, just over the 0.95 s that the fade and the move take together.
    Run(30);  // fade in (0.25 s), then the move of 0.7 s toward the other corner
    EXPECT_NEAR(Find("FingerHint")->GetTransform()->LocalPosition().x, bottomRight.x, 1.0f);
}

TEST_F(CrossVideoControllerTest, LastContinuePlaysToTheEndAndCloses) {
    Play(R"({"pauseData": [{"frame": 20, "action": 0, "points": [{"x": 0.5, "y": 0.5}]}]})", 60);
    ASSERT_TRUE(StepUntil([&] { return video->State() == PlayableState::DuringPause; }, 60, 1.0f / 30.0f));
    TapVideo();
    // With no pause left to wait for, the state stays DuringPause while the clip runs on. Only the
    // player tells whether it is moving; with another pause ahead the state would return to
    // BeforePause.
    EXPECT_EQ(video->State(), PlayableState::DuringPause);
    EXPECT_TRUE(video->Player()->IsPlaying());
    TapVideo();  // only hides the hidden hint and plays on
    EXPECT_TRUE(host->EventNames().empty());
    // From the pause at frame 20 some 40 frames remain of the 60, well inside the limit of 90.
    ASSERT_TRUE(StepUntil([&] { return !video->Owner()->ActiveSelf(); }, 90, 1.0f / 30.0f));
    EXPECT_TRUE(carousel->Owner()->ActiveSelf());
    EXPECT_TRUE(host->EventNames().empty());
}

TEST_F(CrossVideoControllerTest, CloseButtonWorksAfterFiveSeconds) {
    // A clip of 600 frames lasts 20 s, so it cannot end during this test and only the button can
    // close it.
    Play(nullptr, 600);
    EXPECT_EQ(video->State(), PlayableState::None);
    TapVideo();  // a video without a record ignores taps
    EXPECT_TRUE(host->EventNames().empty());
    auto* close = Find("VideoCloseButton")->GetComponent<eng::Button>();
    Run(90);  // 3 s
    close->Press();
    EXPECT_TRUE(video->Owner()->ActiveSelf());
    // The ring fills over the five seconds of waiting: 3 s of 5 s is 0.6.
    EXPECT_NEAR(Find("CircleFilling")->GetComponent<eng::Image>()->FillAmount(), 0.6f, 0.02f);
    // Together with the earlier 90 this makes 151 frames, about 5.03 s, just past the waiting
    // time.
    Run(61);
    close->Press();
    EXPECT_FALSE(video->Owner()->ActiveSelf());
    EXPECT_TRUE(carousel->Owner()->ActiveSelf());
}

TEST_F(CrossVideoControllerTest, HidingTheFingerLeavesOtherTweensRunning) {
    Play(kTwoPauses);
    ASSERT_TRUE(StepUntil([&] { return video->State() == PlayableState::DuringPause; }, 60, 1.0f / 30.0f));
    eng::SceneObject* other = eng::CreateUIObject("BoardThing");
    // Five seconds outlast the steps of this test, so if this tween stops, hiding the finger has
    // stopped it.
    const eng::TweenId board = eng::Tween::MoveLocal(other->GetTransform(), {100, 0, 0}, 5.0f);
    Run(2);
    ASSERT_TRUE(FingerTweener::Instance()->IsTweening());
    TapVideo();
    EXPECT_FALSE(FingerTweener::Instance()->IsTweening());
    EXPECT_FALSE(eng::Tween::IsTweening(FingerTweener::Instance()->Owner()));
    EXPECT_TRUE(eng::Tween::IsTweening(board));
    // A waiting tap step ends without looping the hint again.
    Run(40);
    // The clip has gone from frame 30 to about 70, short of the second pause at 90, so a finger
    // seen here could only come from the old hint.
    EXPECT_FALSE(FingerShown());
}

}  // namespace
}  // namespace crosspromo_tests

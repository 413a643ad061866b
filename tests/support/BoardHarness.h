#pragma once
// The board as a player meets it: the shipped application ("QS_AppBasics" with its desktop
// stand-ins), the common UI and "QS_Merge" from content, on preferences seeded before the start
// (gate passed; onboarding, coins and slot records as the test asks). Fingers are injected
// through the input queue like the runners do; a slot's screen point comes from its
// "CreaturePos" through "MergeMainCamera".
//
//   class MyTest : public testing_support::BoardHarness {};
//   TEST_F(MyTest, X) {
//       seed.onboarded = true;
//       seed.slots = {{0, GameElementType::Creature, 1}, {1, GameElementType::Creature, 1}};
//       ASSERT_TRUE(StartBoard());           // steps until the board is IDLE and uncovered
//       Drag(SlotPoint(0), SlotPoint(1));    // press, move, hold, release
//       EXPECT_EQ(Record(1).elementLevel, 2);
//   }
#include <optional>
#include <string>

#include "app/SaveSeed.h"
#include "platform/math/Vector2.h"
#include "progress/player/MergeSlotInfo.h"
#include "support/EngineFixture.h"

class MergeManager;
class MergeSlot;

namespace testing_support {

class BoardHarness : public EngineFixture {
protected:
    void SetUp() override;

    /// Written into the preferences by StartBoard, before the application starts.
    seed::SaveSeed seed;

    /// Seeds, loads the application and steps until the board is IDLE with the transition
    /// uncovered (at most maxSeconds of game time); false when it did not get there.
    bool StartBoard(float maxSeconds = 30);
    /// Steps frames of dt, letting the stand-ins finish between frames as the runner does.
    void Frames(int frames, float dt = 1.0f / 60.0f);
    /// Steps frames until the predicate holds (at most maxFrames); true when it held.
    bool FramesUntil(const std::function<bool()>& predicate, int maxFrames = 600, float dt = 1.0f / 60.0f);

    static MergeManager* Board();
    /// The board slot of an id (0..13), or null.
    static MergeSlot* Slot(int id);
    /// The saved record "Slot.<id>" as text ("" when there is none).
    static std::string RecordText(int id);
    /// The saved record of a slot; none when there is none or it does not parse.
    static std::optional<MergeSlotInfo> Record(int id);
    /// The screen point (pixels, origin bottom-left) of a slot's element anchor.
    static eng::Vector2 SlotPoint(int id);

    /// Finger 0 goes down, moves or goes up at a screen point; each takes effect at the next frame.
    void Down(eng::Vector2 at);
    void Move(eng::Vector2 at);
    void Up(eng::Vector2 at);
    /// Down, one frame, up, one frame.
    void Tap(eng::Vector2 at);
    /// Down at from, moves to `to` over moveFrames, holds holdFrames (the element catches up),
    /// then up and one more frame.
    void Drag(eng::Vector2 from, eng::Vector2 to, int moveFrames = 6, int holdFrames = 30);
    /// Clicks an active button by object name or path, as the script's "click" does; false when
    /// there is none or it is not interactable.
    bool Click(const std::string& nameOrPath);
};

}  // namespace testing_support

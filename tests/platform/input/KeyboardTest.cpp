/*
 * Feeds key events into the engine's input queue and checks what the keyboard queries report frame
 * by frame. A key pushed before a step is visible after it: the down and up edges last one frame,
 * while the held state lasts until the release.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/InputQueue.h"
#include "platform/input/Keyboard.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

class KeyboardTest : public testing_support::EngineFixture {
protected:
    void Key(const char* key, bool down) { engine->GetSystem<InputQueue>().Push(KeyEvent{key, down}); }
};

TEST_F(KeyboardTest, EscapeIsPressedForOneFrameAndHeldUntilReleased) {
    Keyboard::GetKey("escape");  // the input system exists from here on
    Key("escape", true);
    Step();
    EXPECT_TRUE(Keyboard::IsEscapePressed());
    EXPECT_TRUE(Keyboard::GetKey("Escape"));
    // No event arrives in this frame, so the press edge ends while the key stays held.
    Step();
    EXPECT_FALSE(Keyboard::IsEscapePressed());
    EXPECT_TRUE(Keyboard::GetKey("escape"));
    Key("escape", false);
    Step();
    EXPECT_TRUE(Keyboard::GetKeyUp("escape"));
    EXPECT_FALSE(Keyboard::GetKey("escape"));
}

TEST_F(KeyboardTest, BackIsEscapeAndEveryDownIsAPress) {
    Keyboard::GetKey("escape");
    Key("back", true);
    Step();
    EXPECT_TRUE(Keyboard::GetKeyDown("escape"));
    EXPECT_TRUE(Keyboard::GetKeyDown("back"));
    Step();
    Key("escape", true);  // a runner that sends no key-up still gets its second press
    Step();
    EXPECT_TRUE(Keyboard::IsEscapePressed());
    // Both edges in one frame are reported, although the key is no longer held when the frame is
    // queried.
    Key("a", true);
    Key("a", false);
    Step();
    EXPECT_TRUE(Keyboard::GetKeyDown("a"));
    EXPECT_TRUE(Keyboard::GetKeyUp("a"));
    EXPECT_FALSE(Keyboard::GetKey("a"));
    EXPECT_FALSE(Keyboard::IsEscapePressed());
}

}  // namespace

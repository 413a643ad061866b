/*
 * Drives the back key through the engine's input queue and checks who answers it. Handlers form a
 * stack in AndroidBackListener: a press runs the top one and leaves it there until it is removed
 * by its token. Each press that the active listener sees also sends an "AndroidBackButton" event,
 * even if no handler runs, so the tests compare the event count with the recorded calls. An
 * enabled Hider holds the handlers back, and an AndroidBackHandler puts its button on the same
 * stack.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/navigation/AndroidBackHandler.h"
#include "shell/navigation/AndroidBackListener.h"
#include "shell/startup/AppManager.h"
#include "shell/ui/Hider.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/InputQueue.h"
#include "platform/ui/controls/Button.h"
#include "support/EngineFixture.h"

namespace {

class AndroidBackListenerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        listener = eng::SceneObject::Create("BackKey")->AddComponent<AndroidBackListener>();
        // Runs one frame so that the listener has started before a test sends it a key.
        Step();
    }
    /// One frame with the escape key going down, and one with it going up.
    void PressBack() {
        // Down and up go into separate frames, so two PressBack calls in a row are two distinct
        // presses.
        engine->GetSystem<eng::InputQueue>().Push(eng::KeyEvent{"escape", true});
        Step();
        engine->GetSystem<eng::InputQueue>().Push(eng::KeyEvent{"escape", false});
        Step();
    }
    static int BackEvents() { return AppManager::GetEventCount("AndroidBackButton"); }

    AndroidBackListener* listener = nullptr;
    std::vector<std::string> calls;
};

TEST_F(AndroidBackListenerTest, OnlyTheTopHandlerRunsAndStaysOnTop) {
    auto screen = AndroidBackListener::Add([this] { calls.push_back("screen"); });
    auto popup = AndroidBackListener::Add([this] { calls.push_back("popup"); });
    PressBack();
    PressBack();
    EXPECT_EQ(calls, (std::vector<std::string>{"popup", "popup"}));
    AndroidBackListener::Remove(popup);
    AndroidBackListener::Remove(popup);  // unknown now: nothing happens
    PressBack();
    EXPECT_EQ(calls.back(), "screen");
    EXPECT_EQ(AndroidBackListener::HandlerCount(), 1u);
    AndroidBackListener::Remove(screen);
    // Three presses, three events: removing handlers and running them again does not change the
    // count.
    EXPECT_EQ(BackEvents(), 3);
}

// Both handlers do the same thing, so the test can only pass if Remove finds the entry by its
// token. One is left, and it runs once.
TEST_F(AndroidBackListenerTest, RemovingByTokenLeavesEqualLookingHandlers) {
    auto first = AndroidBackListener::Add([this] { calls.push_back("same"); });
    AndroidBackListener::Add([this] { calls.push_back("same"); });
    AndroidBackListener::Remove(first);
    EXPECT_EQ(AndroidBackListener::HandlerCount(), 1u);
    PressBack();
    EXPECT_EQ(calls, std::vector<std::string>{"same"});
}

TEST_F(AndroidBackListenerTest, HandlerMayRemoveItselfWhileRunning) {
    // Declared before the handler and captured by reference, because the token is known only after
    // Add returns, while the handler needs it when it runs.
    AndroidBackListener::Token self = 0;
    self = AndroidBackListener::Add([&] {
        calls.push_back("once");
        AndroidBackListener::Remove(self);
        // The stack changes in the middle of a press. The handler added here must wait for the
        // next press, otherwise "next" would appear twice.
        AndroidBackListener::Add([this] { calls.push_back("next"); });
    });
    PressBack();
    PressBack();
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "next"}));
}

TEST_F(AndroidBackListenerTest, EnabledHiderOrEmptyStackOnlySendsTheEvent) {
    PressBack();  // empty stack
    EXPECT_EQ(BackEvents(), 1);
    AndroidBackListener::Add([this] { calls.push_back("handler"); });
    auto* hider = eng::SceneObject::Create("Fade")->AddComponent<Hider>();
    PressBack();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(BackEvents(), 2);
    // Once the hider is hidden, the same handler gets the press it was denied before.
    hider->Hide(true, false);
    PressBack();
    EXPECT_EQ(calls, std::vector<std::string>{"handler"});
}

TEST_F(AndroidBackListenerTest, InactiveListenerIgnoresTheKey) {
    AndroidBackListener::Add([this] { calls.push_back("handler"); });
    listener->Owner()->SetActive(false);
    PressBack();
    EXPECT_TRUE(calls.empty());
    // An inactive listener sends no event either, unlike an empty stack or an enabled hider.
    EXPECT_EQ(BackEvents(), 0);
}

// The button was added after the screen's handler, so it is on top. The first press clicks it
// although it is not interactable; deactivating its object then takes it out of the way, and the
// second press reaches the screen.
TEST_F(AndroidBackListenerTest, BackPressesTheTopEnabledButtonEvenWhenNotInteractable) {
    AndroidBackListener::Add([this] { calls.push_back("screen"); });
    auto* object = eng::SceneObject::Create("CloseButton");
    auto* button = object->AddComponent<eng::Button>();
    object->AddComponent<AndroidBackHandler>();
    button->onClick.Add([this] { calls.push_back("button"); });
    button->SetInteractable(false);
    PressBack();
    object->SetActive(false);
    PressBack();
    EXPECT_EQ(calls, (std::vector<std::string>{"button", "screen"}));
}

}  // namespace

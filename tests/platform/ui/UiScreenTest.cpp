// A small screen driven by the script commands, as a tester's script would drive it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/InputQueue.h"
#include "platform/engine/core/Log.h"
#include "platform/frontend/HeadlessRunner.h"
#include "platform/frontend/Script.h"
#include "platform/input/TouchSystem.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/display/Screen.h"
#include "platform/ui/events/EventSystem.h"
#include "support/EngineFixture.h"
#include "UiTestUtil.h"

namespace {

using namespace eng;
using ui_test::MakeButton;

// Wires two overlapping buttons and a tap listener to lists, so that a test can compare which
// buttons ran, in order, and whether each tap began over the interface.
class UiScreenTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(540, 960);
        SceneObject* camGo = SceneObject::Create("UICamera");
        camGo->GetTransform()->SetPosition({0, 0, -10});
        auto* cam = camGo->AddComponent<Camera>();
        cam->SetOrthographic(true);
        SceneObject* canvas = CreateCanvas("Canvas", RenderMode::ScreenSpaceCamera, cam);
        // The buttons are centred at screen x 270 and 420 and are 300 wide, from y 380 to 580.
        // Front is created second, which puts it on top.
        canvas->GetComponent<Canvas>()->SetPlaneDistance(5);
        // Screen x 120..420 is Back; 270..570 is Front, drawn over Back where they overlap.
        MakeButton("Back", canvas->GetTransform(), {0, 0}, {300, 200})->onClick.Add([this] { ran.push_back("Back"); });
        MakeButton("Front", canvas->GetTransform(), {150, 0}, {300, 200})->onClick.Add([this] { ran.push_back("Front"); });
        // The touch system reports taps whether or not a button takes them; the flag is what tells
        // the game to leave one alone.
        engine->GetSystem<TouchSystem>().OnFingerTap().Add([this](const Finger& f) {
            tapsOverGui.push_back(f.StartedOverGui());
        });
    }
    void TearDown() override {
        Screen::Reset();
        EngineFixture::TearDown();
    }
    // Commands run in order with a frame after each, so one takes effect before the next begins. A
    // script that does not parse fails the test and leaves this function, but the calling test
    // carries on.
    void Run(const std::string& text) {
        auto parsed = Script::Parse(text);
        ASSERT_TRUE(parsed.Ok()) << parsed.error;
        for (const auto& c : parsed.commands) {
            HeadlessRunner::Execute(c, *engine, nullptr);
            Step();
            // The runner releases a tap one frame after its press.
            if (c.kind == ScriptCommand::Kind::Tap) {
                // Released at the pressed point; until then the press is still held and neither
                // the button's click nor the finger tap is complete.
                engine->GetSystem<InputQueue>().Push(PointerEvent{PointerEvent::Kind::Up, 0, c.x, c.y});
                Step();
            }
        }
    }
    std::vector<std::string> ran;
    std::vector<bool> tapsOverGui;
};

TEST_F(UiScreenTest, TapHitsTheTopmostButtonAndClickPressesTheNamedOne) {
    // x 300 lies in both buttons.
    Run("tap 300 480\n");
    EXPECT_EQ(ran, (std::vector<std::string>{"Front"})) << "the overlap belongs to the button drawn on top";
    EXPECT_EQ(tapsOverGui, (std::vector<bool>{true}));

    ran.clear();
    // x 150 lies in Back alone. A click command takes a bare name or a path through the parents.
    Run("tap 150 480\nclick Back\nclick Canvas/Front\n");
    EXPECT_EQ(ran, (std::vector<std::string>{"Back", "Back", "Front"}));

    ran.clear();
    // The previous script contained a tap too, which would otherwise still be in the list.
    tapsOverGui.clear();
    Run("tap 10 900\n");
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(tapsOverGui, (std::vector<bool>{false})) << "a tap outside the buttons is the game's";
}

TEST_F(UiScreenTest, ClickingAMissingOrDisabledButtonIsReported) {
    // Disabled, not hidden: the button is still found by name, so the click gives a warning, while
    // an unknown name gives an error.
    SceneObject::Find("Front")->GetComponent<Button>()->SetInteractable(false);
    Run("click Front\nclick Nowhere\n");
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "'Front' is not interactable"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no active button named 'Nowhere'"));
    // The tap must not fall through to Back, although Back could react at this point.
    Run("tap 300 480\n");
    EXPECT_TRUE(ran.empty()) << "the disabled front button still covers the back one";
}

}  // namespace

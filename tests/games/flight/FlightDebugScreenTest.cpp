// The flight debug screen over the immediate-mode GUI, in the flight scene, driven as a player
// does: a press on a field and typed characters through the input queue.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/flight/tools/CanonGameDebugScreen.h"
#include "games/flight/body/PlayerPivot.h"
#include "platform/engine/core/InputQueue.h"
#include "platform/engine/text/NumberFormat.h"
#include "platform/ui/immediate/ImmediateGui.h"
#include "progress/player/UserData.h"
#include "tests/games/flight/FlightSceneFixture.h"

using eng::GuiCommand;
using eng::GuiStyle;

namespace {

// Runs the debug screen inside the real flight scene and compares what it draws with the members
// of the flying body. SetUp finishes onboarding, turns the debug flag on and waits for the flight
// screen, then keeps the scene's body. A test looks a field up in the drawn command list, pushes
// pointer, text or key events into the input queue with a frame after each, and reads the body and
// the redrawn text. Fields are looked up again after each event, since a frame changes the list.
class FlightDebugScreenTest : public flight_tests::FlightSceneFixture {
protected:
    void SetUp() override {
        FlightSceneFixture::SetUp();
        UserData::SetTutorialState(UserData::TutorialState::DONE);
        CanonGameManager::S().IsDebugParamsOn = true;
        game->ShowScreen({});
        ASSERT_TRUE(StepUntil([&] { return game->IsScreenReady(); }, 600));
        // One more frame, so that the commands a test reads first come from a frame that began
        // with the screen ready.
        Step();
        body = game->playerPivot.Get();
        ASSERT_NE(body, nullptr);
    }
    const std::vector<GuiCommand>& Drawn() const { return eng::ImmediateGui::Current()->Commands(); }
    /// The text field after the label "<label>:".
    const GuiCommand* Field(const std::string& label) const {
        const auto& drawn = Drawn();
        // Comparing i + 1 with the size keeps the look at the next command inside the list; on an
        // empty list the loop does not run and the result is null.
        for (size_t i = 0; i + 1 < drawn.size(); ++i)
            if (drawn[i].text == label + ":" && drawn[i + 1].style.kind == GuiStyle::Kind::TextField) return &drawn[i + 1];
        return nullptr;
    }
    /// Presses and releases the middle of a field, as the window's mouse does.
    void Click(const GuiCommand& field) {
        // The position is worked out before the first Step, because the field refers into the
        // drawn list, which the next frame may replace.
        const float s = eng::ImmediateGui::Scale();
        const float x = (field.rect.x + field.rect.width / 2) * s;
        // Drawn rectangles count y downward from the top and pointer events upward from the
        // bottom, hence the subtraction after scaling.
        const float y = 960 - (field.rect.y + field.rect.height / 2) * s;
        auto& input = engine->GetSystem<eng::InputQueue>();
        input.Push(eng::PointerEvent{eng::PointerEvent::Kind::Down, 0, x, y});
        Step();
        input.Push(eng::PointerEvent{eng::PointerEvent::Kind::Up, 0, x, y});
        Step();
    }
    void Type(const std::string& text) {
        engine->GetSystem<eng::InputQueue>().Push(eng::TextEvent{text});
        Step();
    }
    void Key(const char* key) {
        auto& input = engine->GetSystem<eng::InputQueue>();
        input.Push(eng::KeyEvent{key, true});
        Step();
        input.Push(eng::KeyEvent{key, false});
        Step();
    }

    PlayerPivot* body = nullptr;
};

TEST_F(FlightDebugScreenTest, TheGroupShowsElevenRowsInOrderAndComesAndGoesWithDebugMode) {
    const std::vector<std::string> labels = {"Gain Height Force", "Ramp Acceleration", "LaunchForce", "Flight Height",
                                             "Height Bonus", "Speed", "Speed Bonus", "Steering", "Fuel", "Gliding",
                                             "Clamp Rotation"};
    const auto& drawn = Drawn();
    // One window and a label and field for each of the 11 rows make 23 commands. The assertion
    // stops the test before the indexed reads below could leave the list.
    ASSERT_EQ(drawn.size(), 1 + 2 * labels.size());
    EXPECT_EQ(drawn[0].text, "Debug Settings");
    EXPECT_EQ(drawn[0].style.kind, GuiStyle::Kind::Window);
    EXPECT_FLOAT_EQ(drawn[0].rect.x, 50);
    EXPECT_FLOAT_EQ(drawn[0].rect.y, 350);
    EXPECT_FLOAT_EQ(drawn[0].rect.width, 550);
    EXPECT_FLOAT_EQ(drawn[0].rect.height, 720);
    for (size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(labels[i]);
        // Row i takes the places 1 + 2i and 2 + 2i: "Fuel", row 8, is drawn as commands 17 and 18.
        const GuiCommand& label = drawn[1 + 2 * i];
        const GuiCommand& field = drawn[2 + 2 * i];
        EXPECT_EQ(label.text, labels[i] + ":");
        EXPECT_EQ(label.style.fontSize, 35);
        EXPECT_FLOAT_EQ(label.rect.x, 70);
        EXPECT_FLOAT_EQ(label.rect.y, 390 + 60 * static_cast<float>(i));
        EXPECT_FLOAT_EQ(label.rect.width, 340);
        EXPECT_EQ(field.style.fontSize, 30);
        EXPECT_FLOAT_EQ(field.rect.x, 410);
        EXPECT_FLOAT_EQ(field.rect.width, 150);
        EXPECT_FLOAT_EQ(field.rect.height, 50);
    }
    EXPECT_EQ(Field("Fuel")->text, eng::NumberFormat::Format(body->flightTime));

    CanonGameManager::S().IsDebugParamsOn = false;
    Step();
    EXPECT_TRUE(Drawn().empty());
    EXPECT_FALSE(root->GetComponent<CanonGameDebugScreen>()->isActive);
    // Coming back recomputes the forces once.
    body->flightTimeInGame = -1;
    CanonGameManager::S().IsDebugParamsOn = true;
    Step();
    EXPECT_FALSE(Drawn().empty());
    // The -1 set above can only disappear if switching the screen on again recomputed the value.
    EXPECT_FLOAT_EQ(body->flightTimeInGame, body->flightTime);
}

TEST_F(FlightDebugScreenTest, TypingANumberSetsTheMemberAndEveryEditRecomputesTheForces) {
    ASSERT_NE(Field("Fuel"), nullptr);
    Click(*Field("Fuel"));
    EXPECT_TRUE(Field("Fuel")->focused);
    // The first text after the press replaces the whole old value, while the next is appended:
    // "7.5" and then "5" read as 7.55.
    Type("7.5");
    EXPECT_FLOAT_EQ(body->flightTime, 7.5f);
    EXPECT_FLOAT_EQ(body->flightTimeInGame, 7.5f) << "the forces follow the edit";
    Type("5");
    EXPECT_FLOAT_EQ(body->flightTime, 7.55f);
    Key("backspace");
    EXPECT_FLOAT_EQ(body->flightTime, 7.5f);

    // The invariant culture: a comma groups digits, it is no decimal point.
    Key("backspace");
    // Two backspaces take "7.5" to "7." and then to "7".
    Key("backspace");
    EXPECT_EQ(Field("Fuel")->text, "7");
    Type(",5");
    EXPECT_FLOAT_EQ(body->flightTime, 75);
    Key("return");
    EXPECT_FALSE(Field("Fuel")->focused);
    // Once editing ends the field shows the formatted value, no longer the typed "7,5".
    EXPECT_EQ(Field("Fuel")->text, "75");
}

TEST_F(FlightDebugScreenTest, TheSameValueSetsNothingButRefreshesAndATextThatIsNoNumberChangesNothing) {
    // Within the approximate equality of the value typed: not set, forces still recomputed.
    const float nearly = std::nextafter(7.5f, 8.0f);
    body->flightTime = nearly;
    Click(*Field("Fuel"));
    body->flightTimeInGame = -1;
    Type("7.5");
    // The comparison is exact on purpose: EXPECT_FLOAT_EQ accepts neighbouring floats and would
    // pass even if 7.5 had been written over the value.
    EXPECT_EQ(body->flightTime, nearly);
    EXPECT_EQ(body->flightTimeInGame, nearly);

    // Text that does not read as a number: nothing set, shown while editing, the value after.
    const float gliding = body->descendingTime;
    Click(*Field("Gliding"));
    EXPECT_FALSE(Field("Fuel")->focused);
    body->flightTimeInGame = -1;
    Type("abc");
    EXPECT_EQ(body->descendingTime, gliding);
    EXPECT_EQ(body->flightTimeInGame, body->flightTime) << "refreshed all the same";
    EXPECT_EQ(Field("Gliding")->text, "abc");
    Key("return");
    EXPECT_EQ(Field("Gliding")->text, eng::NumberFormat::Format(gliding));
}

}  // namespace

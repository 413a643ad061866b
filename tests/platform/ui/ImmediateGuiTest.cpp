// The immediate-mode GUI: groups place and clip their controls, a press gives a text field the
// focus with its text selected, and typed characters, Backspace and Return edit it.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/core/InputQueue.h"
#include "platform/render/display/Screen.h"
#include "platform/ui/immediate/ImmediateGui.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

struct Drawer : IGuiDrawer {
    std::function<void()> pass;
    void OnGui() override { pass(); }
};

class ImmediateGuiTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(540, 960);  // half the GUI's units
        drawer.pass = [this] {
            ImmediateGui& gui = *ImmediateGui::Current();
            gui.BeginGroup({100, 100, 300, 200}, "Box", ImmediateGui::Skin().window);
            a = gui.TextField({10, 40, 100, 50}, a, ImmediateGui::Skin().textField);
            aChanged = gui.TextChanged();
            b = gui.TextField({150, 40, 100, 50}, b, ImmediateGui::Skin().textField);
            gui.TextField({250, 150, 100, 100}, "clipped", ImmediateGui::Skin().textField);
            gui.EndGroup();
        };
        ImmediateGui::Current()->AddDrawer(&drawer);
    }
    void TearDown() override {
        ImmediateGui::Current()->RemoveDrawer(&drawer);
        EngineFixture::TearDown();
    }
    /// A press and release at a point in GUI units.
    void Press(float x, float y) {
        auto& input = engine->GetSystem<InputQueue>();
        input.Push(PointerEvent{PointerEvent::Kind::Down, 0, x / 2, 960 - y / 2});
        Step();
        input.Push(PointerEvent{PointerEvent::Kind::Up, 0, x / 2, 960 - y / 2});
        Step();
    }
    void Type(const std::string& text) {
        engine->GetSystem<InputQueue>().Push(TextEvent{text});
        Step();
    }
    void Key(const char* key) {
        auto& input = engine->GetSystem<InputQueue>();
        input.Push(KeyEvent{key, true});
        Step();
        input.Push(KeyEvent{key, false});
        Step();
    }
    const GuiCommand& Drawn(size_t i) const { return ImmediateGui::Current()->Commands().at(i); }

    Drawer drawer;
    std::string a = "12", b = "x";
    bool aChanged = false;
};

TEST_F(ImmediateGuiTest, GroupsPlaceAndClipTheirControls) {
    Step();
    ASSERT_EQ(ImmediateGui::Current()->Commands().size(), 4u);
    EXPECT_EQ(Drawn(0).text, "Box");
    EXPECT_FLOAT_EQ(Drawn(1).rect.x, 110);
    EXPECT_FLOAT_EQ(Drawn(1).rect.y, 140);
    EXPECT_FLOAT_EQ(Drawn(1).clip.x, 100);
    EXPECT_FLOAT_EQ(Drawn(1).clip.height, 200);
    EXPECT_FLOAT_EQ(Drawn(0).clip.width, ImmediateGui::kReferenceWidth) << "the group itself lies on the screen";
    // A press on the part of a field outside its group misses it.
    Press(380, 320);
    EXPECT_FALSE(ImmediateGui::Current()->HasFocus());
}

TEST_F(ImmediateGuiTest, AFocusedFieldEditsItsOwnCopyUntilReturn) {
    Type("9");
    EXPECT_EQ(a, "12") << "no field has the focus";
    Press(160, 160);
    EXPECT_TRUE(Drawn(1).focused);
    EXPECT_TRUE(Drawn(1).selected);
    Type("3");
    EXPECT_EQ(a, "3") << "typing replaces the selection";
    EXPECT_TRUE(aChanged);
    Step();
    EXPECT_FALSE(aChanged) << "only the frame of the edit";
    Type("4é");
    EXPECT_EQ(a, "34é");
    Key("backspace");
    EXPECT_EQ(a, "34") << "a whole character goes";
    a = "from the caller";
    Step();
    EXPECT_EQ(a, "34") << "the focused field keeps its own text";
    Key("return");
    EXPECT_FALSE(ImmediateGui::Current()->HasFocus());
    a = "from the caller";
    Step();
    EXPECT_EQ(Drawn(1).text, "from the caller");

    // Backspace on a fresh selection clears it; a press beside the fields ends the editing.
    Press(160, 160);
    Key("backspace");
    EXPECT_EQ(a, "");
    Press(300, 160);
    EXPECT_TRUE(Drawn(2).focused);
    Press(20, 20);
    EXPECT_FALSE(ImmediateGui::Current()->HasFocus());
    Type("z");
    EXPECT_EQ(b, "x");
}

}  // namespace

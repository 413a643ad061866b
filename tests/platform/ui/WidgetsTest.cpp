/*
 * Checks toggles, sliders, labels and images on an overlay canvas. Changes are made by calls, by
 * Press or ScriptClick, or by pointer events sent straight to the event system. Listeners write
 * what they hear into lists, so the tests see the order of reports and that a repeated value
 * causes none. Values out of range are clamped, and names that cannot be resolved are logged.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/Log.h"
#include "platform/render/display/Screen.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/controls/ToggleGroup.h"
#include "support/EngineFixture.h"
#include "UiTestUtil.h"

namespace {

using namespace eng;
using ui_test::MakeOverlay;
using ui_test::MakeRect;
using ui_test::Rect;

class WidgetsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(540, 960);
        canvas = MakeOverlay();
    }
    void TearDown() override {
        Screen::Reset();
        EngineFixture::TearDown();
    }
    // The toggle is put into the off state before the listener is added, so the log starts empty.
    // The listener keeps both pointers: the log and the name must live as long as the toggle can
    // change.
    Toggle* MakeToggle(const char* name, std::vector<std::string>* log) {
        SceneObject* object = MakeRect(name, canvas->GetTransform(), {0, 0}, {50, 50});
        object->AddComponent<Image>();
        auto* t = object->AddComponent<Toggle>();
        t->SetIsOnWithoutNotify(false);
        t->onValueChanged.Add([log, name](bool on) { log->push_back(std::string(name) + (on ? "+" : "-")); });
        return t;
    }
    SceneObject* canvas = nullptr;
};

TEST_F(WidgetsTest, TogglesFlipAndAGroupKeepsOneOn) {
    std::vector<std::string> log;
    Toggle* a = MakeToggle("A", &log);
    Toggle* b = MakeToggle("B", &log);
    EXPECT_TRUE(a->ScriptClick());
    EXPECT_TRUE(a->IsOn());
    a->Press();
    EXPECT_FALSE(a->IsOn());
    EXPECT_EQ(log, (std::vector<std::string>{"A+", "A-"}));

    log.clear();
    auto* group = canvas->AddComponent<ToggleGroup>();
    a->SetGroup(group);
    b->SetGroup(group);
    // B's press switches A off before B reports on, so "A-" comes ahead of "B+".
    a->SetIsOn(true);
    b->Press();
    EXPECT_EQ(log, (std::vector<std::string>{"A+", "A-", "B+"}));
    b->Press();
    EXPECT_TRUE(b->IsOn()) << "the group does not allow switching its last toggle off";
    // Refused for the same reason as the press: the group must keep one toggle on until switching
    // off is allowed.
    EXPECT_FALSE(group->SetAllTogglesOff());
    group->SetAllowSwitchOff(true);
    b->Press();
    EXPECT_FALSE(group->AnyTogglesOn());

    b->SetInteractable(false);
    // A toggle that is not interactable refuses the click with false and keeps its state.
    EXPECT_FALSE(b->ScriptClick());
    EXPECT_FALSE(b->IsOn());
}

TEST_F(WidgetsTest, SliderClampsRoundsAndFollowsThePointer) {
    SceneObject* object = MakeRect("Slider", canvas->GetTransform(), {0, 0}, {200, 20});  // x from 170 to 370
    object->AddComponent<Image>();
    auto* s = object->AddComponent<Slider>();
    RectTransform* fill = Rect(MakeRect("Fill", object->GetTransform(), {0, 0}, {0, 0}));
    s->SetFillRect(fill);
    std::vector<float> values;
    s->onValueChanged.Add([&](float v) { values.push_back(v); });
    // The value lies below the new minimum and is pulled up to 10, which counts as a change and is
    // the first report in the list.
    s->SetMinValue(10);
    s->SetMaxValue(20);
    EXPECT_FLOAT_EQ(s->Value(), 10) << "raised into the range";
    s->SetValue(25);
    EXPECT_FLOAT_EQ(s->Value(), 20);
    // Clamped to 20 again, so nothing changes and nothing is reported.
    s->SetValue(25);
    s->SetWholeNumbers(true);
    // Rounded to 12, which is (12 - 10) / (20 - 10) = 0.2 of the range. The fill shows it by
    // moving its right anchor.
    s->SetValue(12.4f);
    EXPECT_FLOAT_EQ(s->Value(), 12);
    EXPECT_FLOAT_EQ(s->NormalizedValue(), 0.2f);
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.2f);
    EXPECT_EQ(values, (std::vector<float>{10, 20, 12}));

    // Rounding has to be off, or the halves expected below could not occur.
    s->SetWholeNumbers(false);
    auto& es = EventSystem::Current();
    // Pressing is enough to set the value: (220 - 170) / 200 = 0.25 of the way, so 10 + 2.5.
    es.HandlePointer({PointerEvent::Kind::Down, 0, 220, 480});
    EXPECT_NEAR(s->Value(), 12.5f, 1e-4f);
    es.HandlePointer({PointerEvent::Kind::Move, 0, 400, 480});
    EXPECT_FLOAT_EQ(s->Value(), 20) << "dragged past the end";
    // Ends this drag, so the next press starts afresh in the new direction.
    es.HandlePointer({PointerEvent::Kind::Up, 0, 400, 480});
    s->SetDirection(Slider::Direction::RightToLeft);
    es.HandlePointer({PointerEvent::Kind::Down, 0, 220, 480});
    // Counted from the right the same point is 0.75 of the way, so 17.5. The fill now grows from
    // the right edge, and its left anchor sits at 0.25.
    EXPECT_NEAR(s->Value(), 17.5f, 1e-4f);
    EXPECT_FLOAT_EQ(fill->AnchorMin().x, 0.25f);
}

TEST_F(WidgetsTest, RichTextIsStrippedForThePlainText) {
    struct Row {
        const char* text;
        const char* plain;
    };
    // Known tags vanish in upper or lower case, and a line break tag becomes a newline. An unknown
    // tag, a lone "<" and a tag that is never closed stay as text. A sprite tag leaves nothing
    // behind, but the space after it remains.
    const Row rows[] = {
        {"<b>Bold</b> and <i>it</i>", "Bold and it"},
        {"<color=#FF0000>red</color> <size=40>big</size>", "red big"},
        {"line<br>next", "line\nnext"},
        {"2 < 3 and <unknown> stays", "2 < 3 and <unknown> stays"},
        {"<COLOR=red>upper</COLOR>", "upper"},
        {"open <b", "open <b"},
        {"<sprite name=coin> 100", " 100"},
    };
    Label* label = MakeRect("Label", canvas->GetTransform(), {0, 0}, {100, 30})->AddComponent<Label>();
    for (const auto& r : rows) {
        label->SetText(r.text);
        EXPECT_EQ(label->PlainText(), r.plain) << r.text;
    }
    // With rich text off, the tags are ordinary characters.
    label->SetRichText(false);
    label->SetText("<b>x</b>");
    EXPECT_EQ(label->PlainText(), "<b>x</b>");
}

TEST_F(WidgetsTest, ImageSpriteByNameFillAndNativeSize) {
    Sprite::Register("Tests/UiCoin", "Coin", {64, 32});
    Image* image = MakeRect("Image", canvas->GetTransform(), {0, 0}, {10, 10})->AddComponent<Image>();
    image->SetSprite("Tests/UiCoin");
    ASSERT_TRUE(image->GetSprite());
    EXPECT_EQ(image->SpriteName(), "Tests/UiCoin");
    // The rect grows from 10 x 10 to the sprite's registered size.
    image->SetNativeSize();
    EXPECT_EQ(image->GetRectTransform()->GetRect().Size(), Vector2(64, 32));
    // The fill amount is held between 0 and 1.
    image->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1);
    image->SetFillAmount(-1);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0);
    // A name that cannot be found clears the sprite and logs a warning, but the name is kept and
    // can still be read back. Setting null clears the name as well.
    image->SetSprite("Tests/UiMissing");
    EXPECT_FALSE(image->GetSprite());
    EXPECT_EQ(image->SpriteName(), "Tests/UiMissing");
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Tests/UiMissing"));
    image->SetSprite(nullptr);
    EXPECT_EQ(image->SpriteName(), "");
}

}  // namespace

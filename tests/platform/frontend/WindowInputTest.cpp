// Synthetic mouse events through the window mapping press a button.
#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/InputQueue.h"
#include "platform/frontend/WindowInput.h"
#include "platform/render/display/Screen.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

// Motion and button data are different members of the SDL event union, so the position has to go
// into the one that matches the type. Any type other than motion becomes a left-button event.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

TEST(WindowInputTest, ALandscapeWindowGetsThePortraitPicture) {
    struct Case {
        int ww, wh, gw, gh;
    };
    // Windows no wider than they are tall keep their size, the square one included. Wider ones
    // keep their height and get 9/16 of it as width, rounded: 540 gives 303.75, so 304, and 1080
    // gives 607.5, so 608. The 2 x 1 window still gets a width of 1.
    for (const Case& c : {Case{540, 960, 540, 960}, Case{800, 960, 800, 960}, Case{540, 540, 540, 540},
                          Case{960, 540, 304, 540}, Case{1920, 1080, 608, 1080}, Case{2, 1, 1, 1}}) {
        int gw = 0, gh = 0;
        WindowInput::GameSize(c.ww, c.wh, gw, gh);
        EXPECT_EQ(gw, c.gw) << c.ww << "x" << c.wh;
        EXPECT_EQ(gh, c.gh) << c.ww << "x" << c.wh;
    }
}

TEST(WindowInputTest, LetterboxKeepsTheAspect) {
    // The width would allow a scale of 2 but the height only 1, so the smaller one wins. The 540
    // spare columns are split into 270 on each side.
    WindowViewport v = WindowInput::Fit(1080, 960, 540, 960);
    EXPECT_EQ(v.w, 540);
    EXPECT_EQ(v.h, 960);
    EXPECT_EQ(v.x, 270);
    EXPECT_EQ(v.y, 0);
}

TEST(WindowInputTest, MapsWindowPixelsToGamePixelsAndOnlyDragsWhilePressed) {
    WindowViewport v = WindowInput::Fit(1080, 1920, 540, 960);  // doubled window
    bool down = false;
    // No button is held yet, so this motion gives no event.
    EXPECT_FALSE(WindowInput::Translate(Mouse(SDL_MOUSEMOTION, 10, 10), v, down));
    // Window y grows downwards and game y upwards, so the bottom edge 1920 becomes 0. Window x 200
    // is halved to 100.
    auto press = WindowInput::Translate(Mouse(SDL_MOUSEBUTTONDOWN, 200, 1920), v, down);
    ASSERT_TRUE(press);
    auto& p = std::get<PointerEvent>(*press);
    EXPECT_EQ(p.kind, PointerEvent::Kind::Down);
    EXPECT_FLOAT_EQ(p.x, 100);
    EXPECT_FLOAT_EQ(p.y, 0);
    // The caller owns the pressed flag and Translate updates it, so the same variable must be
    // passed for every event of a window. The motion refused above is accepted now.
    EXPECT_TRUE(down);
    EXPECT_TRUE(WindowInput::Translate(Mouse(SDL_MOUSEMOTION, 10, 10), v, down));
    // Built as a left-button release and then changed, to show that the other button is not
    // mapped.
    SDL_Event right = Mouse(SDL_MOUSEBUTTONUP, 0, 0);
    right.button.button = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(WindowInput::Translate(right, v, down));
    SDL_Event esc{};
    esc.type = SDL_KEYDOWN;
    esc.key.keysym.sym = SDLK_ESCAPE;
    auto key = WindowInput::Translate(esc, v, down);
    ASSERT_TRUE(key);
    EXPECT_EQ(std::get<KeyEvent>(*key).key, "escape");
}

TEST(WindowInputTest, TypedTextAndTheEditingKeysAreTextEntry) {
    WindowViewport v = WindowInput::Fit(540, 960, 540, 960);
    bool down = false;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL keeps the typed text in a fixed array inside the event; snprintf stays within it and
    // ends it with a zero.
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "7.5");
    auto typed = WindowInput::Translate(text, v, down);
    ASSERT_TRUE(typed);
    EXPECT_EQ(std::get<TextEvent>(*typed).text, "7.5");
    struct Case {
        SDL_Keycode sym;
        Uint32 type;
        bool repeat;
        const char* key;  // null: not mapped
        bool down;
    };
    // A held backspace keeps sending key events, but a repeated escape is dropped. The keypad's
    // enter shares the name "return", and a plain letter gives no key event.
    const Case cases[] = {
        {SDLK_BACKSPACE, SDL_KEYDOWN, false, "backspace", true},
        {SDLK_BACKSPACE, SDL_KEYDOWN, true, "backspace", true},
        {SDLK_BACKSPACE, SDL_KEYUP, false, "backspace", false},
        {SDLK_RETURN, SDL_KEYDOWN, false, "return", true},
        {SDLK_KP_ENTER, SDL_KEYUP, false, "return", false},
        {SDLK_ESCAPE, SDL_KEYDOWN, true, nullptr, true},
        {SDLK_a, SDL_KEYDOWN, false, nullptr, true},
    };
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = c.type;
        e.key.keysym.sym = c.sym;
        e.key.repeat = c.repeat ? 1 : 0;
        auto mapped = WindowInput::Translate(e, v, down);
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        if (!c.key) {
            EXPECT_FALSE(mapped);
            continue;
        }
        ASSERT_TRUE(mapped);
        EXPECT_EQ(std::get<KeyEvent>(*mapped).key, c.key);
        EXPECT_EQ(std::get<KeyEvent>(*mapped).down, c.down);
    }
}

class WindowClickTest : public testing_support::EngineFixture {};

TEST_F(WindowClickTest, SyntheticMouseClickPressesTheButtonUnderIt) {
    // The screen, the window and the game size are all 540 x 960, so the mapping only flips y.
    Screen::SetSize(540, 960);
    auto* canvasGo = CreateUIObject("Canvas");
    canvasGo->AddComponent<Canvas>();
    auto* rt = CreateUIObject("Play", canvasGo->GetTransform())->GetComponent<RectTransform>();
    // With anchors and pivot at the bottom left corner, the button covers x 100 to 300 and y 100
    // to 200 in game pixels.
    rt->SetAnchors(Vector2(0, 0), Vector2(0, 0));
    rt->SetPivot(Vector2(0, 0));
    rt->SetAnchoredPosition(Vector2(100, 100));
    rt->SetSizeDelta(Vector2(200, 100));
    rt->Owner()->AddComponent<Image>();
    auto* button = rt->Owner()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Step();

    WindowViewport v = WindowInput::Fit(540, 960, 540, 960);
    bool down = false;
    auto& input = engine->GetSystem<InputQueue>();
    // Window y 960 - 150 = 810 is game y 150, inside the button.
    for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
        auto e = WindowInput::Translate(Mouse(type, 200, 810), v, down);
        ASSERT_TRUE(e);
        input.Push(std::get<PointerEvent>(*e));
        Step();
    }
    EXPECT_EQ(clicks, 1);
}

}  // namespace

/*
 * Checks screen, camera, texture, device and key helpers against fixed inputs with worked results.
 * The tests first set shared state, such as the screen size and DPI, the main camera tag or the
 * installed device, then call the helpers and compare what comes back. Warnings and errors are
 * read from the captured log, which is cleared between rows where messages matter. Textures are
 * edited and read pixel by pixel, while the rendering calls report that they are unsupported. The
 * two key converter tests use no engine fixture.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/display/Screen.h"
#include "support/fakes/FakeDevice.h"
#include "platform/services/registry/Services.h"
#include "platform/ui/events/PointerHandlers.h"
#include "platform/ui/canvas/RectTransform.h"
#include "sdk/foundation/components/Exceptions.h"
#include "sdk/foundation/utilities/app/GameUtilsDevice.h"
#include "sdk/foundation/utilities/app/GameUtilsEditorKeys.h"
#include "sdk/foundation/utilities/scene/GameUtilsRendering.h"
#include "sdk/foundation/utilities/scene/GameUtilsScreen.h"
#include "sdk/foundation/components/KeyConverter.h"
#include "sdk/foundation/components/ScreenUtils.h"
#include "support/EngineFixture.h"

using eng::SceneObject;
using eng::Vector2;
using eng::Vector3;
using Quorvin::SDK::Utilities::Key;
using Quorvin::SDK::Utilities::KeyCode;
using Quorvin::SDK::Utilities::KeyConverter;
using Quorvin::SDK::Utilities::ScreenUtils;
using Quorvin::SDK::Utilities::Texture2D;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

class ScreenMeasuresTest : public testing_support::EngineFixture {
protected:
    // The main camera is recognised by the tag on its object, not by its name, so a camera made
    // with main = false is there for the helpers to ignore unless it is passed explicitly.
    eng::Camera* MakeCamera(const char* name, bool main, bool orthographic) {
        SceneObject* object = SceneObject::Create(name);
        if (main) object->SetTag(eng::Camera::kMainCameraTag);
        auto* cam = object->AddComponent<eng::Camera>();
        cam->SetOrthographic(orthographic);
        return cam;
    }
};

TEST_F(ScreenMeasuresTest, AspectTabletAndDpi) {
    struct Row {
        int width, height;
        float dpi;
        float aspect;
        bool tablet;
        float screenDpi;
        bool warns;
    };
    // The tablet test is strict: 1536 / 2048 = 0.75 passes, 66 / 100 = 0.66 does not. A DPI below
    // 25 counts as invalid and is replaced by width / 2.65 * 1.15, capped at 460. For width 1080
    // that gives about 468.7, hence 460; for 540 it gives about 234.3. The rows with 24.9 and 25
    // pin the limit, and 1000 shows that a valid DPI is not capped.
    const Row rows[] = {
        {1080, 1920, 420, 0.5625f, false, 420, false},
        {1536, 2048, 264, 0.75f, true, 264, false},
        {66, 100, 320, 0.66f, false, 320, false},   // exactly 0.66 is not a tablet
        {1080, 1920, 0, 0.5625f, false, 460, true},  // min(1080 / 2.65 * 1.15, 460)
        {540, 960, 24.9f, 0.5625f, false, 540 / 2.65f * 1.15f, true},
        {540, 960, 1000, 0.5625f, false, 1000, false},
        {540, 960, 25, 0.5625f, false, 25, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height) + " @" + std::to_string(row.dpi));
        eng::Screen::SetSize(row.width, row.height);
        eng::Screen::SetDpi(row.dpi);
        eng::Log::ClearCapture();
        EXPECT_FLOAT_EQ(GameUtils::GetDeviceAspectRatio(), row.aspect);
        EXPECT_FLOAT_EQ(ScreenUtils::GetAspectRatio(), row.aspect);
        EXPECT_EQ(GameUtils::IsDeviceTabletAspectRatio(), row.tablet);
        EXPECT_EQ(ScreenUtils::IsDeviceTabletAspectRatio(), row.tablet);
        EXPECT_FLOAT_EQ(GameUtils::ScreenDPI(), row.screenDpi);
        EXPECT_EQ(eng::Log::Contains(eng::LogLevel::Warning, "Invalid screen DPI"), row.warns);
        EXPECT_FLOAT_EQ(ScreenUtils::GetScreenDPI(), row.screenDpi);
        EXPECT_EQ(ScreenUtils::GetScreenSize(), Vector2(static_cast<float>(row.width), static_cast<float>(row.height)));
        EXPECT_EQ(GameUtils::ScreenWidth(), row.width);
        EXPECT_EQ(ScreenUtils::ScreenHeight(), row.height);
    }
    eng::Screen::SetSize(1080, 1920);
    eng::Screen::SetDpi(0);
    eng::Log::ClearCapture();
    GameUtils::ScreenDPI();
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, "Invalid screen DPI 0, returning 460 instead"));
    // With an invalid DPI the conversion does not use the 460 fallback: two inches become 20
    // points, ten per inch. With 300 DPI they become 2 * 300 = 600.
    EXPECT_FLOAT_EQ(GameUtils::InchesToScreenPoints(2), 20);
    eng::Screen::SetDpi(300);
    EXPECT_FLOAT_EQ(GameUtils::InchesToScreenPoints(2), 600);
}

TEST_F(ScreenMeasuresTest, ScreenRatioPrefersTheMainCamera) {
    eng::Screen::SetSize(1000, 2000);
    EXPECT_FLOAT_EQ(GameUtils::ScreenRatio(), 0.5f);
    eng::Camera* other = MakeCamera("Other", false, true);
    other->SetRect(eng::Rect(0, 0, 1, 0.5f));
    EXPECT_FLOAT_EQ(GameUtils::ScreenRatio(), 0.5f);  // not the main camera
    // The tagged camera's own pixel rectangle replaces the screen: 2000 * 0.25 = 500 pixels high,
    // so 1000 / 500 = 2, against 1000 / 2000 = 0.5 before.
    eng::Camera* main = MakeCamera("Main", true, true);
    main->SetRect(eng::Rect(0, 0, 1, 0.25f));  // 1000 x 500 pixels
    EXPECT_FLOAT_EQ(GameUtils::ScreenRatio(), 2.0f);
}

TEST_F(ScreenMeasuresTest, ScreenDeltaToWorldNeedsAnOrthographicCamera) {
    EXPECT_EQ(GameUtils::ScreenDeltaToWorld(Vector2(10, 10)), Vector3(0, 0, 0));  // no camera at all
    eng::Screen::SetSize(500, 1000);
    eng::Camera* main = MakeCamera("Main", true, true);
    // One pixel is 10 / 1000 = 0.01 world units, so (100, -50) becomes (1, -0.5). The same scale
    // applies to both axes.
    main->SetOrthographicSize(5);  // 10 world units over 1000 pixels
    const Vector3 moved = GameUtils::ScreenDeltaToWorld(Vector2(100, -50));
    EXPECT_NEAR(moved.x, 1.0f, 1e-4f);
    EXPECT_NEAR(moved.y, -0.5f, 1e-4f);
    EXPECT_EQ(moved.z, 0);
    eng::Camera* persp = MakeCamera("Persp", false, false);
    try {
        GameUtils::ScreenDeltaToWorld(Vector2(1, 1), persp);
        ADD_FAILURE() << "expected an error";
    } catch (const Quorvin::SDK::Exception& e) {
        EXPECT_STREQ(e.what(), "Non orthographic camera not supported: Persp");
    }
}

TEST_F(ScreenMeasuresTest, WorldPointsInScreenAndRectAnchors) {
    // Without a main camera this helper throws, whereas ScreenDeltaToWorld returns a zero vector
    // in the same situation.
    EXPECT_THROW(GameUtils::IsWorldVectorInScreen(Vector3(0, 0, 1)), Quorvin::SDK::NullReferenceException);
    eng::Camera* main = MakeCamera("Main", true, true);  // at the origin looking along +z
    EXPECT_TRUE(GameUtils::IsWorldVectorInScreen(Vector3(0, 0, 5)));
    EXPECT_FALSE(GameUtils::IsWorldVectorInScreen(Vector3(0, 6, 5)));
    EXPECT_TRUE(GameUtils::IsWorldVectorInScreen(Vector3(0, 0, -5)));  // depth is not tested
    EXPECT_FALSE(GameUtils::IsWorldVectorOverGUI(Vector3(0, 0, 5)));  // no UI event system

    main->SetRect(eng::Rect(0.5f, 0, 0.5f, 1));  // right half of the screen
    SceneObject* ui = eng::CreateUIObject("Marker");
    auto* rect = static_cast<eng::RectTransform*>(ui->GetTransform());
    GameUtils::PositionRectTransform(rect, Vector3(0, 0, 5), main);  // the camera's centre
    // Viewport point (0.5, 0.5) of a rect centred at (0.75, 0.5): (0.5 * (0.5 - 0.75) + 0.75, 0.5).
    EXPECT_NEAR(rect->AnchorMin().x, 0.625f, 1e-5f);
    EXPECT_NEAR(rect->AnchorMin().y, 0.5f, 1e-5f);
    EXPECT_EQ(rect->AnchorMin(), rect->AnchorMax());
}

// Appends one word per pointer callback to a single list, so both the number of events and their
// order across the three handler interfaces can be compared.
struct Recorder : eng::GameBehaviour, eng::IPointerEnterHandler, eng::IPointerDownHandler, eng::IPointerUpHandler {
    std::vector<std::string> events;
    void OnPointerEnter(eng::PointerEventData&) override { events.push_back("enter"); }
    void OnPointerDown(eng::PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(eng::PointerEventData&) override { events.push_back("up"); }
};

TEST_F(ScreenMeasuresTest, PointerTriggersSendTheirEventsInOrder) {
    auto* recorder = eng::CreateUIObject("Target")->AddComponent<Recorder>();
    GameUtils::TriggerPointerEnterDownUpEvents(recorder->Owner());
    GameUtils::TriggerPointerDownEvent(recorder->Owner());
    GameUtils::TriggerPointerUpEvent(recorder->Owner());
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"enter", "down", "up", "down", "up"}));
}

class ImageTest : public testing_support::EngineFixture {};

TEST_F(ImageTest, CullingMaskOfLayerNames) {
    // An unknown layer name is not skipped but sets bit 31, so a misspelled name yields a non-zero
    // mask. Default is layer 0 and UI layer 5, giving 1 + 32 = 33; an empty list gives 0.
    EXPECT_EQ(GameUtils::GetCullingMask({"NoSuchLayer"}), static_cast<int>(1u << 31));
    EXPECT_EQ(GameUtils::GetCullingMask({"Default", "UI"}), (1 << 0) | (1 << 5));
    EXPECT_EQ(GameUtils::GetCullingMask({}), 0);
}

TEST_F(ImageTest, RenderingReportsUnsupportedAndChecksSizes) {
    SceneObject* object = SceneObject::Create("Main");
    object->SetTag(eng::Camera::kMainCameraTag);
    auto* cam = object->AddComponent<eng::Camera>();
    cam->SetCullingMask(7);
    Quorvin::SDK::Utilities::RenderTexture target{64, 64, 24};
    auto rt = GameUtils::RenderToRT(cam, &target, std::vector<std::string>{"UI"});
    EXPECT_FALSE(rt.supported);
    EXPECT_FALSE(rt);
    EXPECT_FALSE(rt.error.empty());
    EXPECT_EQ(cam->CullingMask(), 7);  // left as it was

    auto wrong = std::make_shared<Texture2D>(32, 16);
    try {
        // The size check comes before the unsupported result: a 32 x 16 texture against a
        // requested 32 x 32 throws, while a matching request returns a result with supported =
        // false.
        GameUtils::RenderToTexture(cam, 32, 32, std::nullopt, wrong);
        ADD_FAILURE() << "expected an error";
    } catch (const Quorvin::SDK::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "resTx dimensions differ from specified width / height");
    }
    EXPECT_FALSE(GameUtils::RenderToTexture(cam, 32, 16, std::nullopt, wrong).supported);
    EXPECT_FALSE(GameUtils::CaptureFrame().supported);
    EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Warning, "not supported"));
}

TEST_F(ImageTest, PixelAreasCopiesAndResizes) {
    Texture2D image(8, 8);
    const eng::Color red(1, 0, 0, 1);
    GameUtils::SetPixelArea(image, 3.9f, 4.2f, red, 0);  // truncated: (3, 4) only
    int count = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) count += image.GetPixel(x, y) == red;
    EXPECT_EQ(count, 1);
    EXPECT_EQ(image.GetPixel(3, 4), red);
    EXPECT_EQ(image.uploadCount(), 1);

    Texture2D block(8, 8);
    // A radius of 1 around (0, 5) spans x from -1 to 1 and y from 4 to 6. The column at x = -1 is
    // dropped, which leaves 2 * 3 = 6 pixels with (1, 6) as a corner.
    GameUtils::SetPixelArea(block, Vector2(0, 5), red, 1);  // 3 x 3, clipped at the left edge
    count = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) count += block.GetPixel(x, y) == red;
    EXPECT_EQ(count, 6);
    EXPECT_EQ(block.GetPixel(1, 6), red);

    image.SetName("Icon");
    auto copy = GameUtils::TextureToReadable(image);
    EXPECT_EQ(copy->name(), "Icon");
    EXPECT_EQ(copy->GetPixel(3, 4), red);

    // Doubling the size turns source pixel (3, 4) into x 6 to 7 and y 8 to 9. Point filtering
    // keeps the edge hard, so (5, 8), taken from source x = 2, is not red. The filter mode is read
    // from the source image, not from the result.
    auto big = GameUtils::ResizeTexture(image, 16, 16);
    EXPECT_EQ(image.filterMode(), Quorvin::SDK::Utilities::FilterMode::Point);
    EXPECT_EQ(big->width(), 16);
    for (int y = 8; y <= 9; ++y)
        for (int x = 6; x <= 7; ++x) EXPECT_EQ(big->GetPixel(x, y), red) << x << "," << y;
    EXPECT_NE(big->GetPixel(5, 8), red);
}

TEST_F(ImageTest, TextureFromSpriteCopiesTheRectangleOrFallsBackToTheImage) {
    auto atlas = std::make_shared<Texture2D>(8, 4);
    atlas->SetName("Atlas");
    const eng::Color blue(0, 0, 1, 1);
    atlas->SetPixel(5, 2, blue);
    using GameUtils::ImageSprite;

    EXPECT_EQ(GameUtils::textureFromSprite(ImageSprite{atlas, eng::Rect(0, 0, 8, 4)}), atlas) << "the whole width";
    EXPECT_EQ(GameUtils::textureFromSprite(ImageSprite{atlas, eng::Rect(0, 1, 8, 2)}), atlas)
        << "as wide as its image: the image itself";

    // A narrower rectangle is copied to a new texture with its own origin: local (1, 1) is atlas
    // (4 + 1, 1 + 1) = (5, 2). The name carries over.
    auto cut = GameUtils::textureFromSprite(ImageSprite{atlas, eng::Rect(4, 1, 3, 2)});
    ASSERT_NE(cut, atlas);
    EXPECT_EQ(cut->width(), 3);
    EXPECT_EQ(cut->height(), 2);
    EXPECT_EQ(cut->GetPixel(1, 1), blue) << "(5, 2) of the atlas";
    EXPECT_EQ(cut->name(), "Atlas");
    EXPECT_FALSE(eng::Log::Contains(eng::LogLevel::Error, "TextureFromSprite"));

    // Three ways to be invalid: 6 + 4 = 10 runs past the width of 8, 3 + 2 = 5 runs past the
    // height of 4, and the last has width 0. The fallback is the atlas pointer itself plus an
    // error in the log.
    for (const eng::Rect& bad : {eng::Rect(6, 0, 4, 2), eng::Rect(0, 3, 2, 2), eng::Rect(1, 1, 0, 2)}) {
        SCOPED_TRACE(::testing::Message() << bad.x << "," << bad.y << " " << bad.width << "x" << bad.height);
        eng::Log::ClearCapture();
        EXPECT_EQ(GameUtils::textureFromSprite(ImageSprite{atlas, bad}), atlas);
        EXPECT_TRUE(eng::Log::Contains(eng::LogLevel::Error, "TextureFromSprite error: "));
    }
}

class DeviceTest : public testing_support::EngineFixture {};

TEST_F(DeviceTest, LowMemoryBelowFourAndAHalfGiB) {
    auto device = std::make_unique<eng::FakeDevice>();
    // InstallDevice takes over the unique_ptr, so the raw pointer is saved before the move to let
    // the test change the memory size later.
    eng::FakeDevice* fake = device.get();
    eng::Services::InstallDevice(std::move(device));
    // 4.5 GiB is 4.5 * 2^30 = 4831838208 bytes. The comparison is strict, so exactly that many
    // bytes is not low and one byte fewer is. These sizes exceed 32 bits, hence the LL suffix.
    const std::pair<int64_t, bool> rows[] = {
        {4LL << 30, true}, {6LL << 30, false}, {4831838208LL, false}, {4831838207LL, true},
    };
    for (const auto& [bytes, low] : rows) {
        fake->SetTotalMemoryBytes(bytes);
        EXPECT_EQ(GameUtils::IsLowMemoryDevice(), low) << bytes;
    }
    EXPECT_FALSE(GameUtils::IsIOS());
    EXPECT_FALSE(GameUtils::IsAmazonAppstore());
}

TEST_F(DeviceTest, EditorKeysAreFalseOnADeviceExceptTheSkipButton) {
    EXPECT_FALSE(GameUtils::isEditorKey(KeyCode::R));
    EXPECT_FALSE(GameUtils::isEditorKeyDown(KeyCode::R));
    EXPECT_FALSE(GameUtils::isEditorLeftShift());
    EXPECT_FALSE(GameUtils::isEditorLeftShiftDown());
    bool held = true;
    // The callback holds the variable by reference, so setting held to false changes the next
    // answer with no new registration. It stands in for left Shift, both held and just pressed,
    // and leaves left Control unaffected.
    GameUtils::SetSkipPressedSource([&] { return held; });
    EXPECT_TRUE(GameUtils::isEditorLeftShift());
    EXPECT_TRUE(GameUtils::isEditorLeftShiftDown());
    EXPECT_FALSE(GameUtils::isEditorLeftControl());
    held = false;
    EXPECT_FALSE(GameUtils::isEditorLeftShift());
}

TEST(KeyConverterTest, CodesToKeys) {
    struct Row {
        KeyCode code;
        Key expected;
    };
    // Real keys serve as the three fallbacks so they can be told apart from None. Plus, Less and
    // Caret still give None, so they are mapped explicitly, while Exclaim and F13 have no mapping
    // and take the unknown fallback.
    const Key unknown = Key::F12, mouse = Key::F11, joystick = Key::F10;
    const Row rows[] = {
        {KeyCode::Alpha1, Key::Digit1},     {KeyCode::Keypad7, Key::Numpad7},   {KeyCode::A, Key::A},
        {KeyCode::Z, Key::Z},               {KeyCode::F12, Key::F12},           {KeyCode::Return, Key::Enter},
        {KeyCode::KeypadEnter, Key::NumpadEnter}, {KeyCode::BackQuote, Key::Backquote},
        {KeyCode::Numlock, Key::NumLock},   {KeyCode::LeftControl, Key::LeftCtrl},
        {KeyCode::AltGr, Key::RightAlt},    {KeyCode::RightAlt, Key::RightAlt},
        {KeyCode::LeftWindows, Key::LeftMeta}, {KeyCode::LeftCommand, Key::LeftMeta},
        {KeyCode::RightWindows, Key::RightMeta}, {KeyCode::Print, Key::PrintScreen},
        {KeyCode::Menu, Key::ContextMenu},
        {KeyCode::Plus, Key::None},         {KeyCode::Less, Key::None},         {KeyCode::Caret, Key::None},
        {KeyCode::None, Key::None},         {KeyCode::Exclaim, unknown},        {KeyCode::F13, unknown},
        {KeyCode::Clear, unknown},          {KeyCode::Break, unknown},          {KeyCode::Mouse0, mouse},
        {KeyCode::Mouse6, mouse},           {KeyCode::JoystickButton3, joystick},
    };
    for (const Row& row : rows)
        EXPECT_EQ(KeyConverter::KeyCodeToKey(row.code, unknown, mouse, joystick), row.expected)
            << static_cast<int>(row.code);
    EXPECT_EQ(KeyConverter::KeyCodeToKey(KeyCode::Mouse0), Key::None);  // defaults are none
}

TEST(KeyConverterTest, KeysBackToCodesInvertTheKeysProduced) {
    for (int i = 0; i <= static_cast<int>(KeyCode::JoystickButton19); ++i) {
        const auto code = static_cast<KeyCode>(i);
        const Key key = KeyConverter::KeyCodeToKey(code);
        // These two cannot make the round trip: None stands for no key, and ContextMenu has no
        // code to go back to, so KeyToKeyCode gives the caller's fallback for both.
        if (key == Key::None || key == Key::ContextMenu) continue;
        const KeyCode back = KeyConverter::KeyToKeyCode(key);
        // Many-to-one keys come back as one code of the group.
        EXPECT_EQ(KeyConverter::KeyCodeToKey(back), key) << i;
    }
    EXPECT_EQ(KeyConverter::KeyToKeyCode(Key::LeftMeta), KeyCode::LeftCommand);
    EXPECT_EQ(KeyConverter::KeyToKeyCode(Key::RightMeta), KeyCode::RightCommand);
    EXPECT_EQ(KeyConverter::KeyToKeyCode(Key::RightAlt), KeyCode::RightAlt);
    EXPECT_EQ(KeyConverter::KeyToKeyCode(Key::ContextMenu, KeyCode::Help), KeyCode::Help);
    EXPECT_EQ(KeyConverter::KeyToKeyCode(Key::None, KeyCode::Help), KeyCode::Help);
    EXPECT_EQ(KeyConverter::KeyToKeyCode(Key::Digit1), KeyCode::Alpha1);
}

}  // namespace

// Every shipped flight world, background and slingshot: what the flight code relies on, the
// errors bad world files get, and a picture of the first world from the aim position.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/FlightLayers.h"
#include "content/templates/flight/FlightWorlds.h"
#include "games/flight/boosts/Boost.h"
#include "games/flight/scene/LaunchMachineLine.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/frontend/FrameRenderer.h"
#include "platform/physics/spatial/Collider.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/physics/spatial/Physics.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/renderers/LineRenderer.h"
#include "platform/render/display/Screen.h"
#include "progress/content/MergeData.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "support/EngineFixture.h"

using eng::SceneObject;
using eng::Vector3;

namespace {

// Order matters for the numbered worlds: the first test walks this list and wants each finish
// farther away than the one before. "Test" is exempt by its name, not by its place.
const std::vector<std::string> kWorlds = {"World00", "World01", "World02", "World03", "World04", "World05", "Test"};

eng::Transform* Child(SceneObject* root, const std::string& name) {
    return Quorvin::SDK::Utilities::GameUtils::DeepChild(root->GetTransform(), name);
}

class FlightContentTest : public testing_support::EngineFixture {
protected:
    // The base fixture comes up first. Content and the flight layers follow before a test body
    // runs, because the tests load worlds by path and look layers up by name.
    void SetUp() override {
        EngineFixture::SetUp();
        content::RegisterAll();
        content::DefineFlightLayers();
    }
};

TEST_F(FlightContentTest, EveryShippedWorldHasWhatTheFlightReliesOn) {
    const int ground = eng::LayerMask::NameToLayer("Ground");
    const int obstacle = eng::LayerMask::NameToLayer("CharcterCollision");
    const int boostLayer = eng::LayerMask::NameToLayer("FlightBoost");
    // Starting from 0 means that World00 too must finish at a positive z.
    float lastFinish = 0;
    for (const std::string& name : kWorlds) {
        SCOPED_TRACE(name);
        SceneObject* world = eng::Instantiate("Worlds/" + name);
        ASSERT_NE(world, nullptr);
        eng::Transform* rampTop = Child(world, "RampTop");
        eng::Transform* fin = Child(world, "FinLine");
        // Both markers are read all through the rest of the loop, so a world without either stops
        // the test here.
        ASSERT_TRUE(rampTop && fin);
        EXPECT_GT(fin->Position().z, rampTop->Position().z);
        if (name != "Test") {
            EXPECT_GT(fin->Position().z, lastFinish) << "worlds grow longer with their index";
            lastFinish = fin->Position().z;
        }
        // Strays fail here: a collider must be on the ground or obstacle layer, or be a boost. A
        // boost needs all three signs at once, namely a trigger, the FlightBoost layer and a Boost
        // component on the same object. A solid collider on the boost layer is therefore reported
        // by name.
        for (eng::Collider* c : world->GetComponentsInChildren<eng::Collider>(true)) {
            const int layer = c->Owner()->Layer();
            const bool boost = c->IsTrigger() && layer == boostLayer && c->Owner()->GetComponent<Boost>();
            EXPECT_TRUE(layer == ground || layer == obstacle || boost) << c->Owner()->Name();
        }
        // Ground (or the course floor) under the whole path, from the pad to past the finish.
        const int mask = eng::LayerMask::GetMask("Ground", "CharcterCollision");
        // Samples the centre line every 5 units. With a finish at z 100 the probes run from -10 to
        // 120, which makes 27 of them.
        for (float z = -10; z <= fin->Position().z + 20; z += 5) {
            bool floor = false;
            // Each ray falls from y 500 to y -500. All its hits are looked at, not just the
            // nearest, since an obstacle may stand above the floor.
            for (const eng::RaycastHit& hit : eng::Physics::RaycastAll(eng::Ray(Vector3(0, 500, z), Vector3::Down()), 1000, mask)) {
                eng::Transform* parent = hit.collider->GetTransform()->Parent();
                // Ground-layer hits count as floor, and so do colliders whose direct parent is
                // named "SafeColliders". Other obstacle hits do not, so a block cannot hide a hole
                // beneath it.
                const bool course = hit.collider->Owner()->Layer() == ground ||
                                    (parent && parent->Owner()->Name() == "SafeColliders");
                // A floor may not lie above the ramp top, with 0.01 allowed for rounding. For a
                // ramp top at y 2, a hit at 2.005 counts and one at 2.5 does not.
                floor = floor || (course && hit.point.y <= rampTop->Position().y + 0.01f);
            }
            EXPECT_TRUE(floor) << "no ground at z " << z;
        }
        // The world must be gone before the next one is built, or the next round's rays would hit
        // its colliders too. The markers go with it, so neither is used after this.
        eng::DestroyNow(world);
        ASSERT_NE(eng::Instantiate("WorldBGs/" + name), nullptr);
    }
}

TEST_F(FlightContentTest, TheMergeDataNamesOnlyShippedWorldsAndSlingshots) {
    auto text = eng::Resources::Load<eng::TextAsset>("Merge/data");
    ASSERT_TRUE(text);
    const nlohmann::json data = text->Json();
    // Loading is enough to show that a world exists. Slingshots are instantiated below because
    // their band component is inspected.
    for (const auto& name : data.at("worlds")) EXPECT_NE(eng::Resources::LoadAsset("Worlds/" + name.get<std::string>()), nullptr);
    for (const auto& name : data.at("slingshots")) {
        SCOPED_TRACE(name.get<std::string>());
        SceneObject* sling = eng::Instantiate("Slingshots/" + name.get<std::string>());
        ASSERT_NE(sling, nullptr);
        auto* band = sling->GetComponent<LaunchMachineLine>();
        ASSERT_NE(band, nullptr);
        ASSERT_TRUE(band->line);
        EXPECT_GT(band->XClamp(), 0.5f);
    }
    EXPECT_NE(eng::Resources::LoadAsset("Flight/MaxSpot"), nullptr);
}

TEST_F(FlightContentTest, BadWorldFilesGetAnErrorNamingTheFileAndTheEntry) {
    const nlohmann::json good = eng::Resources::Load<eng::TextAsset>("Flight/Worlds/World01")->Json();
    // The undamaged file must pass first, so that an error found below comes from the damage and
    // not from the file itself.
    ASSERT_TRUE(content::CheckWorldFile(good, "W").empty());
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> damage;
        const char* expected;
    };
    // Each row breaks one thing in World01. The nested braces in the boost and mesh rows make a
    // list with a single object, which is why their errors point at entry [0].
    const Case cases[] = {
        {"unknown field", [](nlohmann::json& w) { w["colour"] = 1; }, "W: colour: unknown field"},
        {"no ramp", [](nlohmann::json& w) { w.erase("ramp"); }, "W: ramp: missing"},
        {"no finish", [](nlohmann::json& w) { w.erase("finish"); }, "W: finish: missing number"},
        {"finish before the ramp top", [](nlohmann::json& w) { w["finish"] = 3; }, "W: finish: \"FinLine\" must lie beyond"},
        {"floor short of the finish", [](nlohmann::json& w) { w["floor"]["end"] = 10; }, "W: floor.end:"},
        {"unknown boost", [](nlohmann::json& w) { w["boosts"] = {{{"template", "Rocket"}, {"z", 9}}}; }, "W: boosts[0]: unknown boost template"},
        {"unknown mesh", [](nlohmann::json& w) { w["decorations"] = {{{"mesh", "Torus"}}}; }, "W: decorations[0]: unknown mesh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Damage is done to a fresh copy, so the rows do not add up.
        nlohmann::json world = good;
        c.damage(world);
        const std::vector<std::string> errors = content::CheckWorldFile(world, "W");
        ASSERT_FALSE(errors.empty());
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The rest of the message may vary, and later errors are not compared.
        EXPECT_EQ(errors[0].rfind(c.expected, 0), 0u) << errors[0];
        // The builder has to refuse what the checker reports, giving null instead of a partial
        // world.
        EXPECT_EQ(content::BuildWorld(world, "W", nullptr), nullptr);
    }
}

// Whether a pixel shows a colour (up to its shading): the channels in the same proportions.
bool Shows(const SDL_Color& p, float r, float g, float b) {
    // Dividing by the brightest channel removes the shading. For the ground colour (0.52, 0.78,
    // 0.38), the pixel (66, 100, 49) gives ratios 0.66, 1 and 0.49 against 0.67, 1 and 0.49, so it
    // matches although it is about half as bright.
    const float top = std::max({p.r, p.g, p.b}) / 255.0f;
    const float want = std::max({r, g, b});
    // Near black the ratios are mostly rounding, and pure black would divide by zero. A pixel
    // whose brightest channel is 38 or less matches nothing.
    if (top < 0.15f) return false;
    auto near = [&](float have, float target) { return std::fabs(have / 255.0f / top - target / want) < 0.08f; };
    return near(p.r, r) && near(p.g, g) && near(p.b, b);
}

TEST_F(FlightContentTest, TheFirstWorldFromTheAimPositionShowsGroundRampAndBand) {
    constexpr int W = 270, H = 480;
    eng::Screen::SetSize(W, H);
    SceneObject* world = eng::Instantiate("Worlds/World00");
    eng::Instantiate("WorldBGs/World00");
    SceneObject* sling = eng::Instantiate("Slingshots/Slingshot01");
    ASSERT_TRUE(world && sling);
    sling->GetTransform()->SetPosition({0, 0, -1});
    auto* cam = SceneObject::Create("Aim")->AddComponent<eng::Camera>();
    cam->GetTransform()->SetPosition({0, 3.5f, -9});
    cam->GetTransform()->LookAt({0, 1.5f, 6});
    cam->SetFarClipPlane(3000);
    Step(2);
    // RGBA32 puts the bytes in r, g, b, a order on any machine, which the pixel loop below relies
    // on.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    eng::FrameRenderer painter(renderer, W, H);
    painter.Draw();
    // Presenting flushes drawing commands still queued, so it must come before the surface is
    // saved or read.
    SDL_RenderPresent(renderer);
    std::filesystem::create_directories(QUORVIN_BIN_DIR "/test-output");
    // Saved ahead of the colour checks, so a failing run still leaves its picture to look at.
    IMG_SavePNG(surface, QUORVIN_BIN_DIR "/test-output/flight-world00.png");
    int ground = 0, ramp = 0, band = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Rows are stepped by the pitch, in bytes, because a row may be padded beyond its 4
            // bytes per pixel.
            const Uint8* px = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
            const SDL_Color c{px[0], px[1], px[2], px[3]};
            ground += Shows(c, 0.52f, 0.78f, 0.38f);
            ramp += Shows(c, 0.92f, 0.62f, 0.26f);
            band += Shows(c, 0.85f, 0.2f, 0.2f);
        }
    // The renderer draws into the surface, so it is destroyed first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    // The limits are low on purpose for 129600 pixels: they ask that each part is visible, not how
    // much of the picture it fills.
    EXPECT_GT(ground, 200);
    EXPECT_GT(ramp, 100);
    EXPECT_GT(band, 10);
}

}  // namespace

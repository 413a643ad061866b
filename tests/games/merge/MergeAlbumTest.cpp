// The creature album in the running game: unlocked creatures and silhouettes by the player's
// level, the creature window opened and closed, the back key, culling by the viewport and the
// album's analytics.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/merge/AlbumHarness.h"
#include "games/merge/album/ObjectRotator.h"
#include "games/common/PlayGameElement.h"
#include "games/merge/album/UISeriesProgressBar.h"
#include "games/merge/album/UIShowCreature.h"
#include "platform/ui/graphics/Label.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/frontend/FrameRenderer.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/renderers/Renderer.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/controls/ScrollView.h"
#include "progress/content/GameElementInfo.h"
#include "progress/content/MergeCreatureInfo.h"
#include "progress/content/MergeData.h"
#include "shell/ui/ModalPanel.h"

namespace merge_tests {
namespace {

// Tests that start the game at a given level, open the album over the board and step frames until
// each transition ends. Most use level 12, which leaves creatures 0 to 12 unlocked and the rest as
// silhouettes.
class MergeAlbumTest : public AlbumHarness {
protected:
    /// Starts at the level and opens the album; fails the test when either step does not end.
    void OpenAt(int level) {
        // The order matters: the album is opened from a loaded board. The helper returns void
        // because the ASSERT macros need that.
        ASSERT_TRUE(StartToBoard(level)) << "the board did not load";
        ASSERT_TRUE(OpenAlbum()) << "the album did not load";
        ASSERT_TRUE(Manager()->Ready());
    }
    int Creatures() const { return static_cast<int>(MergeData::Instance()->orderedCreatures().size()); }
    /// Presses a creature's button and steps until the window's opening animation has ended.
    void OpenWindow(int level) {
        eng::Button* button = Album()->CreatureButton(level);
        ASSERT_NE(button, nullptr);
        button->Press();
        // The album stops being shown only when the opening animation ends, so this is the sign
        // that the window is fully open; 120 frames is the limit.
        ASSERT_TRUE(StepUntil([this] { return !Album()->IsShown(); }, 120)) << "the window never finished opening";
    }
};

TEST_F(MergeAlbumTest, LevelTwelveSeesModelsUpToTwelveAndSilhouettesAbove) {
    OpenAt(12);
    const int count = Creatures();
    // More than 13 creatures means that level 13 exists, so at least one silhouette is checked
    // beside the 13 unlocked models.
    ASSERT_GT(count, 13);
    ASSERT_EQ(Album()->PlacedCount(), count);
    for (int level = 0; level < count; ++level) {
        SCOPED_TRACE(level);
        PlayGameElement* model = Album()->PlacedModel(level);
        ASSERT_NE(model, nullptr);
        ASSERT_NE(model->PlayElement(), nullptr);
        EXPECT_EQ(model->PlayElement()->level, level);
        eng::Button* button = Album()->CreatureButton(level);
        ASSERT_NE(button, nullptr);
        const bool unlocked = level <= 12;
        // An unlocked button has exactly one listener, so one press cannot open two windows; a
        // silhouette's button has none and its press does nothing.
        EXPECT_EQ(button->onClick.Count(), unlocked ? 1u : 0u);
        // The predicate picks out this very model among the views lent by the locked pool:
        // silhouettes come from there, unlocked models do not.
        EXPECT_EQ(Album()->lockedPool().GetOccupiedCount([model](PlayGameElement* v) { return v == model; }),
                  unlocked ? 0 : 1);
        if (!unlocked) {
            for (eng::Renderer* r : model->Owner()->GetComponentsInChildren<eng::Renderer>(true)) {
                // Comparing the shared material by pointer shows that each part of the silhouette
                // uses the album's one dark material and not a copy.
                EXPECT_EQ(r->SharedMaterial(), Album()->UnopenedCreatureMaterial);
            }
        }
        // Each model stands on its own item's spot.
        EXPECT_EQ(model->GetTransform()->Parent()->Owner()->Name(), "CreatureSpot");
    }
    // The second series' bar counts the three creatures reached in it.
    auto* bar = Quorvin::SDK::Utilities::GameUtils::DeepChild<UISeriesProgressBar>(Album()->SeriesGroup(1)->Owner(),
                                                                                  "SliderSeriesCollection");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->progressTxt(), nullptr);
    // Levels count from 0 and a series holds ten, so the second series is 10 to 19; level 12 has
    // reached 10, 11 and 12, which gives 3/10.
    EXPECT_EQ(bar->progressTxt()->Text(), "3/10");
}

TEST_F(MergeAlbumTest, AlbumOpenIsCountedWithItsParametersAndClearsTheNewCreatureFlag) {
    // Raised beforehand, so that finding it down later can only come from opening the album.
    UserData::SetNewCreature(true);
    OpenAt(12);
    EXPECT_FALSE(UserData::NewCreature());
    EXPECT_EQ(Count("AlbumOpen"), 1);
    // AppManager keeps its own count of the event, which must agree with the number of events
    // recorded.
    EXPECT_EQ(AppManager::GetEventCount("AlbumOpen"), 1);
    const auto params = Last("AlbumOpen");
    const auto* level = Param(params, "Level");
    ASSERT_NE(level, nullptr);
    // std::get throws on another type, so these checks fix the type of each parameter as well as
    // its value: the level and the coins travel as text, the tier as a 64-bit integer.
    EXPECT_EQ(std::get<std::string>(*level), UserData::GetCurrentLevelString());
    ASSERT_NE(Param(params, "Tier"), nullptr);
    EXPECT_EQ(std::get<int64_t>(*Param(params, "Tier")), UserData::CurrentTier());
    ASSERT_NE(Param(params, "TierName"), nullptr);
    EXPECT_EQ(std::get<std::string>(*Param(params, "TierName")), MergeData::Instance()->GetSeriesTitle(UserData::CurrentTier()));
    ASSERT_NE(Param(params, "Coins"), nullptr);
    EXPECT_EQ(std::get<std::string>(*Param(params, "Coins")), UserData::Coins().ToString(0));
}

TEST_F(MergeAlbumTest, OpenCloseOpenPlacesEachModelOnceAndEachPressOpensOneWindow) {
    OpenAt(12);
    OpenWindow(7);
    EXPECT_EQ(Count("AlbumCreatureOpen"), 1);
    const auto params = Last("AlbumCreatureOpen");
    // Two keys differ only by a colon: "CreatureLevel" carries the number, "CreatureLevel:" the
    // creature's title. Both are expected.
    ASSERT_NE(Param(params, "CreatureLevel"), nullptr);
    EXPECT_EQ(std::get<int64_t>(*Param(params, "CreatureLevel")), 7);
    ASSERT_NE(Param(params, "CreatureLevel:"), nullptr);
    EXPECT_EQ(std::get<std::string>(*Param(params, "CreatureLevel:")), MergeData::Instance()->GetCreature(7)->title);
    // The rotator takes touches only while the window is open; closing must switch it off at once,
    // before the closing animation has run.
    EXPECT_TRUE(Manager()->objRotator()->Touchable());
    Manager()->CloseCreatureWindow();
    EXPECT_EQ(Count("AlbumCreatureClose"), 1);
    EXPECT_TRUE(Album()->IsShown());
    EXPECT_FALSE(Manager()->objRotator()->Touchable());
    // Closing shows the album immediately, but the window counts as open until its animation ends,
    // so the test waits before leaving.
    ASSERT_TRUE(StepUntil([this] { return !Manager()->showCreatureWindow()->IsOpen(); }, 120));

    // Going home and returning fills the album a second time. A model left from the first visit
    // would give its spot two children, and a listener left behind would make the click count 2.
    ASSERT_TRUE(BackHome());
    ASSERT_TRUE(OpenAlbum());
    const int count = Creatures();
    EXPECT_EQ(Album()->PlacedCount(), count);
    for (int level = 0; level < count; ++level) {
        SCOPED_TRACE(level);
        eng::Button* button = Album()->CreatureButton(level);
        ASSERT_NE(button, nullptr);
        eng::Transform* spot = Album()->PlacedModel(level)->GetTransform()->Parent();
        EXPECT_EQ(spot->ChildCount(), 1);
        EXPECT_EQ(button->onClick.Count(), level <= 12 ? 1u : 0u);
    }
    OpenWindow(3);
    EXPECT_EQ(Count("AlbumCreatureOpen"), 2);
    // Creature 20 is above level 12, so the count of opened windows must stay at 2.
    Album()->CreatureButton(20)->Press();  // a silhouette: nothing
    Step(2);
    EXPECT_EQ(Count("AlbumCreatureOpen"), 2);
}

TEST_F(MergeAlbumTest, BackKeyClosesTheOpenWindowOnlyAndOtherwiseGoesHome) {
    OpenAt(12);
    // A modal panel is open: nothing.
    eng::SceneObject* modal = eng::SceneObject::Create("SomePopup");
    // An active ModalPanel anywhere in the scene is enough to make the album ignore the back key;
    // hiding it below lifts the block.
    modal->AddComponent<ModalPanel>();
    Manager()->OnAndroidBackButton();
    Step(5);
    EXPECT_TRUE(Manager()->Owner()->ActiveInHierarchy());
    modal->SetActive(false);

    // The window still opening: nothing.
    Album()->CreatureButton(4)->Press();
    // No frame passes between the press and the back key, so the window is open but its animation
    // has not ended, and the key must be swallowed.
    Manager()->OnAndroidBackButton();
    EXPECT_TRUE(Manager()->showCreatureWindow()->IsOpen());
    EXPECT_EQ(Count("AlbumCreatureClose"), 0);

    // The window open: it closes.
    ASSERT_TRUE(StepUntil([this] { return !Album()->IsShown(); }, 120));
    Manager()->OnAndroidBackButton();
    EXPECT_EQ(Count("AlbumCreatureClose"), 1);
    EXPECT_TRUE(Album()->IsShown());
    ASSERT_TRUE(StepUntil([this] { return !Manager()->showCreatureWindow()->IsOpen(); }, 120));
    EXPECT_TRUE(Manager()->Owner()->ActiveInHierarchy());

    // Nothing open: home.
    Manager()->OnAndroidBackButton();
    // Going home takes a number of frames, so the test waits up to 1200 for the board's root to
    // become active before it looks at the album.
    ASSERT_TRUE(StepUntil([] { return MergeManager::Instance()->Owner()->ActiveInHierarchy(); }, 60 * 20));
    EXPECT_FALSE(Manager()->Owner()->ActiveInHierarchy());
    // The models went back: no silhouette is out of the album's pool.
    EXPECT_EQ(Album()->PlacedCount(), 0);
    EXPECT_EQ(Album()->lockedPool().GetOccupiedCount(), 0);
}

TEST(MergeAlbumCulling, SeriesShowsItsModelsInsideTheViewportBand) {
    const struct {
        float y;
        bool visible;
    } rows[] = {{1.45f, false}, {1.4f, true}, {0.5f, true}, {0.05f, true}, {0.04f, false}, {-0.3f, false}};
    // Both ends of the band are pinned from each side: 1.4 is in and 1.45 out at the top, 0.05 in
    // and 0.04 out at the bottom. The top reaches beyond the screen edge at 1.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.y);
        EXPECT_EQ(MergeAlbum::IsVisibleAt(row.y), row.visible);
    }
}

TEST_F(MergeAlbumTest, ScrollingHidesTheModelsOfSeriesOutOfView) {
    OpenAt(12);
    Step(2);
    MergeData* data = MergeData::Instance();
    eng::Camera* cam = eng::Camera::Main();
    ASSERT_NE(cam, nullptr);
    auto modelsActive = [&](int tier) {
        int active = 0;
        // Both ends are included, so a series of ten yields 10 when all its models are active.
        for (int level = data->GetfirstCreatureInTier(tier)->level; level <= data->GetLastCreatureInTier(tier)->level;
             ++level)
            active += Album()->PlacedModel(level)->Owner()->ActiveSelf();
        return active;
    };
    const int series = static_cast<int>(data->OrderedSeries().size());
    for (int tier = 0; tier < series; ++tier) {
        SCOPED_TRACE(tier);
        const float y = cam->WorldToViewportPoint(Album()->SeriesGroup(tier)->Position()).y;
        // The expected answer is worked out from where the group stands now, so the test holds for
        // any layout of the series.
        EXPECT_EQ(modelsActive(tier) == 10, MergeAlbum::IsVisibleAt(y)) << "viewport y " << y;
        // A series is shown or hidden as a whole; a partial count would mean that its models were
        // culled one by one.
        EXPECT_TRUE(modelsActive(tier) == 0 || modelsActive(tier) == 10);
    }
    // Scrolled to the end: the first series leaves the band, the last enters it.
    Album()->GetComponent<eng::ScrollView>()->SetVerticalNormalizedPosition(0);
    Step(2);
    const float firstY = cam->WorldToViewportPoint(Album()->SeriesGroup(0)->Position()).y;
    const float lastY = cam->WorldToViewportPoint(Album()->SeriesGroup(series - 1)->Position()).y;
    EXPECT_EQ(modelsActive(0) == 10, MergeAlbum::IsVisibleAt(firstY)) << firstY;
    EXPECT_EQ(modelsActive(series - 1) == 10, MergeAlbum::IsVisibleAt(lastY)) << lastY;
    // The two comparisons above would also hold with nothing in view, so this one makes sure that
    // the last series really did scroll into the band.
    EXPECT_TRUE(MergeAlbum::IsVisibleAt(lastY));
}

// The album as the window draws it (test-output/album.png): unlocked models in their own colours,
// silhouettes in the dark material.
TEST_F(MergeAlbumTest, PictureShowsModelsAndSilhouettes) {
    OpenAt(12);
    Step(2);
    // RGBA32 fixes the byte order as red, green, blue, alpha on every platform, which the pixel
    // reads below depend on. The software renderer draws straight into this surface, so no window
    // is needed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        // The inner scope ends the painter before the renderer it draws with is destroyed.
        eng::FrameRenderer painter(renderer, 540, 960);
        painter.Draw();
    }
    const std::filesystem::path dir = std::filesystem::path(QUORVIN_BIN_DIR) / ".." / "test-output";
    std::filesystem::create_directories(dir);
    EXPECT_EQ(IMG_SavePNG(surface, (dir / "album.png").string().c_str()), 0) << IMG_GetError();
    eng::Camera* cam = eng::SceneObject::Find("AlbumCam")->GetComponent<eng::Camera>();
    auto pixelsAround = [&](int level) {
        const eng::Vector3 s = cam->WorldToScreenPoint(Album()->PlacedModel(level)->GetTransform()->Position());
        std::vector<SDL_Color> out;
        // Seven samples, 2 to 20 pixels above the model's origin, since a single point could miss
        // the drawn shape.
        for (int dy = 2; dy <= 20; dy += 3) {
            // Screen y grows upwards and surface rows grow downwards, so the row is flipped: a
            // screen y of 300 with dy 2 reads row 959 - 302 = 657.
            const int x = int(s.x), y = 959 - (int(s.y) + dy);
            if (x < 0 || x >= 540 || y < 0 || y >= 960) continue;
            // Rows are pitch bytes apart, which may be more than 540 * 4, so the row offset must
            // use the pitch.
            const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
            out.push_back({p[0], p[1], p[2], 255});
        }
        return out;
    };
    auto dark = [](SDL_Color c) { return c.r < 60 && c.g < 60 && c.b < 80; };
    int unlockedLit = 0, lockedDark = 0;
    // With the player at level 12, creature 2 is unlocked and 15 is a silhouette. One matching
    // sample is enough for each, as some may fall beside the model.
    for (SDL_Color c : pixelsAround(2)) unlockedLit += !dark(c);
    for (SDL_Color c : pixelsAround(15)) lockedDark += dark(c);
    EXPECT_GT(unlockedLit, 0) << "no model drawn for creature 2";
    EXPECT_GT(lockedDark, 0) << "no silhouette drawn for creature 15";
    // The renderer goes first because it draws into the surface.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace merge_tests

// Triangles filled straight into a surface: which pixels, which colours, blending and the clip.
#include <SDL.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "platform/frontend/TriangleRaster.h"

using eng::TriangleRaster;

namespace {

// Gives each test a fresh 16 x 16 surface of opaque black, so a pixel that stays at 0 was not
// painted.
class TriangleRasterTest : public testing::Test {
protected:
    static constexpr int W = 16, H = 16;
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 255));
    }
    void TearDown() override { SDL_FreeSurface(surface); }
    // RGBA32 names the order of the bytes in memory, so p[0] is red on any byte order. Rows are
    // stepped by pitch, since SDL may pad them. There is no range check: x and y must lie inside
    // the surface.
    SDL_Color At(int x, int y) const {
        const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }
    // Locks once for the whole list, then fills the triangles in order. A failed ASSERT leaves
    // only this helper, and the calling test carries on.
    void Fill(TriangleRaster& raster, std::initializer_list<std::array<TriangleRaster::Corner, 3>> tris,
              TriangleRaster::Clip clip = {0, 0, W, H}) {
        ASSERT_TRUE(raster.Lock());
        for (const auto& t : tris) {
            const TriangleRaster::Corner v[3] = {t[0], t[1], t[2]};
            raster.Fill(v, clip);
        }
        raster.Unlock();
    }
    SDL_Surface* surface = nullptr;
};

TEST_F(TriangleRasterTest, SharedEdgesFillEachPixelOnceAndTheClipHolds) {
    TriangleRaster raster(surface);
    ASSERT_TRUE(raster.Usable());
    struct Row {
        const char* name;
        float x0, y0, x1, y1;  // a quad as two triangles sharing its diagonal, either winding
        bool reversed;
        TriangleRaster::Clip clip;
        int x0In, y0In, x1In, y1In;  // the pixels expected filled
    };
    // The clip holds edges, with right and bottom exclusive. In "centres decide" column 2 is in
    // because its centre 2.5 lies past 2.4, while row 3 is out because 3.5 lies above 3.6.
    const Row rows[] = {
        {"pixel corners", 2, 3, 10, 9, false, {0, 0, W, H}, 2, 3, 10, 9},
        {"reversed winding", 2, 3, 10, 9, true, {0, 0, W, H}, 2, 3, 10, 9},
        {"centres decide", 2.4f, 3.6f, 9.6f, 8.4f, false, {0, 0, W, H}, 2, 4, 10, 8},
        {"clipped", 2, 3, 10, 9, false, {4, 0, 7, 5}, 4, 3, 7, 5},
        {"off the surface", -30, -30, 40, 5, false, {0, 0, W, H}, 0, 0, W, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Blending adds to what is there, so each row has to start from black again.
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 255));
        // Half-transparent white: a pixel filled twice would come out lighter than 128.
        auto c = [](float x, float y) { return TriangleRaster::Corner{x, y, 255, 255, 255, 128}; };
        // The corners run a top left, b top right, d bottom right, e bottom left; both triangles
        // share the diagonal a-d.
        const auto a = c(row.x0, row.y0), b = c(row.x1, row.y0), d = c(row.x1, row.y1), e = c(row.x0, row.y1);
        if (row.reversed)
            Fill(raster, {{a, d, b}, {a, e, d}}, row.clip);
        else
            Fill(raster, {{a, b, d}, {a, d, e}}, row.clip);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const bool in = x >= row.x0In && x < row.x1In && y >= row.y0In && y < row.y1In;
                // White at alpha 128 over black gives 128. A second pass on the diagonal would
                // give about 192, and a gap would give 0.
                ASSERT_EQ(int(At(x, y).r), in ? 128 : 0) << x << "," << y;
                ASSERT_EQ(int(At(x, y).a), 255) << x << "," << y;
            }
    }
}

TEST_F(TriangleRasterTest, CornerColoursBlendAcrossAndOpaqueOnesReplace) {
    TriangleRaster raster(surface);
    // Red at the left edge to blue at the right, across a quad 0..16 wide.
    const TriangleRaster::Corner l0{0, 0, 255, 0, 0, 255}, r0{16, 0, 0, 0, 255, 255}, r1{16, 16, 0, 0, 255, 255},
        l1{0, 16, 255, 0, 0, 255};
    Fill(raster, {{{l0, r0, r1}}, {{l0, r1, l1}}});
    // Colours are sampled at pixel centres: 255 * (1 - 0.5 / 16) is about 247, and column 8 has
    // 255 * (1 - 8.5 / 16), about 120.
    EXPECT_NEAR(At(0, 8).r, 247, 2);  // the centre at x = 0.5
    EXPECT_NEAR(At(15, 8).b, 247, 2);
    EXPECT_NEAR(At(8, 3).r, 120, 2);
    EXPECT_NEAR(At(8, 12).b, 135, 2);
    EXPECT_EQ(At(8, 8).g, 0);

    // Degenerate and non-finite triangles fill nothing.
    const TriangleRaster::Corner g{4, 4, 0, 255, 0, 255}, flat{12, 4, 0, 255, 0, 255}, nan{NAN, 8, 0, 255, 0, 255};
    // The first triangle repeats a corner and so has no area; the second has a NaN x. Nothing else
    // here paints green, so any green at (8, 4), on the line from g to flat, would come from them.
    Fill(raster, {{{g, flat, g}}, {{g, flat, nan}}});
    EXPECT_EQ(At(8, 4).g, 0);
}

}  // namespace

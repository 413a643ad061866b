// The screenshot writer: pixels survive a round trip through a PNG reader; a file that cannot
// be made is an error, not a crash.
#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/frontend/PngWriter.h"

namespace {

namespace fs = std::filesystem;

TEST(PngWriterTest, PixelsRoundTripAndBadTargetsFail) {
    std::string pattern = (fs::temp_directory_path() / "quorvin-png-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so from here on pattern holds the path of
    // the new folder.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // A row is 32 bytes, of which 28 are pixels.
    const int w = 7, h = 3, pitch = w * 4 + 4;  // rows padded, as a surface's may be
    // The fill value stays in the padding. A writer that ignored pitch would take it for pixels
    // and shift the rows after the first.
    std::vector<std::uint8_t> pixels(static_cast<size_t>(pitch * h), 0xEE);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &pixels[static_cast<size_t>(y * pitch + x * 4)];
            // The largest values are 180, 160 and 255, so nothing wraps, and the different
            // formulas expose swapped channels or axes.
            p[0] = static_cast<std::uint8_t>(x * 30);
            p[1] = static_cast<std::uint8_t>(y * 80);
            p[2] = static_cast<std::uint8_t>(255 - x * y);
            // Pixels 0,0 and 1,1 and 2,2 are fully transparent yet must keep their colour, which
            // premultiplied alpha would lose.
            p[3] = static_cast<std::uint8_t>(x == y ? 0 : 255);
        }
    const std::string file = pattern + "/shot.png";
    std::string error;
    ASSERT_TRUE(eng::PngWriter::Write(file, pixels.data(), w, h, pitch, error)) << error;

    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // IMG_Load picks the surface format itself; converting fixes the byte order at R, G, B, A for
    // the comparison.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    ASSERT_EQ(rgba->w, w);
    ASSERT_EQ(rgba->h, h);
    // Each side is indexed with its own pitch, and padding is not compared.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(static_cast<const std::uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + c],
                          pixels[static_cast<size_t>(y * pitch + x * 4 + c)])
                    << "pixel " << x << "," << y << " channel " << c;
    SDL_FreeSurface(rgba);

    error.clear();
    // The parent folder does not exist, and the writer must report that rather than create it.
    EXPECT_FALSE(eng::PngWriter::Write(pattern + "/missing/shot.png", pixels.data(), w, h, pitch, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(eng::PngWriter::Write(file, nullptr, w, h, pitch, error));
    std::error_code ec;
    fs::remove_all(pattern, ec);
}

}  // namespace

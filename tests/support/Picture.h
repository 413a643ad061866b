#pragma once
// A PNG read back by pixels (tests of screenshots; the test links SDL2_image).
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

namespace testing_support {

struct Pixel {
    int r, g, b;
    int Sum() const { return r + g + b; }
};

class Picture {
public:
    explicit Picture(const std::filesystem::path& path) {
        SDL_Surface* loaded = IMG_Load(path.string().c_str());
        if (!loaded) return;
        surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    ~Picture() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool Ok() const { return surface_ != nullptr; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    /// The pixel at (x, y), origin top-left.
    Pixel At(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

}  // namespace testing_support

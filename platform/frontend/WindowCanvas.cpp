/*
 * Draws the engine's frame through one of two FrameRenderers and brings it to the window or into a
 * PNG. Open tries an accelerated renderer with a frame texture and otherwise sets up a software
 * renderer over surface_. When the accelerated one works, the software one is created at the first
 * Screenshot or DrawRecorded. Show prefers the accelerated painter and places the picture with
 * WindowInput::Fit, as Screenshot does when the sizes differ. The canvas owns its renderers,
 * texture and surface, but the window belongs to the caller.
 */
#include "platform/frontend/WindowCanvas.h"

#include <SDL.h>

#include <chrono>

#include "platform/engine/core/Log.h"
#include "platform/frontend/FrameRenderer.h"
#include "platform/frontend/PngWriter.h"
#include "platform/frontend/WindowInput.h"

namespace eng {
namespace {

/// The surface is SDL_PIXELFORMAT_RGBA32: bytes in R, G, B, A order.
bool SavePng(SDL_Surface* surface, const std::string& path) {
    std::string error;
    if (!PngWriter::Write(path, static_cast<const std::uint8_t*>(surface->pixels), surface->w, surface->h,
                          surface->pitch, error)) {
        Log::Error("screenshot: cannot write '" + path + "': " + error);
        return false;
    }
    Log::Info("screenshot written to " + path);
    return true;
}

}  // namespace

WindowCanvas::WindowCanvas(SDL_Window* window, int gameWidth, int gameHeight)
    : window_(window), gameWidth_(gameWidth), gameHeight_(gameHeight) {}

WindowCanvas::~WindowCanvas() {
    // The painters' textures go before their renderers.
    acceleratedPainter_.reset();
    softwarePainter_.reset();
    // Destroying a renderer frees its textures too, so the frame must go before accelerated_;
    // likewise surface_ goes after the software renderer that draws into it.
    if (frame_) SDL_DestroyTexture(frame_);
    if (accelerated_) SDL_DestroyRenderer(accelerated_);
    if (software_) SDL_DestroyRenderer(software_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool WindowCanvas::Open(std::string& error) {
    if (window_) {
        accelerated_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        frame_ = accelerated_ ? SDL_CreateTexture(accelerated_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                                  gameWidth_, gameHeight_)
                              : nullptr;
        // A renderer that cannot supply the target texture counts as no accelerated renderer,
        // because Show draws the frame into that texture first.
        if (frame_) {
            // The frame replaces what is under it when copied, so alpha left in the texture cannot
            // mix it with the black bars.
            SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
            acceleratedPainter_ = std::make_unique<FrameRenderer>(accelerated_, gameWidth_, gameHeight_);
            Log::Info("the window draws with SDL's " + WindowRendererName() + " renderer");
            return true;
        }
        Log::Info(std::string("no accelerated renderer (") + SDL_GetError() + "); the window draws in software");
        // The failed renderer must be gone before the software path runs: SDL does not allow a
        // window's surface to be used together with a renderer on the same window.
        if (accelerated_) SDL_DestroyRenderer(accelerated_);
        accelerated_ = nullptr;
    }
    return OpenSoftware(error);
}

bool WindowCanvas::OpenSoftware(std::string& error) {
    // Open, DrawRecorded and Screenshot may each ask for the software renderer; once it exists it
    // is reused.
    if (softwarePainter_) return true;
    // SavePng relies on this byte order, whatever the machine's endianness.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, gameWidth_, gameHeight_, 32, SDL_PIXELFORMAT_RGBA32);
    software_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!software_) {
        error = SDL_GetError();
        return false;
    }
    softwarePainter_ = std::make_unique<FrameRenderer>(software_, gameWidth_, gameHeight_, surface_);
    return true;
}

std::string WindowCanvas::WindowRendererName() const {
    SDL_RendererInfo info{};
    if (accelerated_ && SDL_GetRendererInfo(accelerated_, &info) == 0 && info.name) return info.name;
    return "software";
}

void WindowCanvas::Show() {
    if (!window_) return;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    if (acceleratedPainter_) {
        SDL_SetRenderTarget(accelerated_, frame_);
        acceleratedPainter_->Draw();
        // The window has to be the target again before its size is read, since SDL reports the
        // size of a bound texture instead.
        SDL_SetRenderTarget(accelerated_, nullptr);
        const auto drawn = Clock::now();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(accelerated_, &w, &h);
        // A clip rectangle still set on the window would cut off part of the copied picture.
        SDL_RenderSetClipRect(accelerated_, nullptr);
        SDL_SetRenderDrawColor(accelerated_, 0, 0, 0, 255);
        SDL_RenderClear(accelerated_);
        const WindowViewport v = WindowInput::Fit(w, h, gameWidth_, gameHeight_);
        const SDL_Rect fit{v.x, v.y, v.w, v.h};
        SDL_RenderCopy(accelerated_, frame_, nullptr, &fit);
        SDL_RenderPresent(accelerated_);
        // Drawing ends when the frame is in the texture; clearing, scaling and presenting, with
        // any wait inside the present, count as present time.
        lastDraw_ = std::chrono::duration<double>(drawn - start).count();
        lastPresent_ = std::chrono::duration<double>(Clock::now() - drawn).count();
        return;
    }
    if (!softwarePainter_) return;
    softwarePainter_->Draw();
    const auto drawn = Clock::now();
    // Resizing the window invalidates its surface, so it is fetched anew for each frame. If there
    // is none, the times of the previous Show stay in place.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return;
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    const WindowViewport v = WindowInput::Fit(target->w, target->h, gameWidth_, gameHeight_);
    SDL_Rect fit{v.x, v.y, v.w, v.h};
    SDL_BlitScaled(surface_, nullptr, target, &fit);
    SDL_UpdateWindowSurface(window_);
    lastDraw_ = std::chrono::duration<double>(drawn - start).count();
    lastPresent_ = std::chrono::duration<double>(Clock::now() - drawn).count();
}

const std::vector<FrameRenderer::DrawnItem>* WindowCanvas::DrawRecorded() {
    std::string error;
    if (!OpenSoftware(error)) {
        Log::Error("layout: no software renderer: " + error);
        return nullptr;
    }
    // Recording is on for just this one draw, so ordinary frames do not pay for it.
    softwarePainter_->SetRecording(true);
    softwarePainter_->Draw();
    softwarePainter_->SetRecording(false);
    // The list lives in softwarePainter_, so the pointer must not outlive the canvas.
    return &softwarePainter_->Drawn();
}

bool WindowCanvas::Screenshot(const std::string& path, int windowWidth, int windowHeight) {
    std::string error;
    if (!OpenSoftware(error)) {
        Log::Error("screenshot: no software renderer: " + error);
        return false;
    }
    softwarePainter_->Draw();
    // With equal sizes there is nothing to letterbox. Otherwise a 405 x 720 game in a 1280 x 720
    // window is placed at x = (1280 - 405) / 2 = 437 between black bars.
    if (gameWidth_ == windowWidth && gameHeight_ == windowHeight) return SavePng(surface_, path);
    SDL_Surface* framed = SDL_CreateRGBSurfaceWithFormat(0, windowWidth, windowHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!framed) return false;
    SDL_FillRect(framed, nullptr, SDL_MapRGBA(framed->format, 0, 0, 0, 255));
    const WindowViewport v = WindowInput::Fit(framed->w, framed->h, gameWidth_, gameHeight_);
    SDL_Rect fit{v.x, v.y, v.w, v.h};
    SDL_BlitScaled(surface_, nullptr, framed, &fit);
    // The result is kept so that the temporary surface is freed whether or not the write
    // succeeded.
    const bool saved = SavePng(framed, path);
    SDL_FreeSurface(framed);
    return saved;
}

}  // namespace eng

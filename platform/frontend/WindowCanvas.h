#pragma once
// Where the window runner draws a frame. In a window: with SDL's accelerated renderer where one
// exists (OpenGL, also Mesa's software OpenGL), into a texture of the game's size shown
// letterboxed in the window; else with SDL's software renderer into a canvas blitted to the
// window's surface. Screenshots and offscreen runs always draw with the software renderer, so a
// picture does not depend on the machine's graphics.
#include <memory>
#include <string>
#include <vector>

#include "platform/frontend/FrameRenderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace eng {

class WindowCanvas {
public:
    /// window: null for an offscreen run.
    WindowCanvas(SDL_Window* window, int gameWidth, int gameHeight);
    ~WindowCanvas();
    WindowCanvas(const WindowCanvas&) = delete;
    WindowCanvas& operator=(const WindowCanvas&) = delete;

    /// Makes the renderers; false, with SDL's reason, when none can draw.
    bool Open(std::string& error);
    /// Draws the running engine's frame and shows it in the window.
    void Show();
    /// Draws the frame with the software renderer and writes it as a PNG of the window's size,
    /// letterboxed when the window's shape differs from the game's.
    bool Screenshot(const std::string& path, int windowWidth, int windowHeight);
    /// Draws the frame with the software renderer, recording what it drew (as a screenshot would
    /// be drawn); null when there is no software renderer.
    const std::vector<FrameRenderer::DrawnItem>* DrawRecorded();
    /// The name of the SDL renderer that draws into the window ("opengl", "software", ...).
    std::string WindowRendererName() const;
    /// Wall seconds the last Show spent drawing the frame and presenting it (showing it in the window).
    double LastDrawSeconds() const { return lastDraw_; }
    double LastPresentSeconds() const { return lastPresent_; }

private:
    bool OpenSoftware(std::string& error);

    SDL_Window* window_;
    int gameWidth_;
    int gameHeight_;
    // The software canvas: screenshots, offscreen runs, and the window where nothing faster exists.
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* software_ = nullptr;
    std::unique_ptr<FrameRenderer> softwarePainter_;
    // The window's accelerated renderer and the frame's texture.
    SDL_Renderer* accelerated_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    std::unique_ptr<FrameRenderer> acceleratedPainter_;
    double lastDraw_ = 0;
    double lastPresent_ = 0;
};

}  // namespace eng

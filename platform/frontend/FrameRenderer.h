#pragma once
// Draws what the engine's cameras, renderers and canvases hold into an SDL renderer: cameras in
// depth order (flat-shaded primitive meshes, sprites, lines, particle bursts), then canvases in
// sorting order (images with colour, fill and canvas-group alpha; labels with rich-text colour
// and size). Sprites without art are rounded shapes in a colour derived from their name, with
// the name's initial.
#include <map>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace eng {

class Camera;
class Canvas;
class Image;
class Label;

class FrameRenderer {
public:
    FrameRenderer(SDL_Renderer* renderer, int width, int height);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    /// Draws one frame of the running engine.
    void Draw();

    /// The colour a sprite without art is drawn in.
    static Color ColorOfName(const std::string& name);

private:
    struct Vertex {
        Vector2 p;  // screen pixels, origin bottom-left
        Color c;
    };
    struct Triangle {
        Vertex v[3];
        int order;
        float depth;
    };
    struct CachedText {
        SDL_Texture* texture;
        int w, h;
        int lastFrame;
    };

    void DrawCamera(Camera& camera);
    void DrawCanvas(Canvas& canvas);
    void DrawImage(const Image& image, Camera* camera);
    void DrawLabel(const Label& label, Camera* camera);
    /// Lays out and draws text in a box (x, y bottom-left, screen pixels); rich-text sizes scale by `scale`.
    void DrawText(const std::string& text, int pixelSize, float scale, const Color& color, float x, float y, float w,
                  float h, int hAlign, int vAlign, bool rich);
    void FillTriangles(const std::vector<Triangle>& tris);
    void FillQuad(const Vector2 (&corners)[4], const Color& c);
    void FillRounded(const Vector2 (&corners)[4], const Color& c, float radius);
    CachedText* Text(const std::string& text, int pixelSize, const Color& color);
    TTF_Font* Font(int pixelSize);

    SDL_Renderer* renderer_;
    int width_;
    int height_;
    int frame_ = 0;
    bool fontMissing_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::string, CachedText> texts_;
};

}  // namespace eng

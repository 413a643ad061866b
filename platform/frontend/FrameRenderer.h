#pragma once
// Draws what the engine's cameras, renderers and canvases hold into an SDL renderer: cameras in
// depth order (flat-shaded primitive meshes, sprites, lines, particle bursts), then overlay
// canvases in sorting order. A camera's pass holds the camera canvases of that camera and every
// world canvas whose layer its culling mask holds, sorted with its 3D content by their distance
// (plane distance, or depth of the world rect's centre), then sorting order, then hierarchy
// order; canvases are images with colour, fill and canvas-group alpha and labels with rich-text
// colour and size, clipped by rect masks. A nested canvas that overrides sorting is drawn as a
// canvas of its own. A sprite whose name has art (SpriteArt) is drawn as that art, tinted by its
// colour (a filled image cut to its fill; captions on images only); other sprites are rounded
// shapes in a colour derived from their name, with the name's initial. The immediate-mode GUI's last pass is drawn over everything.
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
class SpriteArt;
struct Rect;
class Image;
class Label;
class RectMask;
class SceneObject;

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

    /// Screen pixels, origin bottom-left; x1 and y1 exclusive.
    struct Clip {
        int x0, y0, x1, y1;
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
    };
    /// A canvas drawn in one piece: a root canvas, or a nested one overriding sorting.
    struct CanvasBatch {
        Canvas* canvas;
        Canvas* root;
    };

    /// The batches of the loaded scenes in hierarchy order.
    static std::vector<CanvasBatch> CollectCanvases();
    void DrawCamera(Camera& camera, const std::vector<CanvasBatch>& canvases);
    void DrawCanvas(const CanvasBatch& batch, Camera* camera, Clip clip);
    void DrawUiObject(const SceneObject& object, const SceneObject& batchObject, Camera* camera, const Clip& clip);
    /// Narrows the clip to the mask's rect on screen; false when nothing is left.
    static bool Narrow(const RectMask& mask, Camera* camera, Clip& clip);
    void SetClip(const Clip& clip);
    void DrawImage(const Image& image, Camera* camera);
    /// The part of a sprite's unit square a filled image shows (all of it otherwise).
    static Rect FilledBox(const Image& image);
    /// Draws art over a quad (bottom-left, top-left, top-right, bottom-right), cut to a box of its unit square.
    void DrawArt(const SpriteArt& art, const Vector2 (&q)[4], const Color& tint, const Rect& box);
    void DrawLabel(const Label& label, Camera* camera);
    /// The immediate-mode GUI's last pass (FrameRendererGui.cpp).
    void DrawGui();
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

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
// When recording, a frame keeps the list of the rectangles and texts it drew (for layout checks).
// A mesh's world-space triangles are kept from frame to frame until its transform, mesh or colour
// changes (a new stamp with the same world matrix keeps them). A camera whose whole rect a later
// camera's clear paints over is not drawn. Draw leaves presenting to the caller.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/frontend/TriangleRaster.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace eng {

class Camera;
class Canvas;
class SpriteArt;
struct Rect;
class Image;
class Label;
class MeshRenderer;
class RectMask;
class SceneObject;

class FrameRenderer {
public:
    /// softwareTarget: the surface of a software renderer, into which triangles are then filled
    /// directly (TriangleRaster) instead of through SDL's geometry.
    FrameRenderer(SDL_Renderer* renderer, int width, int height, SDL_Surface* softwareTarget = nullptr);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    /// Draws one frame of the running engine into the renderer's target (not presented).
    void Draw();

    /// The colour a sprite without art is drawn in.
    static Color ColorOfName(const std::string& name);

    /// Screen pixels, origin bottom-left, from (x0, y0) to (x1, y1).
    struct Box {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
        Box Intersect(const Box& o) const;
    };
    /// One image, label or immediate-mode control a frame drew.
    struct DrawnItem {
        enum class Kind { Image, Label, GuiWindow, GuiLabel, GuiField };
        Kind kind = Kind::Image;
        /// The canvas element (none in the immediate-mode GUI); valid until objects are destroyed.
        const SceneObject* object = nullptr;
        /// A label's or control's text as given.
        std::string text;
        /// The element's rectangle.
        Box rect;
        /// Text: the extent of the drawn glyphs, not cut by any clip (empty without text).
        Box ink;
        /// The clip it was drawn in.
        Box clip;
        float alpha = 1;
    };
    /// Keeps the list of what each frame draws (off by default).
    void SetRecording(bool on) { recording_ = on; }
    /// What the last frame drew, in drawing order; empty unless recording.
    const std::vector<DrawnItem>& Drawn() const { return drawn_; }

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
        /// The glyphs' pixels inside the texture (y down); empty for blank text.
        int inkX0, inkY0, inkX1, inkY1;
    };
    /// A text texture's key: pixel size, colour (0xRRGGBB) and text; looked up by a view of it.
    struct TextKey {
        int size;
        std::uint32_t rgb;
        std::string text;
    };
    struct TextKeyView {
        int size;
        std::uint32_t rgb;
        std::string_view text;
    };
    struct TextOrder {
        using is_transparent = void;
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            return std::tie(a.size, a.rgb) < std::tie(b.size, b.rgb) ||
                   (std::tie(a.size, a.rgb) == std::tie(b.size, b.rgb) && std::string_view(a.text) < std::string_view(b.text));
        }
    };
    /// What lasts across frames (world meshes) and the vertex buffer; FrameRenderer.cpp.
    struct Caches;
    struct WorldMesh;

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
    /// A camera's pixel rect as an SDL rectangle (y down): what its clear fills and its pass is clipped to.
    SDL_Rect ClipOf(const Rect& pixels) const;
    /// Its clear paints every pixel of its rect.
    static bool ClearsOpaque(const Camera& camera);
    void DrawCanvas(const CanvasBatch& batch, Camera* camera, Clip clip);
    void DrawUiObject(const SceneObject& object, const SceneObject& batchObject, Camera* camera, const Clip& clip);
    /// Narrows the clip to the mask's rect on screen; false when nothing is left.
    static bool Narrow(const RectMask& mask, Camera* camera, Clip& clip);
    void SetClip(const Clip& clip);
    void Record(DrawnItem::Kind kind, const SceneObject* object, std::string text, const Vector2 (&q)[4], Box ink,
                float alpha);
    void DrawImage(const Image& image, Camera* camera);
    /// The part of a sprite's unit square a filled image shows (all of it otherwise).
    static Rect FilledBox(const Image& image);
    /// Draws art over a quad (bottom-left, top-left, top-right, bottom-right), cut to a box of its unit square.
    void DrawArt(const SpriteArt& art, const Vector2 (&q)[4], const Color& tint, const Rect& box);
    void DrawLabel(const Label& label, Camera* camera);
    /// The immediate-mode GUI's last pass (FrameRendererGui.cpp).
    void DrawGui();
    /// Lays out and draws text in a box (x, y bottom-left, screen pixels); rich-text sizes scale by
    /// `scale`. Returns the extent of the drawn glyphs.
    Box DrawText(const std::string& text, int pixelSize, float scale, const Color& color, float x, float y, float w,
                  float h, int hAlign, int vAlign, bool rich);
    void FillTriangles(const std::vector<Triangle>& tris);
    void RasterTriangles(const std::vector<Triangle>& tris);
    void FillQuad(const Vector2 (&corners)[4], const Color& c);
    void FillRounded(const Vector2 (&corners)[4], const Color& c, float radius);
    CachedText* Text(std::string_view text, int pixelSize, const Color& color);
    /// The mesh's world triangles, brought up to date once a frame; null without a mesh filter.
    const WorldMesh* WorldMeshOf(const MeshRenderer& mesh);
    TTF_Font* Font(int pixelSize);

    SDL_Renderer* renderer_;
    int width_;
    int height_;
    int frame_ = 0;
    bool fontMissing_ = false;
    bool ttfStarted_ = false;
    bool recording_ = false;
    Clip clip_{0, 0, 0, 0};
    TriangleRaster raster_;
    std::vector<DrawnItem> drawn_;
    std::map<int, TTF_Font*> fonts_;
    std::map<TextKey, CachedText, TextOrder> texts_;
    std::unique_ptr<Caches> caches_;
};

}  // namespace eng

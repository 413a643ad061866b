/*
 * Paints one frame of the scene with SDL's 2D renderer, with no depth buffer: what lies farther
 * away is painted first. Draw runs the frame. It gathers the canvases, draws the enabled cameras
 * by rising depth, paints overlay canvases on top, then the GUI, and at the end drops cached text
 * and meshes that went unused. DrawCamera projects meshes, sprites, lines and particles to screen
 * triangles, sorts them together with the camera's canvases and paints them in that order, while
 * canvases are walked recursively into images and labels. Screen positions have y up and are
 * flipped against height_ when handed to SDL, and clip_ mirrors SDL's clip rectangle in the y-up
 * form. Text textures and world-space meshes are kept between frames, stamped with frame_, so
 * frame_ has to advance before anything is looked up.
 */
#include "platform/frontend/FrameRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <tuple>
#include <unordered_map>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/camera/ScreenProjection.h"
#include "platform/render/renderers/LineRenderer.h"
#include "platform/render/assets/Material.h"
#include "platform/render/assets/PrimitiveMesh.h"
#include "platform/render/assets/SpriteArt.h"
#include "platform/render/renderers/MeshFilter.h"
#include "platform/render/renderers/MeshRenderer.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "platform/render/renderers/RendererRegistry.h"
#include "platform/render/renderers/SpriteRenderer.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectMask.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/graphics/RichText.h"

namespace eng {
namespace {

// Font tries these in order and takes the first that opens at the wanted size.
constexpr const char* kFontPaths[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                      "/usr/share/fonts/dejavu/DejaVuSans.ttf"};

using Tri3 = MeshTriangle;

// Adding a half before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. Full intensity
// gives 255.5, which truncates to 255 and still fits a byte.
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Exact, with no tolerance, so that even a tiny change of colour makes WorldMeshOf rebuild its
// shades.
bool SameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

/// A triangle's corner colours as bytes, each converted once per run of equal corners.
template <class Tri>
std::array<SDL_Color, 3> CornerColors(const Tri& t) {
    std::array<SDL_Color, 3> out{};
    for (int i = 0; i < 3; ++i) {
        const Color& c = t.v[i].c;
        out[i] = i > 0 && SameColor(c, t.v[i - 1].c) ? out[i - 1] : SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    }
    return out;
}

/// A primitive's distinct corners and its triangles as three indices into them.
struct IndexedPrimitive {
    // Indices into points are 16 bits wide, so one primitive can have at most 65536 distinct
    // corners.
    std::vector<Vector3> points;
    std::vector<std::array<std::uint16_t, 3>> tris;
};

/// Each primitive's local triangles with equal corners (to the bit) shared, made once.
const IndexedPrimitive& LocalPrimitive(PrimitiveType type) {
    // Built on the first call and constant afterwards. The enum's numeric value is the index and
    // is not range-checked, so a primitive with a value above 6 needs a larger array here.
    static const std::array<IndexedPrimitive, 7> shapes = [] {
        std::array<IndexedPrimitive, 7> out;
        for (size_t i = 0; i < out.size(); ++i) {
            std::vector<Tri3> tris;
            AppendPrimitiveTriangles(static_cast<PrimitiveType>(i), tris);
            std::map<std::array<std::uint32_t, 3>, std::uint16_t> seen;
            for (const Tri3& t : tris) {
                std::array<std::uint16_t, 3> corners{};
                for (int k = 0; k < 3; ++k) {
                    const Vector3& p = t[size_t(k)];
                    // The key is made of the raw bits because they order totally whatever the
                    // floats hold. The price is that -0 and +0 count as different corners.
                    const std::array<std::uint32_t, 3> bits{std::bit_cast<std::uint32_t>(p.x),
                                                            std::bit_cast<std::uint32_t>(p.y),
                                                            std::bit_cast<std::uint32_t>(p.z)};
                    // The index offered is the slot the next push_back will fill, so it must be
                    // read before the push. If the corner is known, emplace changes nothing and
                    // returns the earlier index: two triangles sharing an edge, 0 1 2 and 0 2 3,
                    // store four points and not six.
                    auto [it, added] = seen.emplace(bits, std::uint16_t(out[i].points.size()));
                    if (added) out[i].points.push_back(p);
                    corners[size_t(k)] = it->second;
                }
                out[i].tris.push_back(corners);
            }
        }
        return out;
    }();
    return shapes[static_cast<size_t>(type)];
}

/// An item's place in a camera's drawing order as one number: sorting order, then depth far to
/// near, then the canvas's sorting order; false when an order needs more than 16 bits or the
/// depth is not a number.
bool DrawKey(int order, float depth, int sorting, std::uint64_t& key) {
    // The range of a signed 16-bit number, which is the room an order gets in the key.
    auto fits = [](int v) { return v >= -32768 && v <= 32767; };
    if (!fits(order) || !fits(sorting) || std::isnan(depth)) return false;
    if (depth == 0) depth = 0;  // -0 sorts with +0
    std::uint32_t bits = std::bit_cast<std::uint32_t>(depth);
    // IEEE floats compare like integers once the sign is dealt with. 1.0 is 3F800000 and becomes
    // BF800000, 2.0 becomes C0000000, and -1.0 (BF800000) is inverted to 407FFFFF, below both.
    bits = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);  // ascending with the value
    // From the top: 16 bits of order, 32 of depth, 16 of the canvas's order. Adding 32768 makes
    // the signed orders ascend as unsigned numbers (-1 becomes 7FFF, 0 becomes 8000), and
    // inverting the depth bits puts the farthest first.
    key = std::uint64_t(order + 32768) << 48 | std::uint64_t(~bits) << 16 | std::uint64_t(sorting + 32768);
    return true;
}

/// Sorts by key keeping equal keys in their order (a radix sort a byte at a time, skipping the
/// bytes all keys share).
void SortByKey(std::vector<std::pair<std::uint64_t, std::uint32_t>>& keyed,
               std::vector<std::pair<std::uint64_t, std::uint32_t>>& scratch) {
    scratch.resize(keyed.size());
    for (int shift = 0; shift < 64; shift += 8) {
        // A byte of value b is counted in slot b + 1, so that the running sum below leaves in
        // start[b] the number of keys with a smaller byte.
        std::array<std::uint32_t, 257> start{};
        for (const auto& k : keyed) ++start[((k.first >> shift) & 0xff) + 1];
        // One bucket holding all the keys means that the byte is the same throughout and the pass
        // would move nothing. An empty list matches at once and skips all passes.
        if (std::find(start.begin() + 1, start.end(), std::uint32_t(keyed.size())) != start.end()) continue;
        // For the bytes 2, 0, 2 the sums give start[0] = 0 and start[2] = 1: the 0 goes to slot 0
        // and the two 2s to slots 1 and 2, in their old order.
        for (size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
        // Walking front to back keeps equal bytes in order. Each later pass relies on that, and so
        // does the tie-break by sequence in DrawCamera.
        for (const auto& k : keyed) scratch[start[(k.first >> shift) & 0xff]++] = k;
        // After the swap keyed holds the latest order, however many passes were skipped. This is
        // why scratch has to have the same size.
        keyed.swap(scratch);
    }
}

/// The box of a surface's pixels that show (alpha over a quarter), y down; x1 <= x0 when none does.
void InkOf(SDL_Surface* s, int& x0, int& y0, int& x1, int& y1) {
    // Starts inside out, so the first visible pixel sets all four edges, and a surface without one
    // keeps x1 <= x0.
    x0 = s->w, y0 = s->h, x1 = 0, y1 = 0;
    // Pixels that cannot be read as 32-bit values make the whole surface count as ink.
    if (s->format->BytesPerPixel != 4 || SDL_LockSurface(s) != 0) {
        x0 = 0, y0 = 0, x1 = s->w, y1 = s->h;
        return;
    }
    for (int y = 0; y < s->h; ++y) {
        // The pitch is in bytes and may include padding, so the row offset is applied before the
        // cast to pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
            if (a < 64) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            // The far edges are exclusive: a single visible pixel at (3, 5) gives the box 3, 5, 4,
            // 6.
            x1 = std::max(x1, x + 1);
            y1 = std::max(y1, y + 1);
        }
    }
    SDL_UnlockSurface(s);
}

}  // namespace

/// A mesh renderer's triangles in world space with their shaded colours, as of its transform's
/// change stamp and world matrix, its mesh and its colour; its corners are shared by its triangles.
struct FrameRenderer::WorldMesh {
    // The transform's change stamp at the last check. An equal stamp spares computing the matrix.
    std::uint64_t stamp = 0;
    Matrix4x4 matrix;
    PrimitiveType mesh = PrimitiveType::None;
    Color base;
    bool valid = false;  // the renderer has a filter
    // The frame of the last WorldMeshOf lookup. It lets a second camera reuse the frame's answer
    // and tells Draw which entries have gone unused.
    int checkedFrame = -1;
    /// The distinct corners in world space, and each triangle's three of them.
    std::vector<Vector3> points;
    std::vector<std::array<std::uint16_t, 3>> tris;
    // One colour per triangle. shades, oneSided and tris run in parallel, so they must be cleared
    // and filled together.
    std::vector<Color> shades;
    /// Per triangle: wound outward on a closed opaque mesh, so it is hidden when it faces away.
    std::vector<bool> oneSided;
};

// Working storage that outlives a frame, so that the vectors keep their capacity and meshes keep
// their world-space triangles.
struct FrameRenderer::Caches {
    // WorldMeshOf returns pointers into this map. An unordered_map keeps its elements in place
    // when others are added, so just erasing ends such a pointer, and Draw erases after the
    // cameras are done.
    std::unordered_map<std::uint64_t, WorldMesh> meshes;  // by renderer handle
    std::vector<SDL_Vertex> verts;
    /// A camera's triangles or canvases in drawing order (see DrawCamera).
    struct Item {
        int order;
        float depth;
        int sorting;
        // The place in which the item was added: triangles by their index, canvases after them. It
        // is unique within a camera, so the order has no ties left.
        int seq;
        int canvas;  // index into canvases, or -1 for the triangle tris[seq]
        // The same order as DrawKey followed by a stable sort. The two must agree, since
        // DrawCamera picks either one depending on the values in the frame.
        bool operator<(const Item& o) const {
            if (order != o.order) return order < o.order;
            if (depth != o.depth) return depth > o.depth;
            if (sorting != o.sorting) return sorting < o.sorting;
            return seq < o.seq;
        }
    };
    // A camera's buffers, kept from frame to frame.
    std::vector<Triangle> tris;
    // Consecutive triangles waiting to be painted in one go, up to the next canvas.
    std::vector<Triangle> run;
    std::vector<Item> items;
    // Receives the items in key order and is then swapped with items, so both buffers are reused.
    std::vector<Item> sortedItems;
    /// Drawing-order keys with the items' indices (see DrawKey).
    std::vector<std::pair<std::uint64_t, std::uint32_t>> keyed, keyedScratch;
    /// A mesh's corners on screen (see DrawCamera).
    struct ScreenPoint {
        Vector2 p;
        float depth;
        // Beyond the near plane. When this is false the triangles using the corner are not drawn.
        bool inFront;
    };
    std::vector<ScreenPoint> screen;
};

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, int width, int height, SDL_Surface* softwareTarget)
    : renderer_(renderer), width_(width), height_(height), raster_(softwareTarget), caches_(std::make_unique<Caches>()) {
    // SDL_ttf counts its users: each renderer starts it and stops it once.
    if (TTF_Init() != 0) {
        Log::Error(std::string("text rendering unavailable: ") + TTF_GetError());
        // Set here, this makes Font return null from the start: the frame is still drawn, without
        // text.
        fontMissing_ = true;
    } else {
        ttfStarted_ = true;
    }
    // Blending is the resting state. Code that turns it off for an opaque fill turns it on again
    // right after.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The textures belong to the SDL renderer, which is not destroyed here, so it must still exist
// when this runs. Fonts have to be closed before SDL_ttf is stopped.
FrameRenderer::~FrameRenderer() {
    for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

// A 32-bit FNV-1a hash of the name picks one of 360 hues, at fixed saturation and brightness. The
// same name gets the same colour in every run, and the unsigned multiplication wraps by
// definition.
Color FrameRenderer::ColorOfName(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
    return Color::HSVToRGB((h % 360) / 360.0f, 0.45f, 0.85f);
}

TTF_Font* FrameRenderer::Font(int pixelSize) {
    if (fontMissing_) return nullptr;
    // Clamped before the lookup, so that sizes 1 to 4 share one cached font.
    pixelSize = std::clamp(pixelSize, 4, 400);
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    for (const char* path : kFontPaths) {
        if (TTF_Font* f = TTF_OpenFont(path, pixelSize)) return fonts_[pixelSize] = f;
    }
    Log::Error("text rendering unavailable: no DejaVu font (install fonts-dejavu-core)");
    // Remembered for good: later calls return at once, and the error is logged a single time
    // instead of for each word.
    fontMissing_ = true;
    return nullptr;
}

// Returns the texture of one piece of text, rendering it on first use. Null means that there is
// nothing to draw: no font, empty text or a failed SDL call. DrawText holds several of these
// pointers while it asks for more, so texts_ must not move its entries when it grows.
FrameRenderer::CachedText* FrameRenderer::Text(std::string_view view, int pixelSize, const Color& color) {
    // Alpha is left out of the key: the texture is rendered opaque and DrawText sets the alpha at
    // each copy, so fading text reuses one texture. Colours that round to the same bytes share it
    // too.
    const std::uint32_t rgb = std::uint32_t(Byte(color.r)) << 16 | std::uint32_t(Byte(color.g)) << 8 | Byte(color.b);
    if (auto it = texts_.find(TextKeyView{pixelSize, rgb, view}); it != texts_.end()) {
        // Marks the entry as used, which keeps Draw from dropping it at the end of the frame.
        it->second.lastFrame = frame_;
        return &it->second;
    }
    TTF_Font* font = Font(pixelSize);
    if (!font || view.empty()) return nullptr;
    std::string text(view);
    SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), c);
    if (!s) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
    CachedText entry{tex, s->w, s->h, frame_, 0, 0, 0, 0};
    // Measured while the surface still exists, since a texture's pixels cannot be read back so
    // simply.
    InkOf(s, entry.inkX0, entry.inkY0, entry.inkX1, entry.inkY1);
    SDL_FreeSurface(s);
    // Tested after the surface is freed, so that a failed texture does not leak it. Nothing is
    // cached in that case, and the next call tries again.
    if (!tex) return nullptr;
    return &texts_.emplace(TextKey{pixelSize, rgb, std::move(text)}, entry).first->second;
}

// Paints the triangles in list order; their order and depth fields are not looked at. With a
// usable software target they go to the rasterizer, otherwise to SDL in runs of equal opacity.
void FrameRenderer::FillTriangles(const std::vector<Triangle>& tris) {
    if (tris.empty()) return;
    if (raster_.Usable()) return RasterTriangles(tris);
    // Runs of opaque triangles are drawn without blending, which covers the same pixels with the
    // same colours (SDL's software renderer blends each triangle through a surface of its own).
    std::vector<SDL_Vertex>& verts = caches_->verts;
    bool opaqueRun = false;
    auto flush = [&] {
        // Does nothing without vertices, which covers the first triangle, when no run has been
        // started yet.
        if (verts.empty()) return;
        if (opaqueRun) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer_, nullptr, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
        if (opaqueRun) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        verts.clear();
    };
    verts.clear();
    for (const Triangle& t : tris) {
        const std::array<SDL_Color, 3> colors = CornerColors(t);
        SDL_Vertex out[3];
        bool opaque = true;
        for (int i = 0; i < 3; ++i) {
            // SDL's y runs down: in a window 600 high, y = 150 becomes 450.
            out[i] = {SDL_FPoint{t.v[i].p.x, float(height_) - t.v[i].p.y}, colors[i], SDL_FPoint{0, 0}};
            // Judged on the rounded byte, so an alpha of 0.999 becomes 255 and counts as opaque.
            opaque = opaque && colors[i].a == 255;
        }
        // The finished run is drawn before the flag changes, because flush reads the flag to
        // choose the blend mode for the vertices already gathered.
        if (opaque != opaqueRun) flush();
        opaqueRun = opaque;
        verts.insert(verts.end(), out, out + 3);
    }
    flush();
}

void FrameRenderer::RasterTriangles(const std::vector<Triangle>& tris) {
    // What SDL has queued lands first; the clip is SDL's own.
    SDL_RenderFlush(renderer_);
    // Corners without and rectangles with SDL's clip share one system here, y down from the top
    // left, so the clip rectangle needs no flip.
    TriangleRaster::Clip clip{0, 0, width_, height_};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect r{};
        SDL_RenderGetClipRect(renderer_, &r);
        clip = {r.x, r.y, r.x + r.w, r.y + r.h};
    }
    // Without the lock the pixels are out of reach, and these triangles are left out.
    if (!raster_.Lock()) return;
    for (const Triangle& t : tris) {
        const std::array<SDL_Color, 3> colors = CornerColors(t);
        TriangleRaster::Corner corners[3];
        for (int i = 0; i < 3; ++i)
            corners[i] = {t.v[i].p.x, float(height_) - t.v[i].p.y, colors[i].r, colors[i].g, colors[i].b, colors[i].a};
        raster_.Fill(corners, clip);
    }
    raster_.Unlock();
}

void FrameRenderer::FillQuad(const Vector2 (&q)[4], const Color& c) {
    // Split along the diagonal from corner 0 to corner 2. Order and depth stay 0, as FillTriangles
    // paints in list order.
    std::vector<Triangle> tris{{{{q[0], c}, {q[1], c}, {q[2], c}}, 0, 0}, {{{q[0], c}, {q[2], c}, {q[3], c}}, 0, 0}};
    FillTriangles(tris);
}

void FrameRenderer::FillRounded(const Vector2 (&q)[4], const Color& c, float radius) {
    // q: bottom-left, top-left, top-right, bottom-right of an axis-aligned box.
    float x0 = std::min(q[0].x, q[2].x), x1 = std::max(q[0].x, q[2].x);
    float y0 = std::min(q[0].y, q[2].y), y1 = std::max(q[0].y, q[2].y);
    // At most half of each side, so that the arcs cannot overlap: a box of 40 by 20 with radius 30
    // gets 10.
    radius = std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2});
    if (radius < 1) return FillQuad(q, c);
    std::vector<Vector2> ring;
    // Starting at the top right and going counter-clockwise, to match the angles below: corner k
    // covers the quarter turn that begins at k times 90 degrees.
    const Vector2 centers[4] = {{x1 - radius, y1 - radius}, {x0 + radius, y1 - radius}, {x0 + radius, y0 + radius},
                                {x1 - radius, y0 + radius}};
    for (int k = 0; k < 4; ++k)
        for (int s = 0; s <= 4; ++s) {
            // Five points per corner, 22.5 degrees apart, 20 in all. For k = 1 and s = 2 the angle
            // is 90 × 1.5 = 135 degrees, the middle of the top left arc.
            float a = float(M_PI) / 2 * (k + s / 4.0f);
            ring.push_back({centers[k].x + radius * std::cos(a), centers[k].y + radius * std::sin(a)});
        }
    // The outline is convex, so a fan of triangles around the middle covers it. The modulo in the
    // loop joins the last point to the first.
    Vector2 mid{(x0 + x1) / 2, (y0 + y1) / 2};
    std::vector<Triangle> tris;
    for (size_t i = 0; i < ring.size(); ++i)
        tris.push_back({{{mid, c}, {ring[i], c}, {ring[(i + 1) % ring.size()], c}}, 0, 0});
    FillTriangles(tris);
}

FrameRenderer::Box FrameRenderer::Box::Intersect(const Box& o) const {
    // Boxes that do not meet come out inverted: 0 to 10 against 20 to 30 gives x0 = 20 and x1 =
    // 10.
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

// Adds to drawn_ in painting order while recording is on. Rect, ink and clip are all in screen
// pixels with y up, and the clip is the one in force at the call, so SetClip must have run before.
void FrameRenderer::Record(DrawnItem::Kind kind, const SceneObject* object, std::string text, const Vector2 (&q)[4],
                           Box ink, float alpha) {
    if (!recording_) return;
    DrawnItem item;
    item.kind = kind;
    item.object = object;
    item.text = std::move(text);
    item.rect = {std::min(q[0].x, q[2].x), std::min(q[0].y, q[2].y), std::max(q[0].x, q[2].x), std::max(q[0].y, q[2].y)};
    item.ink = ink;
    item.clip = {float(clip_.x0), float(clip_.y0), float(clip_.x1), float(clip_.y1)};
    item.alpha = alpha;
    drawn_.push_back(std::move(item));
}

void FrameRenderer::Draw() {
    // Advanced before any lookup, because WorldMeshOf takes an entry stamped with the current
    // frame as already checked.
    ++frame_;
    drawn_.clear();
    clip_ = Clip{0, 0, width_, height_};
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 24, 26, 32, 255);
    SDL_RenderClear(renderer_);

    // Collected once and shared by the cameras and the overlay pass.
    std::vector<CanvasBatch> canvases = CollectCanvases();
    auto cameras = Camera::AllCameras();
    // Lower depths are painted first and covered by higher ones. The sort is stable, so cameras of
    // equal depth keep the order in which they were listed.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
    // A camera whose whole rect a later camera clears to its colour leaves nothing on screen.
    auto coveredLater = [&](size_t i) {
        // Both rectangles go through ClipOf, so the test uses the same whole pixels that
        // DrawCamera clips to and fills.
        const SDL_Rect a = ClipOf(cameras[i]->PixelRect());
        for (size_t j = i + 1; j < cameras.size(); ++j) {
            const Camera& later = *cameras[j];
            // A later camera that does not clear lets the earlier picture show through, so it
            // covers nothing.
            if (!later.IsActiveAndEnabled() || !ClearsOpaque(later)) continue;
            const SDL_Rect b = ClipOf(later.PixelRect());
            if (b.x <= a.x && b.y <= a.y && b.x + b.w >= a.x + a.w && b.y + b.h >= a.y + a.h) return true;
        }
        return false;
    };
    for (size_t i = 0; i < cameras.size(); ++i)
        if (cameras[i]->IsActiveAndEnabled() && !coveredLater(i)) DrawCamera(*cameras[i], canvases);

    std::vector<CanvasBatch> overlays;
    for (const CanvasBatch& b : canvases)
        if (b.root->DrawsAsOverlay()) overlays.push_back(b);
    // Stable, so overlays with equal sorting order keep the order in which they were collected.
    std::stable_sort(overlays.begin(), overlays.end(), [](const CanvasBatch& a, const CanvasBatch& b) {
        return a.canvas->SortingOrder() < b.canvas->SortingOrder();
    });
    // A null camera means that the canvas's world corners already are screen pixels.
    for (const CanvasBatch& b : overlays) DrawCanvas(b, nullptr, Clip{0, 0, width_, height_});
    SDL_RenderSetClipRect(renderer_, nullptr);
    DrawGui();

    for (auto it = texts_.begin(); it != texts_.end();) {
        // A text last used in frame 10 survives frame 12 and goes in frame 13. This has to come
        // after all drawing, when no CachedText pointer is in use any more.
        if (frame_ - it->second.lastFrame > 2) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    // The same rule frees the meshes of renderers that are gone or no longer drawn, without those
    // having to report it.
    for (auto it = caches_->meshes.begin(); it != caches_->meshes.end();) {
        if (frame_ - it->second.checkedFrame > 2)
            it = caches_->meshes.erase(it);
        else
            ++it;
    }
    // Presenting is the caller's: a window shows the frame, a canvas keeps it.
    SDL_RenderFlush(renderer_);
}

// Lists the canvases that are painted on their own, each with its root. A nested canvas without
// its own sorting is left out, because DrawUiObject reaches it while walking the canvas above it.
std::vector<FrameRenderer::CanvasBatch> FrameRenderer::CollectCanvases() {
    std::vector<CanvasBatch> out;
    SceneObject::VisitAll(false, [&](const SceneObject& object) {
        for (Canvas* c : object.GetComponents<Canvas>()) {
            if (!c->Enabled()) continue;
            if (c->IsRootCanvas() || c->OverrideSorting()) out.push_back({c, c->RootCanvas()});
            // The first enabled canvas on an object decides; further ones are not looked at.
            break;
        }
        return false;
    });
    return out;
}

void FrameRenderer::SetClip(const Clip& c) {
    clip_ = c;
    // SDL wants the top edge with y down: with a height of 600, a clip from y 100 to 250 starts at
    // 350 and is 150 high.
    SDL_Rect r{c.x0, height_ - c.y1, c.x1 - c.x0, c.y1 - c.y0};
    SDL_RenderSetClipRect(renderer_, &r);
}

// Shrinks the clip to the mask's screen bounds and returns false when nothing is left, in which
// case callers skip the content. The clip is written after the loop, so the early return leaves it
// as it was.
bool FrameRenderer::Narrow(const RectMask& mask, Camera* camera, Clip& clip) {
    auto world = mask.GetRectTransform()->GetWorldCorners();
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Vector3& w : world) {
        Vector3 s = camera ? camera->WorldToScreenPoint(w) : w;
        if (camera && s.z <= 0) return true;  // partly behind the camera: left unclipped
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    // Taking the larger low edge and the smaller high edge can just narrow the clip, so nested
    // masks intersect.
    clip.x0 = std::max(clip.x0, int(std::lround(x0)));
    clip.y0 = std::max(clip.y0, int(std::lround(y0)));
    clip.x1 = std::min(clip.x1, int(std::lround(x1)));
    clip.y1 = std::min(clip.y1, int(std::lround(y1)));
    return !clip.Empty();
}

SDL_Rect FrameRenderer::ClipOf(const Rect& px) const {
    // The rectangle's top edge with y down: in a window 600 high, y 0 and height 150 give 450.
    return {int(px.x), int(height_ - px.y - px.height), int(px.width), int(px.height)};
}

bool FrameRenderer::ClearsOpaque(const Camera& camera) {
    // A skybox counts because DrawCamera paints it as a plain fill of the background colour, which
    // hides what was there before.
    return camera.ClearFlags() == ClearMode::SolidColor || camera.ClearFlags() == ClearMode::Skybox;
}

void FrameRenderer::DrawCamera(Camera& camera, const std::vector<CanvasBatch>& canvases) {
    Rect px = camera.PixelRect();
    // The camera's rectangle in y-up form, for clip_ and the canvases; the SDL_Rect beside it is
    // the same area with y down.
    const Clip cameraClip{int(px.x), int(px.y), int(px.x) + int(px.width), int(px.y) + int(px.height)};
    SDL_Rect clip = ClipOf(px);
    SDL_RenderSetClipRect(renderer_, &clip);
    clip_ = cameraClip;
    if (ClearsOpaque(camera)) {
        const Color& bg = camera.BackgroundColor();
        SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
        // An opaque fill: without blending SDL fills the rows instead of blending each pixel.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &clip);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    std::vector<Triangle>& tris = caches_->tris;
    tris.clear();
    const ScreenProjection view(camera);
    const float nearPlane = camera.NearClipPlane();
    auto project = [&](const Vector3& w, Vector2& out, float& depth) {
        Vector3 s = view.WorldToScreenPoint(w);
        out = Vector2(s.x, s.y);
        depth = s.z;
        // False at or before the near plane. A triangle with such a corner is dropped whole, not
        // cut at the plane.
        return s.z > nearPlane;
    };
    // `depth` (when given) replaces the triangle's own: the triangles of a sprite's art keep their order.
    // `oneSided`: wound outward, and not drawn when it shows its back (clockwise on screen).
    // `d`: the sum of the corners' depths.
    auto keep = [&](Triangle& out, float d, int order, float depth, bool oneSided) {
        if (oneSided) {
            const Vector2 a = out.v[1].p - out.v[0].p, b = out.v[2].p - out.v[0].p;
            // Twice the signed area on screen with y up. Corners (0,0), (10,0), (0,10) give 100
            // and are dropped; the reverse order gives -100 and is kept. Zero, a triangle seen
            // edge-on, is dropped as well.
            if (a.x * b.y - a.y * b.x >= 0) return;
        }
        // Wholly outside the camera's rect: nothing to draw.
        const Vector2 &p0 = out.v[0].p, &p1 = out.v[1].p, &p2 = out.v[2].p;
        // Compares bounding boxes alone. Triangles that reach partly into the rectangle pass, and
        // the clip trims them.
        if (std::max({p0.x, p1.x, p2.x}) < float(cameraClip.x0) || std::min({p0.x, p1.x, p2.x}) > float(cameraClip.x1) ||
            std::max({p0.y, p1.y, p2.y}) < float(cameraClip.y0) || std::min({p0.y, p1.y, p2.y}) > float(cameraClip.y1))
            return;
        out.order = order;
        // NaN stands for "no depth given", and then the mean of the corners is used: depths 4, 5
        // and 9 sort as 6.
        out.depth = std::isnan(depth) ? d / 3 : depth;
        tris.push_back(out);
    };
    auto addWorldTri = [&](const Tri3& t, const Color& c, int order, const Color* corners = nullptr,
                           float depth = NAN) {
        Triangle out{};
        float d = 0;
        for (int i = 0; i < 3; ++i) {
            float di;
            if (!project(t[size_t(i)], out.v[i].p, di)) return;
            out.v[i].c = corners ? corners[i] : c;
            d += di;
        }
        keep(out, d, order, depth, false);
    };
    // A mesh's corners are projected once each, then its triangles gathered from them.
    std::vector<Caches::ScreenPoint>& screen = caches_->screen;
    auto addWorldMesh = [&](const WorldMesh& world, int order) {
        // Old contents may remain after the resize, but the loop below overwrites all of them
        // before they are read.
        screen.resize(world.points.size());
        for (size_t i = 0; i < world.points.size(); ++i)
            screen[i].inFront = project(world.points[i], screen[i].p, screen[i].depth);
        for (size_t i = 0; i < world.tris.size(); ++i) {
            Triangle out{};
            float d = 0;
            bool inFront = true;
            // Stops at the first corner that is not in front, and the half-filled triangle is then
            // discarded.
            for (int k = 0; k < 3 && inFront; ++k) {
                const Caches::ScreenPoint& corner = screen[world.tris[i][size_t(k)]];
                inFront = corner.inFront;
                out.v[k] = {corner.p, world.shades[i]};
                d += corner.depth;
            }
            if (inFront) keep(out, d, order, NAN, world.oneSided[i]);
        }
    };

    RendererRegistry* registry = RendererRegistry::Current();
    if (!registry) return;
    for (const Ref<Renderer>& ref : registry->Renderers()) {
        Renderer* r = ref.Get();
        // The reference may be empty, so it is tested before use. Layers the camera does not draw
        // are skipped before any matrix work.
        if (!r || !r->IsActiveAndEnabled() || !camera.DrawsLayer(r->Owner()->Layer())) continue;
        if (auto* mesh = dynamic_cast<MeshRenderer*>(r)) {
            if (const WorldMesh* world = WorldMeshOf(*mesh)) addWorldMesh(*world, r->SortingOrder());
            continue;
        }
        Matrix4x4 m = r->GetTransform()->LocalToWorldMatrix();
        if (auto* sprite = dynamic_cast<SpriteRenderer*>(r)) {
            // A renderer without a sprite is drawn as a unit square around its centre.
            Vector2 size = sprite->GetSprite() ? sprite->GetSprite()->WorldSize() : Vector2(1, 1);
            Vector2 pivot = sprite->GetSprite() ? sprite->GetSprite()->Pivot() : Vector2(0.5f, 0.5f);
            // The pivot is the local origin: a sprite of 2 by 1 with its pivot in the middle
            // starts at (-1, -0.5).
            float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
            Vector3 a = m.MultiplyPoint3x4({x0, y0, 0}), b = m.MultiplyPoint3x4({x0, y0 + size.y, 0});
            Vector3 c = m.MultiplyPoint3x4({x0 + size.x, y0 + size.y, 0}), d = m.MultiplyPoint3x4({x0 + size.x, y0, 0});
            if (const SpriteArt* art = SpriteArt::Find(sprite->SpriteName())) {
                Vector2 centre;
                float depth = 0;
                // The depth of the sprite's centre is given to all of its triangles. They then tie
                // in the sort and keep the order of the art, and a sprite whose centre is not
                // beyond the near plane is skipped entirely.
                if (!project(m.MultiplyPoint3x4({x0 + size.x / 2, y0 + size.y / 2, 0}), centre, depth)) continue;
                // A point of the art in local space, mirrored about the pivot by the flips.
                auto local = [&](Vector2 uv) {
                    Vector3 p(x0 + uv.x * size.x, y0 + uv.y * size.y, 0);
                    // Negating mirrors about the pivot, since the pivot is at the local origin.
                    if (sprite->FlipX()) p.x = -p.x;
                    if (sprite->FlipY()) p.y = -p.y;
                    return m.MultiplyPoint3x4(p);
                };
                for (const SpriteArt::Triangle& t : art->triangles) {
                    const Color corners[3] = {t.v[0].c * sprite->GetColor(), t.v[1].c * sprite->GetColor(),
                                              t.v[2].c * sprite->GetColor()};
                    addWorldTri({local(t.v[0].p), local(t.v[1].p), local(t.v[2].p)}, corners[0], r->SortingOrder(),
                                corners, depth);
                }
                continue;
            }
            // A sprite without art is shown as a plain rectangle in a colour derived from its
            // name.
            Color col = ColorOfName(sprite->SpriteName()) * sprite->GetColor();
            addWorldTri({a, b, c}, col, r->SortingOrder());
            addWorldTri({a, c, d}, col, r->SortingOrder());
        } else if (auto* line = dynamic_cast<LineRenderer*>(r)) {
            // A copy, so moving the points to world space and closing the loop leave the
            // renderer's own list alone.
            auto pts = line->Positions();
            if (!line->UseWorldSpace())
                for (auto& p : pts) p = m.MultiplyPoint3x4(p);
            // Repeating the first point adds the closing segment. Two points already form the
            // whole line, so they are not closed.
            if (line->Loop() && pts.size() > 2) pts.push_back(pts.front());
            Vector3 side = camera.GetTransform()->Up();
            for (size_t i = 0; i + 1 < pts.size(); ++i) {
                // Width and colour are taken at the segment's start and hold for its length: three
                // points with widths 1 to 3 give segments of width 1 and 2.
                float t0 = float(i) / std::max<size_t>(1, pts.size() - 1);
                float w = line->StartWidth() + (line->EndWidth() - line->StartWidth()) * t0;
                Color col = Color::Lerp(line->StartColor(), line->EndColor(), t0);
                Vector3 off = side * (w / 2);
                addWorldTri({pts[i] - off, pts[i] + off, pts[i + 1] + off}, col, r->SortingOrder());
                addWorldTri({pts[i] - off, pts[i + 1] + off, pts[i + 1] - off}, col, r->SortingOrder());
            }
        }
    }
    for (const Ref<ParticleSystem>& ref : registry->ParticleSystems()) {
        ParticleSystem* ps = ref.Get();
        if (!ps || !ps->IsActiveAndEnabled() || !ps->IsAlive() || !camera.DrawsLayer(ps->Owner()->Layer())) continue;
        Vector3 c = ps->GetTransform()->Position();
        // The particles are not taken one by one: up to 40 small triangles stand for the system,
        // on a disc that widens with its time, from 0.2 at time 0 to 1.7 at time 1.
        int n = std::min(ps->ParticleCount(), 40);
        float spread = 0.2f + ps->GetTime() * 1.5f;
        for (int i = 0; i < n; ++i) {
            // Steps of the golden angle, about 137.5 degrees, with a radius growing as the square
            // root, spread the points evenly over the disc without visible spokes.
            float a = i * 2.39996f, rr = spread * std::sqrt((i + 0.5f) / std::max(1, n));
            Vector3 p = c + Vector3(rr * std::cos(a), rr * std::sin(a), 0);
            Vector3 s1 = p + Vector3(0.05f, 0, 0), s2 = p + Vector3(0, 0.05f, 0);
            // The fixed order 1000 paints particles after renderers with a lower sorting order,
            // whatever their depth.
            addWorldTri({p, s2, s1}, ps->StartColor(), 1000);
        }
    }
    // Triangles and canvases: by sorting order of the renderers (a world canvas counts with its
    // own sorting order, the camera canvases as 0), far to near, then by the canvases' own
    // sorting order and hierarchy order.
    using Item = Caches::Item;
    std::vector<Item>& items = caches_->items;
    items.clear();
    // For a triangle seq doubles as its index in tris, which is how the painting loop finds it
    // again.
    for (size_t i = 0; i < tris.size(); ++i) items.push_back({tris[i].order, tris[i].depth, 0, int(i), -1});
    for (size_t j = 0; j < canvases.size(); ++j) {
        Canvas* root = canvases[j].root;
        if (root->DrawsAsOverlay() || !root->IsDrawnBy(camera)) continue;
        float d = root->DistanceFrom(camera);
        // Written as a negation so that a distance that is not a number is skipped along with
        // those at or behind the camera.
        if (!(d > 0)) continue;
        const int order = root->GetRenderMode() == RenderMode::WorldSpace ? root->SortingOrder() : 0;
        // Numbered after the triangles, so on a full tie a canvas is painted over them, and
        // canvases follow their collected order.
        items.push_back({order, d, canvases[j].canvas->SortingOrder(), int(tris.size() + j), int(j)});
    }
    // Items were added in their sequence order, which breaks ties.
    auto& keyed = caches_->keyed;
    keyed.clear();
    for (const Item& item : items) {
        std::uint64_t key;
        // One item that does not fit a key spoils the radix sort for the whole list, so the loop
        // stops and the size check below selects the comparison sort.
        if (!DrawKey(item.order, item.depth, item.sorting, key)) break;
        // No item has been skipped up to here, so the size of keyed is the index of this item.
        keyed.emplace_back(key, std::uint32_t(keyed.size()));
    }
    if (keyed.size() == items.size()) {
        SortByKey(keyed, caches_->keyedScratch);
        std::vector<Item>& sorted = caches_->sortedItems;
        sorted.clear();
        for (const auto& k : keyed) sorted.push_back(items[k.second]);
        items.swap(sorted);
    } else {
        std::sort(items.begin(), items.end());
    }
    std::vector<Triangle>& run = caches_->run;
    run.clear();
    for (const Item& item : items) {
        if (item.canvas < 0) {
            run.push_back(tris[size_t(item.seq)]);
            continue;
        }
        // The waiting triangles sort before this canvas and must reach the screen first.
        FillTriangles(run);
        run.clear();
        DrawCanvas(canvases[size_t(item.canvas)], &camera, cameraClip);
        // DrawCanvas leaves the clip wherever its masks put it, so both SDL's clip and clip_ are
        // set back for the triangles that follow.
        SDL_RenderSetClipRect(renderer_, &clip);
        clip_ = cameraClip;
    }
    // Paints the triangles after the last canvas, or all of them when there was none.
    FillTriangles(run);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Returns the renderer's world-space triangles, or null when it has no mesh filter. It tries the
// cheapest test first: already checked this frame, then equal stamp, then equal matrix, and
// rebuilds when none holds. The result does not depend on a camera, so all cameras share it.
const FrameRenderer::WorldMesh* FrameRenderer::WorldMeshOf(const MeshRenderer& mesh) {
    // Creates an empty entry the first time a renderer is seen.
    WorldMesh& world = caches_->meshes[mesh.GetHandle()];
    if (world.checkedFrame == frame_) return world.valid ? &world : nullptr;
    world.checkedFrame = frame_;
    const auto* filter = mesh.GetComponent<MeshFilter>();
    world.valid = filter != nullptr;
    if (!filter) return nullptr;
    auto mat = mesh.SharedMaterial();
    const Color base = mat ? mat->GetColor() : Color(0.8f, 0.8f, 0.8f);
    const std::uint64_t stamp = mesh.GetTransform()->ChangeStamp();
    // An entry without triangles has not been built yet, so it cannot count as unchanged.
    const bool same = !world.tris.empty() && world.mesh == filter->Mesh() && SameColor(world.base, base);
    if (same && world.stamp == stamp) return &world;
    // A transform written with the values it had (an animation holding a pose) gets a new stamp
    // but the same matrix, to the bit.
    const Matrix4x4 m = mesh.GetTransform()->LocalToWorldMatrix();
    // Stored before the matrix test, so that a transform rewritten with equal values passes the
    // quicker stamp test next time.
    world.stamp = stamp;
    if (same && std::memcmp(&m, &world.matrix, sizeof m) == 0) return &world;
    world.matrix = m;
    world.mesh = filter->Mesh();
    world.base = base;
    world.tris.clear();
    world.shades.clear();
    world.oneSided.clear();
    // The closed primitives are convex around their origin: a facet faces away from the centre,
    // and when the mesh is opaque its back facets lie behind its front ones. Flattened facets whose
    // side cannot be told stay two-sided.
    const bool closed = base.a >= 1 && world.mesh != PrimitiveType::Quad && world.mesh != PrimitiveType::Plane;
    const Vector3 centre = m.MultiplyPoint3x4(Vector3(0, 0, 0));
    const IndexedPrimitive& local = LocalPrimitive(world.mesh);
    world.points.resize(local.points.size());
    for (size_t i = 0; i < local.points.size(); ++i) world.points[i] = m.MultiplyPoint3x4(local.points[i]);
    // Taken by value, because the winding may be swapped below and the shared local primitive must
    // stay as it is.
    for (std::array<std::uint16_t, 3> corners : local.tris) {
        Tri3 w{world.points[corners[0]], world.points[corners[1]], world.points[corners[2]]};
        bool oneSided = false;
        if (closed) {
            const Vector3 n = Vector3::Cross(w[1] - w[0], w[2] - w[0]);
            const Vector3 out = (w[0] + w[1] + w[2]) * (1.0f / 3) - centre;
            // Positive when the facet's normal points away from the centre, negative when the
            // winding runs the other way, as a mirroring scale causes.
            const float side = Vector3::Dot(n, out);
            // Relative to both lengths, so the test is about the angle and works at any scale. A
            // facet without area gives 0 > 0, which is false, and stays two-sided.
            if (std::fabs(side) > 1e-4f * n.Magnitude() * out.Magnitude()) {
                if (side < 0) {
                    // The positions and the stored indices are swapped together: the first go into
                    // the shading, the second into the test in DrawCamera.
                    std::swap(w[1], w[2]);
                    std::swap(corners[1], corners[2]);
                }
                oneSided = true;
            }
        }
        world.tris.push_back(corners);
        world.shades.push_back(ShadeFacet(base, w[0], w[1], w[2]));
        world.oneSided.push_back(oneSided);
    }
    return &world;
}

void FrameRenderer::DrawCanvas(const CanvasBatch& batch, Camera* camera, Clip clip) {
    const SceneObject* object = batch.canvas->Owner();
    // A nested canvas is clipped by the masks above it inside its root canvas.
    if (batch.canvas != batch.root) {
        const SceneObject* top = batch.root->Owner();
        for (Transform* t = object->GetTransform()->Parent(); t; t = t->Parent()) {
            // One mask that leaves nothing visible hides the canvas, and the rest of the walk is
            // pointless.
            if (RectMask* mask = RectMask::On(t->Owner()); mask && !Narrow(*mask, camera, clip)) return;
            // Tested after the mask, so that a mask on the root canvas's own object still applies.
            if (t->Owner() == top) break;
        }
    }
    SetClip(clip);
    DrawUiObject(*object, *object, camera, clip);
}

// Paints an object, then its children in order, so children cover their parent and later siblings
// cover earlier ones. The clip passed in must already be set in SDL, and it is set again before a
// masked object returns.
void FrameRenderer::DrawUiObject(const SceneObject& object, const SceneObject& batchObject, Camera* camera,
                                 const Clip& clip) {
    // The object's own flag is enough for children, since an inactive parent has already ended the
    // walk above them.
    if (!object.ActiveSelf()) return;
    // The canvas being drawn is exempt; otherwise one with its own sorting would skip itself.
    if (&object != &batchObject)
        for (Canvas* c : object.GetComponents<Canvas>()) {
            if (!c->Enabled()) continue;
            if (c->OverrideSorting()) return;  // drawn as a canvas of its own
            break;
        }
    // A copy: the narrowed clip goes to the children, while the original is kept for restoring.
    Clip inner = clip;
    RectMask* mask = RectMask::On(&object);
    if (mask) {
        if (!Narrow(*mask, camera, inner)) return;
        SetClip(inner);
    }
    for (auto& comp : object.Components()) {
        if (auto* img = dynamic_cast<const Image*>(comp.get()); img && img->Enabled()) DrawImage(*img, camera);
        if (auto* lbl = dynamic_cast<const Label*>(comp.get()); lbl && lbl->Enabled()) DrawLabel(*lbl, camera);
    }
    Transform* t = object.GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) DrawUiObject(*t->GetChild(i)->Owner(), batchObject, camera, inner);
    // Siblings without a mask do not set a clip themselves and would otherwise be cut by this one.
    if (mask) SetClip(clip);
}

// False when a corner lies behind the camera.
static bool ScreenCorners(const RectTransform& rt, Camera* camera, Vector2 (&out)[4]) {
    auto world = rt.GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        Vector3 s = camera ? camera->WorldToScreenPoint(world[size_t(i)]) : world[size_t(i)];
        // A point at or behind the camera has no usable screen position, so one such corner drops
        // the whole item.
        if (camera && s.z <= 0) return false;
        out[i] = Vector2(s.x, s.y);
    }
    return true;
}

void FrameRenderer::DrawImage(const Image& image, Camera* camera) {
    auto* rt = image.GetRectTransform();
    if (!rt) return;
    Vector2 q[4];
    if (!ScreenCorners(*rt, camera, q)) return;
    Color c = image.GetColor();
    c.a = image.EffectiveAlpha();
    // About half a step of 1/255: less than this would round to an alpha of 0.
    if (c.a <= 0.002f) return;
    if (const SpriteArt* art = SpriteArt::Find(image.SpriteName())) return DrawArt(*art, q, c, FilledBox(image));
    if (image.GetType() == Image::Type::Filled && image.FillAmount() < 1.0f) {
        float f = std::clamp(image.FillAmount(), 0.0f, 1.0f);
        bool vertical = image.GetFillMethod() == Image::FillMethod::Vertical;
        bool fromEnd = image.FillOrigin() == 1;
        // Shrink along the fill axis (radial fills are drawn as horizontal ones).
        auto lerp = [](Vector2 a, Vector2 b, float t) { return Vector2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t); };
        if (vertical) {
            if (fromEnd) {
                // Moves the edge opposite the origin. With the bottom at 0, the top at 100 and f =
                // 0.25, the bottom edge goes to 75 and the upper quarter remains.
                q[0] = lerp(q[1], q[0], f);
                q[3] = lerp(q[2], q[3], f);
            } else {
                q[1] = lerp(q[0], q[1], f);
                q[2] = lerp(q[3], q[2], f);
            }
        } else if (fromEnd) {
            q[0] = lerp(q[3], q[0], f);
            q[1] = lerp(q[2], q[1], f);
        } else {
            // Filled from the left: a box from 0 to 200 with f = 0.3 ends at 60.
            q[3] = lerp(q[0], q[3], f);
            q[2] = lerp(q[1], q[2], f);
        }
    }
    // Recorded after the cut, so the rectangle is the part that is really filled.
    Record(DrawnItem::Kind::Image, image.Owner(), {}, q, {}, c.a);
    const std::string& name = image.SpriteName();
    if (name.empty()) {
        FillQuad(q, c);
        return;
    }
    Color tint = ColorOfName(name) * c;
    tint.a = c.a;
    float w = std::fabs(q[2].x - q[0].x), h = std::fabs(q[2].y - q[0].y);
    // The radius is 18 percent of the shorter side, so 9 pixels for a box of 100 by 50.
    FillRounded(q, tint, std::min(w, h) * 0.18f);
    // An icon-shaped stand-in shows the sprite's initial; a banner or bar does not (text lies on it).
    if (std::min(w, h) >= 24 && std::max(w, h) <= 2 * std::min(w, h)) {
        std::string initial(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
        Color ink(1, 1, 1, c.a * 0.85f);
        DrawText(initial, int(std::min(w, h) * 0.5f), 1.0f, ink, std::min(q[0].x, q[2].x), std::min(q[0].y, q[2].y), w, h, 1,
                 1, false);
    }
}

// The same cut as in DrawImage, expressed in the sprite's unit square. The two have to change
// together. With f = 0.25 from the far end, a vertical fill gives y 0.75 and height 0.25.
Rect FrameRenderer::FilledBox(const Image& image) {
    if (image.GetType() != Image::Type::Filled || image.FillAmount() >= 1.0f) return {0, 0, 1, 1};
    const float f = std::clamp(image.FillAmount(), 0.0f, 1.0f);
    const bool fromEnd = image.FillOrigin() == 1;
    // Radial fills are drawn as horizontal ones.
    if (image.GetFillMethod() == Image::FillMethod::Vertical) return {0, fromEnd ? 1 - f : 0, 1, f};
    return {fromEnd ? 1 - f : 0, 0, f, 1};
}

void FrameRenderer::DrawArt(const SpriteArt& art, const Vector2 (&q)[4], const Color& tint, const Rect& box) {
    // (u, v) of the sprite's unit square on the quad: bottom-left, top-left, top-right, bottom-right.
    auto at = [&](Vector2 uv) { return q[0] + (q[3] - q[0]) * uv.x + (q[1] - q[0]) * uv.y; };
    const bool whole = box.x <= 0 && box.y <= 0 && box.XMax() >= 1 && box.YMax() >= 1;
    std::vector<Triangle> tris;
    tris.reserve(art.triangles.size());
    std::vector<SpriteArt::Triangle> cut;
    for (const SpriteArt::Triangle& t : art.triangles) {
        // Clip adds its pieces to cut, so the last triangle's pieces must go first.
        cut.clear();
        if (whole)
            cut.push_back(t);
        else
            SpriteArt::Clip(t, box, cut);
        for (const SpriteArt::Triangle& piece : cut) {
            Triangle out{};
            for (int i = 0; i < 3; ++i) out.v[i] = {at(piece.v[i].p), piece.v[i].c * tint};
            tris.push_back(out);
        }
    }
    FillTriangles(tris);
    // Captions are placed in the bounds of the full quad, so a partial fill does not shift or
    // shrink them.
    const float x = std::min({q[0].x, q[1].x, q[2].x, q[3].x}), y = std::min({q[0].y, q[1].y, q[2].y, q[3].y});
    const float w = std::max({q[0].x, q[1].x, q[2].x, q[3].x}) - x, h = std::max({q[0].y, q[1].y, q[2].y, q[3].y}) - y;
    for (const SpriteArt::Caption& caption : art.captions) {
        // The caption's size is a fraction of the height: 0.5 on a quad 40 high gives 20 pixels,
        // and never less than 4.
        const int size = std::max(4, int(std::lround(caption.size * h)));
        DrawText(caption.text, size, 1.0f, caption.color * tint, x + caption.box.x * w, y + caption.box.y * h,
                 caption.box.width * w, caption.box.height * h, 1, 1, false);
    }
}

void FrameRenderer::DrawLabel(const Label& label, Camera* camera) {
    auto* rt = label.GetRectTransform();
    if (!rt || label.Text().empty()) return;
    Vector2 q[4];
    if (!ScreenCorners(*rt, camera, q)) return;
    float w = std::fabs(q[2].x - q[0].x), h = std::fabs(q[2].y - q[0].y);
    Rect local = rt->GetRect();
    // Screen pixels per layout unit. A label 60 units high that appears 30 pixels high has scale
    // 0.5, and its font size 24 is rendered at 12. A rect without height falls back to 1.
    float scale = local.height > 0 ? h / local.height : 1.0f;
    Color c = label.GetColor();
    c.a = label.EffectiveAlpha();
    if (c.a <= 0.002f) return;
    // Read as row times 3 plus column, counted from the top left: 5 gives column 2 and row 1,
    // right-aligned and vertically centred.
    int anchor = static_cast<int>(label.Alignment());
    Box ink = DrawText(label.Text(), std::max(4, int(std::lround(label.FontSize() * scale))), scale, c,
                       std::min(q[0].x, q[2].x), std::min(q[0].y, q[2].y), w, h, anchor % 3, anchor / 3,
                       label.RichText());
    // Comes after the drawing because the ink box is known just then.
    Record(DrawnItem::Kind::Label, label.Owner(), label.Text(), q, ink, c.a);
}

// Splits the text into words, breaks them into lines that fit w, and draws each word as its own
// cached texture. Alignments are 0 for left or top, 1 for the middle, and otherwise right or
// bottom. Returns the bounds of the visible pixels with y up.
FrameRenderer::Box FrameRenderer::DrawText(const std::string& text, int pixelSize, float scale, const Color& color,
                                           float x, float y, float w, float h, int hAlign, int vAlign, bool rich) {
    struct Word {
        CachedText* tex;
        Color color;
        bool newline;
    };
    std::vector<Word> words;
    // A size of 0 in the plain run means that pixelSize applies.
    std::vector<RichTextRun> runs = rich ? RichText::Parse(text, color) : std::vector<RichTextRun>{{text, color, 0}};
    for (auto& run : runs) {
        int size = run.absoluteSize > 0 ? std::max(4, int(std::lround(run.absoluteSize * scale))) : pixelSize;
        size_t start = 0;
        while (start <= run.text.size()) {
            size_t end = run.text.find_first_of(" \n", start);
            // Spaces separate words and are not kept, so several in a row act as one. "a b" with a
            // line break and "c" gives a, b, a newline mark and c.
            const std::string_view piece =
                std::string_view(run.text).substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!piece.empty()) words.push_back({Text(piece, size, run.color), run.color, false});
            if (end == std::string::npos) break;
            if (run.text[end] == '\n') words.push_back({nullptr, run.color, true});
            start = end + 1;
        }
    }
    // The base font sets the width of a space and the least line height, also for runs in other
    // sizes.
    TTF_Font* font = Font(pixelSize);
    if (!font) return {};
    int space = 0, lineH = TTF_FontLineSkip(font);
    TTF_SizeUTF8(font, " ", &space, nullptr);
    // Lay words out in lines that fit the width.
    struct Line {
        // Points into words, which must not grow from here on.
        std::vector<Word*> words;
        int width = 0;
        int height = 0;
    };
    std::vector<Line> lines(1);
    for (auto& word : words) {
        if (word.newline) {
            lines.emplace_back();
            continue;
        }
        if (!word.tex) continue;
        Line& cur = lines.back();
        int add = word.tex->w + (cur.words.empty() ? 0 : space);
        // A line's first word is placed even if it is too wide, so no empty line is made for it.
        // With w = 100 and a space of 5, a line of 60 and a word of 40 come to 105, and the word
        // starts a new line with width 40.
        if (!cur.words.empty() && cur.width + add > w + 0.5f) {
            lines.emplace_back();
            add = word.tex->w;
        }
        lines.back().words.push_back(&word);
        lines.back().width += add;
        lines.back().height = std::max(lines.back().height, word.tex->h);
    }
    int total = 0;
    // An empty line has height 0 and still takes a full line here, which keeps blank lines
    // visible.
    for (auto& l : lines) total += std::max(l.height, lineH);
    // Top edge in SDL coordinates (y down).
    float top = float(height_) - (y + h);
    // Text lower than the box is shifted by the spare height: 100 against 40 gives 30 when
    // centred. Text that is too tall sticks out equally at both ends.
    float cursorY = vAlign == 0 ? top : vAlign == 1 ? top + (h - total) / 2 : top + h - total;
    Box ink{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (auto& l : lines) {
        float cursorX = hAlign == 0 ? x : hAlign == 1 ? x + (w - l.width) / 2 : x + w - l.width;
        int lh = std::max(l.height, lineH);
        for (Word* word : l.words) {
            // Words are set on the bottom of the line: a word 12 high in a line of 20 starts 8
            // lower.
            SDL_FRect dst{cursorX, cursorY + (lh - word->tex->h), float(word->tex->w), float(word->tex->h)};
            // Needed before each copy, because the texture is shared by texts with other alphas.
            SDL_SetTextureAlphaMod(word->tex->texture, Byte(word->color.a));
            SDL_RenderCopyF(renderer_, word->tex->texture, nullptr, &dst);
            if (word->tex->inkX1 > word->tex->inkX0) {
                ink.x0 = std::min(ink.x0, dst.x + float(word->tex->inkX0));
                ink.x1 = std::max(ink.x1, dst.x + float(word->tex->inkX1));
                // The flip to y up swaps the edges: the lower ink edge, inkY1, gives the smaller
                // y.
                ink.y0 = std::min(ink.y0, float(height_) - (dst.y + float(word->tex->inkY1)));
                ink.y1 = std::max(ink.y1, float(height_) - (dst.y + float(word->tex->inkY0)));
            }
            cursorX += word->tex->w + space;
        }
        cursorY += lh;
    }
    // Without visible pixels the box is still inverted and infinite, so a default one is returned.
    return ink.Empty() ? Box{} : ink;
}

}  // namespace eng

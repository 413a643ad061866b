/*
 * Scan-converts triangles into a 32-bit surface. The constructor learns where the channels sit and
 * accepts the surface only if its layout fits; Lock refuses an unusable one, so the order is Lock,
 * a run of Fill calls, Unlock. Fill sorts the corners by height, walks the rows between the top
 * and bottom corner and finds each row's span between two edges. An opaque single colour is
 * written directly; otherwise Span steps the colour along the row and blends it. Fill calls share
 * nothing but the target and its format.
 */
#include "platform/frontend/TriangleRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

/// The edge from a to b (a above: a.y < b.y). Both triangles of a shared edge order its ends
/// alike, so they find the same x on every row.
struct Edge {
    float x, y, slope;
    // A level edge would divide by zero, so it gets slope 0.
    Edge(const TriangleRaster::Corner& a, const TriangleRaster::Corner& b)
        : x(a.x), y(a.y), slope(b.y > a.y ? (b.x - a.x) / (b.y - a.y) : 0) {}
    float At(float row) const { return x + (row - y) * slope; }
};

/// The smallest whole number at or above v, for v within the surface's reach.
inline int Ceil(float v) {
    // The cast cuts towards zero, and the comparison adds one where that fell below v: 2.3 gives 2
    // + 1 = 3, 2.0 stays 2, and -1.5 is cut to -1, which is already the ceiling. A value outside
    // int's range must not get here, so Fill bounds its values first.
    const int i = static_cast<int>(v);
    return i + (v > static_cast<float>(i));
}

// The clamp stops a stepped colour that drifts past the range from spilling into the neighbouring
// channel's bits; 255 + 0.5 still truncates to 255.
inline std::uint32_t Channel(float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

}  // namespace

TriangleRaster::TriangleRaster(SDL_Surface* target) : target_(target) {
    if (!target || target->format->BytesPerPixel != 4) return;
    const SDL_PixelFormat* f = target->format;
    rShift_ = f->Rshift, gShift_ = f->Gshift, bShift_ = f->Bshift, aShift_ = f->Ashift;
    aMask_ = f->Amask;
    // Four bytes a pixel is not enough: each colour mask must be a full 8 bits at its shift, which
    // rules out layouts with 10-bit channels. A surface without an alpha channel (mask 0) is
    // accepted.
    usable_ = f->Rmask == 0xFFu << rShift_ && f->Gmask == 0xFFu << gShift_ && f->Bmask == 0xFFu << bShift_ &&
              (aMask_ == 0 || aMask_ == 0xFFu << aShift_);
}

// usable_ is tested first because target_ may be null. Unlock has no such test, so call it after a
// successful Lock.
bool TriangleRaster::Lock() { return usable_ && (!SDL_MUSTLOCK(target_) || SDL_LockSurface(target_) == 0); }

void TriangleRaster::Unlock() {
    if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
}

void TriangleRaster::Fill(const Corner (&in)[3], const Clip& clipIn) {
    for (const Corner& c : in)
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) return;
    // The caller's clip is cut down to the surface, which keeps the row writes below inside its
    // pixels.
    const Clip clip{std::max(clipIn.x0, 0), std::max(clipIn.y0, 0), std::min(clipIn.x1, target_->w),
                    std::min(clipIn.y1, target_->h)};
    if (clip.x1 <= clip.x0 || clip.y1 <= clip.y0) return;
    Corner v[3] = {in[0], in[1], in[2]};
    // Three compare-and-swap steps order the corners from top to bottom: heights 5, 3, 1 become 3,
    // 5, 1, then 3, 1, 5, then 1, 3, 5.
    if (v[1].y < v[0].y) std::swap(v[0], v[1]);
    if (v[2].y < v[1].y) std::swap(v[1], v[2]);
    if (v[1].y < v[0].y) std::swap(v[0], v[1]);
    const float ex1 = v[1].x - v[0].x, ey1 = v[1].y - v[0].y, ex2 = v[2].x - v[0].x, ey2 = v[2].y - v[0].y;
    const float area = ex1 * ey2 - ex2 * ey1;
    // This is twice the signed area; either winding works, since the sign cancels in the colour
    // slopes. Slivers are dropped before anything divides by it, and the negated test also drops a
    // NaN.
    if (!(std::fabs(area) > 1e-6f)) return;
    // Rows and columns are bounded to just outside the clip before they become whole numbers.
    const float lowY = float(clip.y0) - 1, highY = float(clip.y1) + 1, lowX = float(clip.x0) - 1,
                highX = float(clip.x1) + 1;
    if (v[2].y < lowY || v[0].y > highY) return;
    const float minX = std::min({v[0].x, v[1].x, v[2].x}), maxX = std::max({v[0].x, v[1].x, v[2].x});
    if (maxX < lowX || minX > highX) return;
    // A row counts when its centre lies in [top, bottom). For a triangle from y 2.5 to 5.0, y0 =
    // Ceil(2.0) = 2 and y1 = Ceil(4.5) = 5, so rows 2, 3 and 4 are filled.
    const int y0 = std::max(clip.y0, Ceil(std::max(v[0].y, lowY) - 0.5f));
    const int y1 = std::min(clip.y1, Ceil(std::min(v[2].y, highY) - 0.5f));
    if (y1 <= y0) return;

    // Colour as a plane over the triangle: at (x, y) it is c0 + dx * (x - x0) + dy * (y - y0).
    float c0[4] = {float(v[0].r), float(v[0].g), float(v[0].b), float(v[0].a)};
    float dx[4] = {0, 0, 0, 0}, dy[4] = {0, 0, 0, 0};
    const bool uniform = v[0].r == v[1].r && v[0].r == v[2].r && v[0].g == v[1].g && v[0].g == v[2].g &&
                         v[0].b == v[1].b && v[0].b == v[2].b && v[0].a == v[1].a && v[0].a == v[2].a;
    if (!uniform) {
        const float c1[4] = {float(v[1].r), float(v[1].g), float(v[1].b), float(v[1].a)};
        const float c2[4] = {float(v[2].r), float(v[2].g), float(v[2].b), float(v[2].a)};
        for (int k = 0; k < 4; ++k) {
            // Solves the two edge equations for the colour change per pixel. With corners (0,0),
            // (10,0), (0,10) and reds 0, 100, 0 the area term is 100, so dx = 100 * 10 / 100 = 10
            // and dy = 0.
            dx[k] = ((c1[k] - c0[k]) * ey2 - (c2[k] - c0[k]) * ey1) / area;
            dy[k] = ((c2[k] - c0[k]) * ex1 - (c1[k] - c0[k]) * ex2) / area;
        }
    }
    const std::uint32_t solid = std::uint32_t(v[0].r) << rShift_ | std::uint32_t(v[0].g) << gShift_ |
                                std::uint32_t(v[0].b) << bShift_ | (aMask_ ? 0xFFu << aShift_ : 0);
    const bool opaqueUniform = uniform && v[0].a == 255;
    auto* pixels = static_cast<std::uint8_t*>(target_->pixels);
    const Edge longEdge(v[0], v[2]), upper(v[0], v[1]), lower(v[1], v[2]);
    for (int py = y0; py < y1; ++py) {
        const float cy = float(py) + 0.5f;
        const float xa = longEdge.At(cy);
        // The long edge spans the whole height; the other side follows the upper edge down to the
        // middle corner and the lower edge after it. The middle corner may be on either side,
        // hence the min and max below.
        const float xb = cy < v[1].y ? upper.At(cy) : lower.At(cy);
        // Finite but huge corners can still overflow in the edge arithmetic.
        if (!std::isfinite(xa) || !std::isfinite(xb)) continue;
        const float left = std::clamp(std::min(xa, xb), lowX, highX), right = std::clamp(std::max(xa, xb), lowX, highX);
        // Centres with left <= x + 0.5 < right.
        const int x0 = std::max(clip.x0, Ceil(left - 0.5f));
        // For left 1.2 and right 3.5 this fills x = 1 and 2; pixel 3, whose centre is exactly on
        // the right edge, is left to the neighbouring triangle.
        const int x1 = std::min(clip.x1, Ceil(right - 0.5f));
        if (x1 <= x0) continue;
        // The pitch is in bytes and may include padding, so the row is found before the cast to
        // pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + std::ptrdiff_t(py) * target_->pitch);
        if (opaqueUniform) {
            std::fill(row + x0, row + x1, solid);
            continue;
        }
        // The colour plane is evaluated at the centre of the first pixel after clipping, so a
        // clipped span starts with the right colour.
        const float ox = float(x0) + 0.5f - v[0].x, oy = cy - v[0].y;
        Span(row, x0, x1, c0[0] + dx[0] * ox + dy[0] * oy, c0[1] + dx[1] * ox + dy[1] * oy,
             c0[2] + dx[2] * ox + dy[2] * oy, c0[3] + dx[3] * ox + dy[3] * oy, dx[0], dx[1], dx[2], dx[3]);
    }
}

void TriangleRaster::Span(std::uint32_t* row, int x0, int x1, float r, float g, float b, float a, float dr, float dg,
                          float db, float da) {
    const std::uint32_t opaqueAlpha = aMask_ ? 0xFFu << aShift_ : 0;
    for (int x = x0; x < x1; ++x, r += dr, g += dg, b += db, a += da) {
        const std::uint32_t sr = Channel(r), sg = Channel(g), sb = Channel(b), sa = Channel(a);
        if (sa == 0) continue;
        if (sa == 255) {
            row[x] = sr << rShift_ | sg << gShift_ | sb << bShift_ | opaqueAlpha;
            continue;
        }
        const std::uint32_t d = row[x], keep = 255 - sa;
        const std::uint32_t dr8 = (d >> rShift_) & 0xFF, dg8 = (d >> gShift_) & 0xFF, db8 = (d >> bShift_) & 0xFF;
        // Adding 127 rounds the division to the nearest value: 200 at alpha 128 over 100 is (25600
        // + 12700 + 127) / 255 = 150.
        const std::uint32_t nr = (sr * sa + dr8 * keep + 127) / 255, ng = (sg * sa + dg8 * keep + 127) / 255,
                            nb = (sb * sa + db8 * keep + 127) / 255;
        std::uint32_t out = nr << rShift_ | ng << gShift_ | nb << bShift_;
        if (aMask_) {
            const std::uint32_t da8 = (d >> aShift_) & 0xFF;
            // An opaque destination stays opaque: alpha 128 over 255 gives (32640 + 32385 + 127) /
            // 255 = 255.
            out |= ((sa * 255 + da8 * keep + 127) / 255) << aShift_;
        }
        row[x] = out;
    }
}

}  // namespace eng

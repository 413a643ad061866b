#pragma once
// Fills triangles with a colour at each corner straight into a 32-bit surface, a row span at a
// time: the software path's triangles, without SDL's per-triangle set-up. Pixel centres inside
// a triangle are filled, a centre on a shared edge by exactly one of the two triangles, so
// translucent meshes blend each pixel once. Opaque pixels are written; translucent ones blended
// as SDL's blend mode does (colour over by alpha, alpha added). The caller flushes SDL's queued
// drawing first, so the order with SDL's own drawing holds.
#include <cstdint>

struct SDL_Surface;

namespace eng {

class TriangleRaster {
public:
    /// Screen pixels, y down (SDL's), with a colour of 0-255 channels.
    struct Corner {
        float x, y;
        std::uint8_t r, g, b, a;
    };
    /// Pixels x0 <= x < x1, y0 <= y < y1, y down.
    struct Clip {
        int x0, y0, x1, y1;
    };

    /// Null or a surface of another pixel size: Usable() is false.
    explicit TriangleRaster(SDL_Surface* target);
    bool Usable() const { return usable_; }

    /// Locks the surface for a run of Fill calls (Unlock after).
    bool Lock();
    void Unlock();
    /// Fills one triangle inside the clip; the surface must be locked.
    void Fill(const Corner (&v)[3], const Clip& clip);

private:
    void Span(std::uint32_t* row, int x0, int x1, float r, float g, float b, float a, float dr, float dg, float db,
              float da);

    SDL_Surface* target_;
    bool usable_ = false;
    int rShift_ = 0, gShift_ = 0, bShift_ = 0, aShift_ = 0;
    std::uint32_t aMask_ = 0;
};

}  // namespace eng

/*
 * Collects coloured triangle parts through chained calls, then flattens them into one
 * back-to-front list of 2D triangles in the sprite's unit square. The adders only store their
 * parts; the turn, outline width and captions are read when a bake runs, so they may be set before
 * or after the parts. The two public bakes differ in how they choose scale, origin and ink width,
 * and BakeMapped does the sorting, shading, outlining and clipping for both.
 */
#include "content/templates/art/SpriteBaker.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"

namespace content {
namespace {

using eng::Color;
using eng::MeshTriangle;
using eng::SpriteArt;
using eng::Vector2;
using eng::Vector3;

const Color kInk{0.10f, 0.09f, 0.14f};

// Blends a darkened colour towards kInk: a red of 1 gives 0.35 * 0.45 + 0.10 * 0.55 = 0.2125.
// Alpha is copied back so a translucent part keeps an equally translucent outline.
Color InkOf(const Color& c) {
    Color ink = Color::LerpUnclamped(c * 0.35f, kInk, 0.55f);
    ink.a = c.a;
    return ink;
}

// Mean z of the corners. The viewer is on the +z side, so sorting by ascending depth draws the far
// facets first.
float Depth(const MeshTriangle& t) { return (t[0].z + t[1].z + t[2].z) / 3; }

}  // namespace

SpriteBaker& SpriteBaker::Turn(Vector3 euler) {
    turn_ = euler;
    return *this;
}

SpriteBaker& SpriteBaker::Outline(float share) {
    outline_ = share;
    return *this;
}

SpriteBaker& SpriteBaker::Add(const MeshSpec& part, bool outline) {
    std::vector<MeshTriangle> local;
    eng::AppendPrimitiveTriangles(part.mesh, local);
    // The part's own transform is applied here, once, so stored facets are all in model space and
    // the later turn rotates the model as a whole.
    const eng::Matrix4x4 m = eng::Matrix4x4::TRS(part.position, eng::Quaternion::Euler(part.euler), part.scale);
    for (auto& t : local)
        for (auto& p : t) p = m.MultiplyPoint3x4(p);
    parts_.push_back({std::move(local), part.color, part.order, outline, false});
    return *this;
}

SpriteBaker& SpriteBaker::AddFacets(const std::vector<MeshTriangle>& facets, const Color& color, int order,
                                    bool outline) {
    parts_.push_back({facets, color, order, outline, false});
    return *this;
}

SpriteBaker& SpriteBaker::AddPolygon(const std::vector<Vector2>& points, float z, const Color& color, int order,
                                     bool outline) {
    std::vector<MeshTriangle> fan;
    // A fan around the first point, n points giving n - 2 triangles, which is why the polygon must
    // be convex. Fewer than three points store an empty part that BakeMapped skips.
    for (size_t i = 1; i + 1 < points.size(); ++i)
        fan.push_back({Vector3(points[0].x, points[0].y, z), Vector3(points[i].x, points[i].y, z),
                       Vector3(points[i + 1].x, points[i + 1].y, z)});
    parts_.push_back({std::move(fan), color, order, outline, true});
    return *this;
}

SpriteBaker& SpriteBaker::Caption(const std::string& text, eng::Rect box, float size, const Color& color) {
    captions_.push_back({text, box, size, color});
    return *this;
}

std::shared_ptr<const SpriteArt> SpriteBaker::Bake(float aspect) const {
    const eng::Quaternion q = eng::Quaternion::Euler(turn_);
    // Bounds are measured after the turn, since that is what the viewer sees.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Part& part : parts_)
        for (const auto& t : part.facets)
            for (const auto& p : t) {
                const Vector3 r = q * p;
                x0 = std::min(x0, r.x);
                x1 = std::max(x1, r.x);
                y0 = std::min(y0, r.y);
                y1 = std::max(y1, r.y);
            }
    // Written as negations so NaN fails too. A model without parts, or with no width or height
    // once turned, gives empty art, and its captions are not carried over.
    if (!(x1 > x0) || !(y1 > y0) || !(aspect > 0)) return std::make_shared<SpriteArt>();
    // Sprite units: the height is 1, the width `aspect`.
    const float ink = outline_ * std::min(aspect, 1.0f);
    // The tighter direction decides, after room for ink on both sides. With aspect 1, outline
    // 0.035 and a model 2 wide and 1 high, s = min(0.93 / 2, 0.93 / 1) = 0.465.
    const float s = std::min((aspect - 2 * ink) / (x1 - x0), (1 - 2 * ink) / (y1 - y0));
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // The origin is the model point that lands on the sprite's (0, 0), placed so that (cx, cy)
    // lands on (0.5, 0.5). Ink is divided by s because BakeMapped widens outlines in model units,
    // before scaling.
    auto art = BakeMapped(s / aspect, s, {cx - aspect / 2 / s, cy - 0.5f / s}, ink / s);
    art->aspect = aspect;
    return art;
}

std::shared_ptr<const SpriteArt> SpriteBaker::BakeWindow(eng::Rect window) const {
    if (!(window.width > 0) || !(window.height > 0)) return std::make_shared<SpriteArt>();
    // The window is already in model units, so the ink needs no conversion here.
    auto art = BakeMapped(1 / window.width, 1 / window.height, window.Min(),
                          outline_ * std::min(window.width, window.height));
    art->aspect = window.width / window.height;
    return art;
}

std::shared_ptr<SpriteArt> SpriteBaker::BakeMapped(float scaleX, float scaleY, Vector2 origin, float ink) const {
    const eng::Quaternion q = eng::Quaternion::Euler(turn_);
    struct Turned {
        const Part* part;
        std::vector<MeshTriangle> facets;
        Vector2 centre;
        float depth;
    };
    std::vector<Turned> turned;
    for (const Part& part : parts_) {
        // Works on a copy of the facets: parts_ stays unturned and the same baker can be baked
        // again.
        Turned t{&part, part.facets, {0, 0}, 0};
        float n = 0;
        for (auto& f : t.facets)
            for (auto& p : f) {
                p = q * p;
                t.centre += Vector2(p.x, p.y);
                t.depth += p.z;
                ++n;
            }
        // An empty part would divide by zero below.
        if (n == 0) continue;
        t.centre *= 1 / n;
        t.depth /= n;
        std::stable_sort(t.facets.begin(), t.facets.end(),
                         [](const MeshTriangle& a, const MeshTriangle& b) { return Depth(a) < Depth(b); });
        turned.push_back(std::move(t));
    }
    // Explicit order wins over depth, and the stable sort keeps the order of adding for ties.
    std::stable_sort(turned.begin(), turned.end(), [](const Turned& a, const Turned& b) {
        return a.part->order != b.part->order ? a.part->order < b.part->order : a.depth < b.depth;
    });

    auto art = std::make_shared<SpriteArt>();
    const eng::Rect unit(0, 0, 1, 1);
    auto toSprite = [&](Vector2 p) { return Vector2((p.x - origin.x) * scaleX, (p.y - origin.y) * scaleY); };
    // A little more light at the top of the sprite.
    auto lit = [](Color c, float v) {
        // From 0.9 at the bottom edge to 1.1 at the top. The clamp matters for corners outside the
        // sprite, which are lit before clipping.
        const float k = 0.9f + 0.2f * std::clamp(v, 0.0f, 1.0f);
        return Color(std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a);
    };
    auto emit = [&](const SpriteArt::Triangle& t) { SpriteArt::Clip(t, unit, art->triangles); };
    for (const Turned& t : turned) {
        if (t.part->outline && ink > 0) {
            const Color c = InkOf(t.part->color);
            // The outline is the whole part grown by the ink width and drawn first; the fill then
            // covers all but the rim. Doing this facet by facet would leave ink lines inside the
            // shape.
            for (const auto& f : t.facets) {
                SpriteArt::Triangle out;
                for (int i = 0; i < 3; ++i) {
                    Vector2 p(f[size_t(i)].x, f[size_t(i)].y);
                    Vector2 away = p - t.centre;
                    const float len = away.Magnitude();
                    // Moves the corner outwards by exactly ink: an offset of (3, 4) with ink 0.5
                    // grows by (0.3, 0.4). A corner on the centre has no direction and stays put.
                    if (len > 1e-6f) p += away * (ink / len);
                    out.v[i] = {toSprite(p), c};
                }
                emit(out);
            }
        }
        for (const auto& f : t.facets) {
            const Color base = t.part->flat ? t.part->color : eng::ShadeFacet(t.part->color, f[0], f[1], f[2]);
            SpriteArt::Triangle out;
            for (int i = 0; i < 3; ++i) {
                const Vector2 p = toSprite(Vector2(f[size_t(i)].x, f[size_t(i)].y));
                out.v[i] = {p, lit(base, p.y)};
            }
            emit(out);
        }
    }
    art->captions = captions_;
    return art;
}

}  // namespace content

#pragma once
// Outlines of flat shapes for SpriteBaker::AddPolygon: fans around a centre point.
#include <cmath>
#include <vector>

#include "platform/math/Vector2.h"

namespace content::shapes {

/// A star of `points` tips around a centre, the first tip straight up.
inline std::vector<eng::Vector2> Star(eng::Vector2 centre, float outer, float inner, int points) {
    std::vector<eng::Vector2> out{centre};
    for (int i = 0; i <= 2 * points; ++i) {
        const float a = float(M_PI) / 2 + float(M_PI) * float(i) / float(points);
        const float r = i % 2 == 0 ? outer : inner;
        out.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return out;
}

/// An arrow pointing up: the head's base at `base`, the tip `head` above it, the stem `stem` below.
inline std::vector<eng::Vector2> ArrowUp(eng::Vector2 base, float halfWidth, float head, float stem) {
    const float s = halfWidth * 0.45f;
    return {base,
            {base.x - s, base.y - stem},
            {base.x + s, base.y - stem},
            {base.x + s, base.y},
            {base.x + halfWidth, base.y},
            {base.x, base.y + head},
            {base.x - halfWidth, base.y},
            {base.x - s, base.y},
            {base.x - s, base.y - stem}};
}

/// A fan around `centre` through the ring of points (closed).
inline std::vector<eng::Vector2> Fan(eng::Vector2 centre, std::vector<eng::Vector2> ring) {
    std::vector<eng::Vector2> out{centre};
    out.insert(out.end(), ring.begin(), ring.end());
    if (!ring.empty()) out.push_back(ring.front());
    return out;
}

}  // namespace content::shapes

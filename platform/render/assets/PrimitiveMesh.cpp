/*
 * Generates triangles for the built-in shapes around the origin and shades single facets. Flat
 * faces and curved bands alike are built as quads through AddQuad, which splits each into two
 * triangles. Triangles are appended, so what the caller's list already holds stays.
 */
#include "platform/render/assets/PrimitiveMesh.h"

#include <cmath>

namespace eng {
namespace {

// Corners must go round the outline in order, because the split runs along the diagonal a to c;
// both triangles keep that winding.
void AddQuad(std::vector<MeshTriangle>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    out.push_back({a, b, c});
    out.push_back({a, c, d});
}

}  // namespace

void AppendPrimitiveTriangles(PrimitiveType type, std::vector<MeshTriangle>& out) {
    switch (type) {
        case PrimitiveType::Cube: {
            const float h = 0.5f;
            // Corners 0 to 3 circle the -z face, and 4 to 7 repeat that order at +z, so i and i +
            // 4 share an edge.
            Vector3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                            {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
            AddQuad(out, p[0], p[1], p[2], p[3]);
            AddQuad(out, p[5], p[4], p[7], p[6]);
            AddQuad(out, p[4], p[0], p[3], p[7]);
            AddQuad(out, p[1], p[5], p[6], p[2]);
            AddQuad(out, p[3], p[2], p[6], p[7]);
            AddQuad(out, p[4], p[5], p[1], p[0]);
            break;
        }
        case PrimitiveType::Quad:
            AddQuad(out, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0});
            break;
        case PrimitiveType::Plane:
            AddQuad(out, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5});
            break;
        case PrimitiveType::Sphere:
        case PrimitiveType::Capsule:
        case PrimitiveType::Cylinder: {
            const int seg = 12, rings = 6;
            const float r = 0.5f;
            if (type == PrimitiveType::Cylinder) {
                for (int i = 0; i < seg; ++i) {
                    // Twelve steps of 30 degrees; each adds a wall quad and one triangle per cap,
                    // 48 triangles in all.
                    float a0 = 2 * float(M_PI) * i / seg, a1 = 2 * float(M_PI) * (i + 1) / seg;
                    Vector3 b0(r * std::cos(a0), -1, r * std::sin(a0)), b1(r * std::cos(a1), -1, r * std::sin(a1));
                    Vector3 t0(b0.x, 1, b0.z), t1(b1.x, 1, b1.z);
                    AddQuad(out, b0, b1, t1, t0);
                    out.push_back({Vector3(0, 1, 0), t0, t1});
                    // The rim points are swapped compared with the top cap so that the bottom
                    // faces the other way.
                    out.push_back({Vector3(0, -1, 0), b1, b0});
                }
                break;
            }
            // Sphere, or a capsule: a sphere split at the equator with a cylinder between.
            float stretch = type == PrimitiveType::Capsule ? 0.5f : 0.0f;
            for (int j = 0; j < rings; ++j) {
                // Latitude climbs from -90 to 90 degrees in steps of 30. In the first and last
                // band one edge shrinks to the pole, leaving one triangle of each quad with
                // practically no area.
                float v0 = float(M_PI) * j / rings - float(M_PI) / 2, v1 = float(M_PI) * (j + 1) / rings - float(M_PI) / 2;
                for (int i = 0; i < seg; ++i) {
                    float a0 = 2 * float(M_PI) * i / seg, a1 = 2 * float(M_PI) * (i + 1) / seg;
                    auto at = [&](float a, float v) {
                        float y = r * std::sin(v);
                        // Pushes the halves apart: a capsule's pole moves from 0.5 to 1, for a
                        // total height of 2. A sphere's stretch of 0 changes nothing.
                        y += y >= 0 ? stretch : -stretch;
                        return Vector3(r * std::cos(v) * std::cos(a), y, r * std::cos(v) * std::sin(a));
                    };
                    AddQuad(out, at(a0, v0), at(a1, v0), at(a1, v1), at(a0, v1));
                }
            }
            break;
        }
        case PrimitiveType::None: break;
    }
}

Color ShadeFacet(const Color& c, const Vector3& a, const Vector3& b, const Vector3& d) {
    Vector3 n = Vector3::Cross(b - a, d - a).Normalized();
    static const Vector3 light = Vector3(-0.4f, -1.0f, 0.6f).Normalized();
    // The absolute value lights both sides of a facet equally, so winding does not matter.
    // Brightness runs from 0.45 edge-on to 1 facing the light; a dot product of 0.5 gives 0.725.
    // Alpha is left as it is.
    float k = 0.45f + 0.55f * std::fabs(Vector3::Dot(n, light));
    return Color(c.r * k, c.g * k, c.b * k, c.a);
}

}  // namespace eng

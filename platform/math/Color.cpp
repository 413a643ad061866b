/*
 * Converts colours between RGB and HSV. Both directions divide the hue circle into six sectors,
 * with hue 0 to 1 covering the full turn.
 */
#include "platform/math/Color.h"

namespace eng {

namespace {

// Offset is the dominant channel's place on the six-sector circle: 0 red, 2 green, 4 blue. RGB (0,
// 0.5, 1) gives 4 - 0.5 = 3.5, so hue 0.583.
void RGBToHSVHelper(float offset, float dominant, float one, float two, float& h, float& s, float& v) {
    v = dominant;
    if (v == 0.0f) {
        s = 0.0f;
        h = 0.0f;
        return;
    }
    const float smallest = one > two ? two : one;
    const float diff = v - smallest;
    if (diff != 0.0f) {
        s = diff / v;
        h = offset + (one - two) / diff;
    } else {
        s = 0.0f;
        h = offset + (one - two);
    }
    h /= 6.0f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.083, wrapped to 0.917.
    if (h < 0.0f) h += 1.0f;
}

} // namespace

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    // Ties fall through to red, so greys get hue 0.
    if (rgb.b > rgb.g && rgb.b > rgb.r) RGBToHSVHelper(4.0f, rgb.b, rgb.r, rgb.g, h, s, v);
    else if (rgb.g > rgb.r) RGBToHSVHelper(2.0f, rgb.g, rgb.b, rgb.r, h, s, v);
    else RGBToHSVHelper(0.0f, rgb.r, rgb.g, rgb.b, h, s, v);
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color out = White();
    if (s == 0.0f) {
        out.r = out.g = out.b = v;
        return out;
    }
    if (v == 0.0f) {
        out.r = out.g = out.b = 0.0f;
        return out;
    }
    out.r = out.g = out.b = 0.0f;
    const float scaled = h * 6.0f;
    const int sector = FloatMath::FloorToInt(scaled);
    // Position within the sector; q falls from v to p across it while u rises from p to v.
    const float t = scaled - static_cast<float>(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * t);
    const float u = v * (1.0f - s * (1.0f - t));
    switch (sector) {
    // Sectors -1 and 6 repeat 5 and 0, so hue 1 gives the same red as hue 0.
    case -1: out.r = v; out.g = p; out.b = q; break;
    case 0: out.r = v; out.g = u; out.b = p; break;
    case 1: out.r = q; out.g = v; out.b = p; break;
    case 2: out.r = p; out.g = v; out.b = u; break;
    case 3: out.r = p; out.g = q; out.b = v; break;
    case 4: out.r = u; out.g = p; out.b = v; break;
    case 5: out.r = v; out.g = p; out.b = q; break;
    case 6: out.r = v; out.g = u; out.b = p; break;
    default: break; // hue outside [-1/6, 7/6): black, as the engine
    }
    if (!hdr) {
        out.r = FloatMath::Clamp01(out.r);
        out.g = FloatMath::Clamp01(out.g);
        out.b = FloatMath::Clamp01(out.b);
    }
    return out;
}

} // namespace eng

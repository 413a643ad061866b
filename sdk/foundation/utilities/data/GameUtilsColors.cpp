/*
 * Converts colours between hexadecimal text, RGB and two hue-based models. Text is brought to
 * eight digits where it has six, parsed as one 32-bit number and split into bytes. The hue
 * functions all start from the engine's RGBToHSV, and lightness is derived from its result.
 */
#include "sdk/foundation/utilities/data/GameUtilsColors.h"

#include <cstdint>

#include "sdk/foundation/components/Exceptions.h"

namespace Quorvin::SDK::Utilities::GameUtils {
namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// An unsigned 32-bit hexadecimal number with optional white space around it.
uint32_t ParseHex32(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsWhite(text[begin])) ++begin;
    while (end > begin && IsWhite(text[end - 1])) --end;
    if (begin == end) throw FormatException("Input string was not in a correct format.");
    uint64_t value = 0;
    bool overflow = false;
    for (size_t i = begin; i < end; ++i) {
        int d = HexDigit(text[i]);
        if (d < 0) throw FormatException("Input string was not in a correct format.");
        value = value * 16 + static_cast<uint64_t>(d);
        // Masking keeps the next multiplication by 16 within 64 bits. The loop goes on after an
        // overflow so that a later non-hex character still raises FormatException instead of
        // OverflowException.
        if (value > 0xFFFFFFFFull) {
            overflow = true;
            value &= 0xFFFFFFFFull;
        }
    }
    if (overflow) throw OverflowException("Value was either too large or too small for a UInt32.");
    return static_cast<uint32_t>(value);
}

}  // namespace

eng::Color HexToColor(const std::string& color) {
    std::string text = color;
    if (!text.empty() && text.front() == '#') text.erase(0, 1);
    if (text.size() == 6) text += "FF";
    const uint32_t v = ParseHex32(text);
    // Red sits in the top byte and alpha in the lowest: "#FF8000" becomes 0xFF8000FF, giving 1,
    // about 0.502, 0 and 1.
    return {static_cast<float>((v >> 24) & 0xFF) / 255.0f, static_cast<float>((v >> 16) & 0xFF) / 255.0f,
            static_cast<float>((v >> 8) & 0xFF) / 255.0f, static_cast<float>(v & 0xFF) / 255.0f};
}

float GetColorHue(const eng::Color& color) {
    float h, s, v;
    eng::Color::RGBToHSV(color, h, s, v);
    return h;
}

std::array<float, 3> GetColorHSV(const eng::Color& color) {
    std::array<float, 3> hsv{};
    eng::Color::RGBToHSV(color, hsv[0], hsv[1], hsv[2]);
    return hsv;
}

eng::Vector4 GetVector3ColorHSV(const eng::Color& color) {
    const auto hsv = GetColorHSV(color);
    return {hsv[0], hsv[1], hsv[2], 0.0f};
}

void RGBToHSL(const eng::Color& color, float& h, float& s, float& l) {
    float sv, v;
    eng::Color::RGBToHSV(color, h, sv, v);
    // The largest channel is v and the smallest v * (1 - sv), and lightness is their mean. For sv
    // 0.5 and v 0.8, l is 0.6 and s is 0.4 / 0.8 = 0.5.
    l = (2.0f - sv) * v / 2.0f;
    s = sv;
    if (l > 0.0f) {
        // At lightness 1 the divisor 2 - 2 * l would be zero.
        if (l >= 1.0f)
            s = 0.0f;
        else if (l < 0.5f)
            s = v * sv / (2.0f * l);
        else
            s = v * sv / (2.0f - 2.0f * l);
    }
}

}  // namespace Quorvin::SDK::Utilities::GameUtils

/*
 * Gathers small free functions, many of which read a value from an engine object, change one part
 * and write it back. IsAlphaNum decodes its text one code point at a time and tests each against
 * ASCII rules or a fixed table. SetLayer and ReplaceLayer share ForSubtree, which decides whether
 * one object or its whole subtree is touched.
 */
#include "shell/ui/ExtensionMethods.h"

#include <cctype>
#include <cstdint>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/renderers/SpriteRenderer.h"
#include "platform/ui/graphics/Image.h"

namespace ExtensionMethods {
namespace {

/// Decodes one UTF-8 sequence at i; false on malformed input.
bool NextCodePoint(const std::string& s, size_t& i, char32_t& out) {
    // Needs i inside the text. On failure i stays where it was, and out may hold a partial value.
    // The bytes C3 A9 give 3 from the first and 0x29 from the second, so out is 3 << 6 | 0x29 =
    // 0xE9.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    int extra;
    if (b0 < 0x80) {
        out = b0;
        extra = 0;
    } else if ((b0 & 0xE0) == 0xC0) {
        out = b0 & 0x1F;
        extra = 1;
    } else if ((b0 & 0xF0) == 0xE0) {
        out = b0 & 0x0F;
        extra = 2;
    } else if ((b0 & 0xF8) == 0xF0) {
        out = b0 & 0x07;
        extra = 3;
    } else {
        return false;
    }
    // A sequence cut off by the end of the text is refused before its absent bytes are read.
    if (i + static_cast<size_t>(extra) >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) return false;
        out = (out << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Refuses a code point written with more bytes than it needs, such as C0 80 for 0, as well as
    // surrogates and values beyond Unicode.
    if (out < kMin[extra] || out > 0x10FFFF || (out >= 0xD800 && out <= 0xDFFF)) return false;
    i += static_cast<size_t>(extra) + 1;
    return true;
}

// ASCII goes to isalnum; above that only the listed ranges count, so a letter of another script is
// refused until its range is added.
bool IsLetterOrDigit(char32_t c) {
    if (c < 0x80) return std::isalnum(static_cast<int>(c)) != 0;
    struct Range {
        char32_t from, to;
    };
    static constexpr Range kRanges[] = {
        {0x00AA, 0x00AA}, {0x00B2, 0x00B3}, {0x00B5, 0x00B5}, {0x00B9, 0x00BA}, {0x00BC, 0x00BE},
        {0x00C0, 0x00D6}, {0x00D8, 0x00F6}, {0x00F8, 0x024F},  // Latin-1 letters, Latin Extended
        {0x0370, 0x0373}, {0x0376, 0x0377}, {0x037B, 0x037D}, {0x0386, 0x0386}, {0x0388, 0x03FF},  // Greek
        {0x0400, 0x0481}, {0x048A, 0x052F},  // Cyrillic
        {0x05D0, 0x05EA},  // Hebrew
        {0x0620, 0x064A}, {0x0660, 0x0669},  // Arabic letters and digits
        {0x1E00, 0x1EFF},  // Latin Extended Additional
        {0x3041, 0x3096}, {0x30A1, 0x30FA},  // kana
        {0x4E00, 0x9FFF},  // CJK unified ideographs
        {0xAC00, 0xD7A3},  // Hangul syllables
        {0xFF10, 0xFF19}, {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A},  // full-width digits and letters
    };
    for (const Range& r : kRanges)
        if (c >= r.from && c <= r.to) return true;
    return false;
}

template <class F> void ForSubtree(eng::SceneObject* object, bool includeChildren, F&& fn) {
    if (!object) return;
    if (!includeChildren) {
        fn(*object);
        return;
    }
    // Visit hands out const objects, so the cast is needed to change them; returning false keeps
    // the walk going through the rest of the subtree.
    object->Visit(true, [&](const eng::SceneObject& g) {
        fn(const_cast<eng::SceneObject&>(g));
        return false;
    });
}

}  // namespace

std::string ToHexString(const eng::Color32& c) { return fmt::format("{:02X}{:02X}{:02X}{:02X}", c.r, c.g, c.b, c.a); }

std::string ToHexString(const eng::Color& color) { return ToHexString(eng::Color32(color)); }

// A component of zero gives an infinity, not an error.
eng::Vector3 Invert(const eng::Vector3& v) { return {1.0f / v.x, 1.0f / v.y, 1.0f / v.z}; }

void SetPosXY(eng::Transform* t, const eng::Vector2& xy) {
    eng::Vector3 p = t->Position();
    t->SetPosition({xy.x, xy.y, p.z});
}

void SetLocalPosXY(eng::Transform* t, const eng::Vector2& xy) {
    eng::Vector3 p = t->LocalPosition();
    t->SetLocalPosition({xy.x, xy.y, p.z});
}

void SetPosZ(eng::Transform* t, float z) {
    eng::Vector3 p = t->Position();
    t->SetPosition({p.x, p.y, z});
}

void SetLocalPosZ(eng::Transform* t, float z) {
    eng::Vector3 p = t->LocalPosition();
    t->SetLocalPosition({p.x, p.y, z});
}

bool IsAlphaNum(const std::string& text) {
    if (text.empty()) return false;
    size_t i = 0;
    while (i < text.size()) {
        char32_t c;
        // The decoder runs first, so c is set before it is tested; one refused character ends the
        // scan.
        if (!NextCodePoint(text, i, c) || !IsLetterOrDigit(c)) return false;
    }
    return true;
}

void SetAlpha(eng::Image* image, float alpha) {
    eng::Color c = image->GetColor();
    c.a = alpha;
    image->SetColor(c);
}

void SetAlpha(eng::SpriteRenderer* renderer, float alpha) {
    eng::Color c = renderer->GetColor();
    c.a = alpha;
    renderer->SetColor(c);
}

std::vector<eng::Transform*> FindChildrenWithName(eng::Transform* root, const std::string& name,
                                                  bool includeInactive) {
    std::vector<eng::Transform*> out;
    if (!root) return out;
    root->Owner()->Visit(includeInactive, [&](const eng::SceneObject& object) {
        if (object.Name() == name) out.push_back(object.GetTransform());
        return false;
    });
    return out;
}

void SetLayer(eng::SceneObject* object, int layer, bool includeChildren) {
    ForSubtree(object, includeChildren, [&](eng::SceneObject& g) { g.SetLayer(layer); });
}

void ReplaceLayer(eng::SceneObject* object, int layerFrom, int layerTo, bool includeChildren) {
    ForSubtree(object, includeChildren, [&](eng::SceneObject& g) {
        // Each object is tested by itself, so a child can change layer while its parent keeps
        // another one.
        if (g.Layer() == layerFrom) g.SetLayer(layerTo);
    });
}

}  // namespace ExtensionMethods

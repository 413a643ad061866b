#pragma once
// Static helpers for colours, vectors, transforms, layers, texts and flag enums.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/text/Exceptions.h"
#include "platform/math/Color.h"
#include "platform/math/Color32.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace eng {
class SceneObject;
class Image;
class SpriteRenderer;
class Transform;
}  // namespace eng

namespace ExtensionMethods {

/// Eight upper-case hex digits: red, green, blue, alpha.
std::string ToHexString(const eng::Color32& color);
/// The byte form (each channel clamped to 0..1, times 255, rounded half to even) as hex digits.
std::string ToHexString(const eng::Color& color);
/// (1/x, 1/y, 1/z).
eng::Vector3 Invert(const eng::Vector3& v);

/// Sets the world x and y, keeps the world z.
void SetPosXY(eng::Transform* t, const eng::Vector2& xy);
/// Sets the local x and y, keeps the local z.
void SetLocalPosXY(eng::Transform* t, const eng::Vector2& xy);
/// Sets the world z, keeps x and y.
void SetPosZ(eng::Transform* t, float z);
/// Sets the local z, keeps x and y.
void SetLocalPosZ(eng::Transform* t, float z);

/// False for empty text; else true when every character (UTF-8) is a letter or a digit. Letters
/// and digits of the Latin, Greek, Cyrillic, Hebrew, Arabic, kana, Hangul and CJK blocks count;
/// malformed UTF-8 does not.
bool IsAlphaNum(const std::string& text);

/// Replaces the alpha of the image's colour.
void SetAlpha(eng::Image* image, float alpha);
/// Replaces the alpha of the renderer's colour.
void SetAlpha(eng::SpriteRenderer* renderer, float alpha);

/// The items' texts separated by joinWith ("" for an empty sequence). A null list raises
/// ArgumentException naming "list", else a null separator one naming "joinWith".
template <class Range>
std::string Join(const char* joinWith, const Range* list) {
    if (!list) throw eng::ArgumentException("Value cannot be null.", "list");
    if (!joinWith) throw eng::ArgumentException("Value cannot be null.", "joinWith");
    std::string out;
    bool first = true;
    for (const auto& item : *list) {
        if (!first) out += joinWith;
        first = false;
        out += fmt::format("{}", item);
    }
    return out;
}

/// Every transform of the subtree, the root included, whose object is named name, depth-first;
/// inactive objects only when asked.
std::vector<eng::Transform*> FindChildrenWithName(eng::Transform* root, const std::string& name,
                                                  bool includeInactive);

/// Sets the layer of the object and, when asked, of every descendant (inactive ones included).
void SetLayer(eng::SceneObject* object, int layer, bool includeChildren);
/// Where the layer is layerFrom (on the object and, when asked, every descendant), sets layerTo.
void ReplaceLayer(eng::SceneObject* object, int layerFrom, int layerTo, bool includeChildren);

/// Every member of allMembers that value contains, in ascending value order; a member of value
/// 0 is always included.
template <class E, std::size_t N>
std::vector<E> GetFlags(E value, const std::array<E, N>& allMembers) {
    static_assert(std::is_enum_v<E>);
    using U = std::underlying_type_t<E>;
    std::array<E, N> sorted = allMembers;
    std::stable_sort(sorted.begin(), sorted.end(), [](E a, E b) { return static_cast<U>(a) < static_cast<U>(b); });
    std::vector<E> out;
    for (E m : sorted)
        if ((static_cast<U>(value) & static_cast<U>(m)) == static_cast<U>(m)) out.push_back(m);
    return out;
}

}  // namespace ExtensionMethods

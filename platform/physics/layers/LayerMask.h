#pragma once
// Layer masks and the table of named layers (32 layers; 0 Default, 1 TransparentFX,
// 2 Ignore Raycast, 4 Water and 5 UI are built in; content names the others).
// Main thread only.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng {

struct LayerMask {
    int value = 0;

    static constexpr int kLayerCount = 32;

    /// The empty mask.
    constexpr LayerMask() = default;
    /// A mask of bits (bit i: layer i).
    constexpr LayerMask(int v) : value(v) {}
    /// The bits.
    constexpr operator int() const { return value; }

    /// True when the mask holds the layer (0..31).
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (static_cast<unsigned>(value) >> layer & 1u) != 0;
    }

    /// The index of a named layer, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// The name of a layer, or "" for an unnamed layer or an index outside 0..31.
    static std::string LayerToName(int layer);
    /// The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    /// The mask of a list of layer names.
    static int GetMask(std::span<const std::string> names);
    /// The mask of layer names given as arguments.
    template <class... S>
        requires(std::is_convertible_v<const S&, std::string_view> && ...)
    static int GetMask(const S&... names) {
        return GetMask({std::string_view(names)...});
    }

    /// Names a user layer (3, 6..31); an empty name clears it. Refuses built-in layers, indexes
    /// outside 0..31 and a name another layer already has, with an error in the log.
    static bool DefineLayer(int layer, const std::string& name);
    /// Back to the built-in names only.
    static void ResetLayerNames();
};

}  // namespace eng

/*
 * Keeps one process-wide table of 32 layer names and turns names into indexes and bit masks.
 * Lookups scan the table in index order. DefineLayer changes single entries and refuses built-in
 * slots and names in use elsewhere, so a non-empty name belongs to at most one layer.
 */
#include "platform/physics/layers/LayerMask.h"

#include <array>

#include "platform/engine/core/Log.h"

namespace eng {
namespace {

using NameTable = std::array<std::string, LayerMask::kLayerCount>;

NameTable BuiltInNames() {
    // Slots not set here, such as 3 and 6, stay empty, which means unnamed.
    NameTable t;
    t[0] = "Default";
    t[1] = "TransparentFX";
    t[2] = "Ignore Raycast";
    t[4] = "Water";
    t[5] = "UI";
    return t;
}

NameTable& Names() {
    // The layer names of the content, set at registration, the same in every run.
    static NameTable names = BuiltInNames();
    return names;
}

bool IsBuiltIn(int layer) { return layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == 5; }

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them, layer 3 in the built-in table.
    if (name.empty()) return -1;
    const NameTable& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        // The shift is unsigned so that layer 31 can use the top bit. "Default" and "Water" give 1
        // | 16 = 17.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

int LayerMask::GetMask(std::span<const std::string> names) {
    unsigned mask = 0;
    for (const std::string& n : names) {
        int layer = NameToLayer(n);
        if (layer >= 0) mask |= 1u << layer;
    }
    // A mask that includes layer 31 comes out as a negative int; its bits are unchanged.
    return static_cast<int>(mask);
}

bool LayerMask::DefineLayer(int layer, const std::string& name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Errorf("Layer index {} is outside 0..31; layer '{}' not defined", layer, name);
        return false;
    }
    if (IsBuiltIn(layer)) {
        Log::Errorf("Layer {} is built in ('{}'); name a user layer (3, 6..31) instead", layer, LayerToName(layer));
        return false;
    }
    int existing = NameToLayer(name);
    // Giving a layer the name it already has passes. An empty name is never found, so any number
    // of user layers can be cleared.
    if (existing >= 0 && existing != layer) {
        Log::Errorf("Layer name '{}' already belongs to layer {}", name, existing);
        return false;
    }
    Names()[static_cast<size_t>(layer)] = name;
    return true;
}

void LayerMask::ResetLayerNames() { Names() = BuiltInNames(); }

}  // namespace eng

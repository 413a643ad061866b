/*
 * Keeps a process-wide table from sprite name to vector art and cuts art triangles to a box.
 * Register stores only a function, the first Find for that name runs it, and later calls return
 * the stored result. The pointer from Find is borrowed from the table, so count on it only until
 * the name is registered again.
 */
#include "platform/render/assets/SpriteArt.h"

#include <algorithm>
#include <map>

namespace eng {
namespace {

struct Entry {
    SpriteArt::Bake bake;
    std::shared_ptr<const SpriteArt> art;
};

std::map<std::string, Entry, std::less<>>& Registry() {
    // A cache of baked art, immutable once registered.
    static std::map<std::string, Entry, std::less<>> registry;
    return registry;
}

}  // namespace

void SpriteArt::Register(const std::string& spriteName, Bake bake) { Registry()[spriteName] = Entry{std::move(bake), nullptr}; }

const SpriteArt* SpriteArt::Find(const std::string& spriteName) {
    if (spriteName.empty()) return nullptr;
    auto& registry = Registry();
    auto it = registry.find(spriteName);
    if (it == registry.end()) return nullptr;
    Entry& entry = it->second;
    if (!entry.art && entry.bake) {
        entry.art = entry.bake();
        // Dropping the function frees what it captured and means a bake that returned null is not
        // tried again.
        entry.bake = nullptr;
    }
    return entry.art.get();
}

std::vector<std::string> SpriteArt::Names() {
    std::vector<std::string> out;
    for (const auto& [name, entry] : Registry()) out.push_back(name);
    return out;
}

// Cuts the polygon by one box edge after another, each pass working on the corners the last one
// left.
void SpriteArt::Clip(const Triangle& triangle, const Rect& box, std::vector<Triangle>& out) {
    std::vector<Corner> poly(std::begin(triangle.v), std::end(triangle.v)), next;
    // Keeps the side where edge(p) >= 0 of each of the box's four edges.
    auto cut = [&](auto edge) {
        next.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const Corner& a = poly[i];
            const Corner& b = poly[(i + 1) % poly.size()];
            const float da = edge(a.p), db = edge(b.p);
            if (da >= 0) next.push_back(a);
            if ((da >= 0) != (db >= 0)) {
                // The distances differ in sign here, so the divisor cannot be zero: da = 1 and db
                // = -3 give t = 0.25.
                const float t = da / (da - db);
                next.push_back({a.p + (b.p - a.p) * t, Color::LerpUnclamped(a.c, b.c, t)});
            }
        }
        poly.swap(next);
    };
    cut([&](Vector2 p) { return p.x - box.XMin(); });
    cut([&](Vector2 p) { return box.XMax() - p.x; });
    cut([&](Vector2 p) { return p.y - box.YMin(); });
    cut([&](Vector2 p) { return box.YMax() - p.y; });
    for (size_t i = 1; i + 1 < poly.size(); ++i) out.push_back({{poly[0], poly[i], poly[i + 1]}});
}

}  // namespace eng

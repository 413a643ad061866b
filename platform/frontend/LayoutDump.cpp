/*
 * Turns a frame's drawn items into ordered JSON and writes it as text, keeping the order of the
 * incoming list and leaving out the fields that an item has no value for.
 */
#include "platform/frontend/LayoutDump.h"

#include <cmath>

#include "platform/engine/core/Log.h"
#include "platform/frontend/SceneDump.h"
#include "platform/services/files/TextFile.h"

namespace eng {
namespace {

using Item = FrameRenderer::DrawnItem;

const char* KindName(Item::Kind kind) {
    switch (kind) {
        case Item::Kind::Image: return "image";
        case Item::Kind::Label: return "label";
        case Item::Kind::GuiWindow: return "gui-window";
        case Item::Kind::GuiLabel: return "gui-label";
        case Item::Kind::GuiField: return "gui-field";
    }
    // Reached only by a value outside the cases above.
    return "image";
}

nlohmann::ordered_json BoxJson(const FrameRenderer::Box& b) {
    // Coordinates are kept to a tenth of a pixel, so 12.34 becomes 12.3 and tiny float differences
    // do not show up when two dumps are compared.
    auto round = [](float v) { return std::round(v * 10) / 10; };
    return nlohmann::ordered_json::array({round(b.x0), round(b.y0), round(b.x1), round(b.y1)});
}

}  // namespace

nlohmann::ordered_json LayoutDump::Build(const std::vector<Item>& items, int width, int height) {
    nlohmann::ordered_json out;
    out["width"] = width;
    out["height"] = height;
    auto list = nlohmann::ordered_json::array();
    for (const Item& item : items) {
        nlohmann::ordered_json o;
        o["kind"] = KindName(item.kind);
        if (item.object) o["path"] = SceneDump::PathOf(*item.object);
        if (!item.text.empty()) o["text"] = item.text;
        o["rect"] = BoxJson(item.rect);
        // An empty ink box is left out, so readers must test for the key.
        if (!item.ink.Empty()) o["ink"] = BoxJson(item.ink);
        o["clip"] = BoxJson(item.clip);
        // Three decimals: 0.33333 becomes 0.333.
        o["alpha"] = std::round(item.alpha * 1000) / 1000;
        list.push_back(std::move(o));
    }
    out["items"] = std::move(list);
    return out;
}

bool LayoutDump::Write(const std::string& path, const std::vector<Item>& items, int width, int height) {
    // The replace handler turns bytes that are not valid UTF-8 into U+FFFD; the default handler
    // would throw on them.
    const std::string text =
        Build(items, width, height).dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    if (!TextFile::WriteAtomically(path, text)) {
        Log::Error("layout: cannot write '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace eng

#pragma once
// The layout of a drawn frame as JSON, for checks that text fits its box and clears other
// elements: each image, label and immediate-mode control in drawing order.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/frontend/FrameRenderer.h"

namespace eng {

class LayoutDump {
public:
    /// {"width", "height", "items": [{"kind", "path", "text", "rect", "ink", "clip", "alpha"}]}: kind
    /// "image", "label", "gui-window", "gui-label" or "gui-field"; boxes are [x0, y0, x1, y1] in
    /// screen pixels from the bottom-left; "path" only for canvas elements, "text" and "ink" (the
    /// drawn glyphs, uncut by clips) only where text was drawn.
    static nlohmann::ordered_json Build(const std::vector<FrameRenderer::DrawnItem>& items, int width, int height);
    /// Writes Build() to a file (a relative path from the working folder); false (and an error in
    /// the log) when it cannot.
    static bool Write(const std::string& path, const std::vector<FrameRenderer::DrawnItem>& items, int width, int height);
};

}  // namespace eng

// The immediate-mode GUI's last pass, drawn over everything else.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Engine.h"
#include "platform/frontend/FrameRenderer.h"
#include "platform/ui/immediate/ImmediateGui.h"

namespace eng {

// Draws the GUI's commands in list order, so a later one covers an earlier one where they overlap.
// Each command sets its own clip before drawing, and nothing happens without an engine, a GUI or
// commands.
void FrameRenderer::DrawGui() {
    Engine* engine = Engine::TryCurrent();
    ImmediateGui* gui = engine ? engine->FindSystem<ImmediateGui>() : nullptr;
    if (!gui || gui->Commands().empty()) return;
    const float s = ImmediateGui::Scale();
    // A GUI rectangle as screen corners (bottom-left, top-left, top-right, bottom-right).
    auto corners = [&](const GuiRect& r, Vector2 (&q)[4], float inset = 0) {
        const float x0 = r.x * s + inset, x1 = (r.x + r.width) * s - inset;
        // GUI y runs down from the top while corners run up from the bottom, hence the
        // subtraction. With height_ 720, s 1, r.y 10 and r.height 20, top is 710 and bottom 690;
        // an inset of 2 pulls them to 708 and 692.
        const float top = float(height_) - r.y * s - inset, bottom = float(height_) - (r.y + r.height) * s + inset;
        q[0] = {x0, bottom};
        q[1] = {x0, top};
        q[2] = {x1, top};
        q[3] = {x1, bottom};
    };
    for (const GuiCommand& c : gui->Commands()) {
        Vector2 clip[4];
        corners(c.clip, clip);
        // Rounds outwards so partly covered edge pixels stay inside: 10.4 to 20.2 becomes 10 to
        // 21, the upper bound being exclusive.
        const Clip area{int(std::floor(clip[0].x)), int(std::floor(clip[0].y)), int(std::ceil(clip[2].x)),
                        int(std::ceil(clip[2].y))};
        if (area.Empty()) continue;
        SetClip(area);
        Vector2 q[4];
        corners(c.rect, q);
        const int font = std::max(4, int(std::lround(float(c.style.fontSize) * s)));
        const float pad = 6 * s;
        const float w = q[2].x - q[0].x, h = q[2].y - q[0].y;
        switch (c.style.kind) {
            case GuiStyle::Kind::Window:
                FillRounded(q, Color(0.08f, 0.09f, 0.11f, 0.82f), 10 * s);
                Record(DrawnItem::Kind::GuiWindow, nullptr, c.text, q,
                       DrawText(c.text, font, 1, Color::White(), q[0].x, q[0].y, w, h - pad, 1, 0, false), 0.82f);
                break;
            case GuiStyle::Kind::Label: {
                // One line, cut at the label's own box.
                const Clip own{std::max(area.x0, int(std::floor(q[0].x))), std::max(area.y0, int(std::floor(q[0].y))),
                               std::min(area.x1, int(std::ceil(q[2].x))), std::min(area.y1, int(std::ceil(q[2].y)))};
                if (own.Empty()) break;
                SetClip(own);
                // A text wider than its box is drawn smaller to fit, down to 60% of the style's size.
                int size = font;
                if (TTF_Font* f = Font(font); f && !c.text.empty()) {
                    int textW = 0;
                    // With font 20 and w 90, a text 120 wide gets size 15; at w 50 the ratio gives
                    // 8, so the floor of 12 holds and the clip cuts the rest. If measuring fails,
                    // the size stays as it was.
                    if (TTF_SizeUTF8(f, c.text.c_str(), &textW, nullptr) == 0 && float(textW) > w)
                        size = std::max(int(std::floor(float(font) * 0.6f)), int(std::floor(float(font) * w / float(textW))));
                }
                Record(DrawnItem::Kind::GuiLabel, nullptr, c.text, q,
                       DrawText(c.text, size, 1, Color::White(), q[0].x, q[0].y, float(width_) * 4, h, 0, 0, false), 1);
                break;
            }
            case GuiStyle::Kind::TextField: {
                // The full rectangle goes first and the inner one over it, leaving a border at
                // least one pixel wide.
                FillQuad(q, c.focused ? Color(0.55f, 0.75f, 1, 1) : Color(0.45f, 0.47f, 0.52f, 1));
                Vector2 inner[4];
                corners(c.rect, inner, std::max(1.0f, 2 * s));
                FillQuad(inner, Color(0.16f, 0.17f, 0.2f, 1));
                if (c.selected) {
                    Vector2 mark[4];
                    corners(c.rect, mark, 6 * s);
                    FillQuad(mark, Color(0.25f, 0.4f, 0.7f, 1));
                }
                Record(DrawnItem::Kind::GuiField, nullptr, c.text, q,
                       DrawText(c.focused && !c.selected ? c.text + "|" : c.text, font, 1, Color::White(), q[0].x + pad,
                                q[0].y, w - 2 * pad, h, 0, 1, false),
                       1);
                break;
            }
        }
    }
    // Turns clipping off, or the last command's clip would still cut later drawing.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace eng

/*
 * Runs an immediate-mode GUI: each Render samples the presses, calls the registered drawers and
 * collects their calls as draw commands. A stack of groups supplies the offset and clip for
 * whatever is drawn inside them, so BeginGroup and EndGroup must pair up within a drawer. Text
 * fields are told apart by call order alone, while focus_, buffer_ and selectAll_ carry the
 * editing from one pass to the next.
 */
#include "platform/ui/immediate/ImmediateGui.h"

#include <algorithm>

#include "platform/engine/core/Engine.h"
#include "platform/input/TouchSystem.h"
#include "platform/render/display/Screen.h"

namespace eng {
namespace {

GuiRect Intersect(const GuiRect& a, const GuiRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    // Rects that do not meet give a size of 0, not a negative one: spans 0 to 10 and 20 to 30
    // yield x 20 and width 0.
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Drops the last UTF-8 character.
void EraseLastCharacter(std::string& text) {
    if (text.empty()) return;
    size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    // The loop has stepped back over continuation bytes to the lead byte, so a two-byte character
    // goes as a whole.
    text.erase(i);
}

// Typed text without control characters (a field holds one line).
std::string Printable(const std::string& typed) {
    std::string out;
    for (char c : typed) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, which keeps multi-byte UTF-8 characters intact.
        if (u >= 0x20 && u != 0x7F) out += c;
    }
    return out;
}

}  // namespace

ImmediateGui* ImmediateGui::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? &engine->GetSystem<ImmediateGui>() : nullptr;
}

const GuiSkin& ImmediateGui::Skin() {
    static const GuiSkin skin;
    return skin;
}

float ImmediateGui::Scale() { return static_cast<float>(Screen::Width()) / kReferenceWidth; }

// Flips y to a top-left origin. At scale 2 on a screen 1000 high, (100, 900) becomes (50, 50). A
// zero-width screen would divide by zero, hence the guard.
Vector2 ImmediateGui::ToGui(const Vector2& screen) {
    const float scale = Scale();
    if (scale <= 0) return {};
    return {screen.x / scale, (static_cast<float>(Screen::Height()) - screen.y) / scale};
}

void ImmediateGui::AddDrawer(IGuiDrawer* drawer) {
    // The presses and the typed text come from the touch package.
    if (Engine* engine = Engine::TryCurrent()) engine->GetSystem<TouchSystem>();
    if (drawer && std::find(drawers_.begin(), drawers_.end(), drawer) == drawers_.end()) drawers_.push_back(drawer);
}

void ImmediateGui::RemoveDrawer(IGuiDrawer* drawer) { std::erase(drawers_, drawer); }

GuiRect ImmediateGui::Clip() const {
    if (!groups_.empty()) return groups_.back().clip;
    const float scale = Scale();
    return {0, 0, kReferenceWidth, scale > 0 ? static_cast<float>(Screen::Height()) / scale : 0};
}

// Adding the innermost origin is enough, because group origins are stored already placed: a child
// at (5, 5) in a group at (10, 20) lands at (15, 25).
GuiRect ImmediateGui::Place(const GuiRect& rect) const {
    GuiRect r = rect;
    if (!groups_.empty()) {
        r.x += groups_.back().origin.x;
        r.y += groups_.back().origin.y;
    }
    return r;
}

void ImmediateGui::Render() {
    commands_.clear();
    groups_.clear();
    nextControl_ = 0;
    pressed_ = false;
    pressTaken_ = false;
    if (auto* touch = Engine::Current().FindSystem<TouchSystem>())
        for (const Finger* f : touch->GetFingers())
            if (f->IsDown()) {
                pressed_ = true;
                // With several fingers down, the last one in the list supplies the press point.
                pressAt_ = ToGui(f->ScreenPosition());
            }
    inPass_ = true;
    // Drawers may add or remove drawers while running, so a copy is walked. One removed meanwhile
    // is skipped by the lookup, and one added waits for the next pass.
    const std::vector<IGuiDrawer*> drawers = drawers_;
    for (IGuiDrawer* drawer : drawers)
        if (std::find(drawers_.begin(), drawers_.end(), drawer) != drawers_.end())
            Engine::Guard("immediate-mode GUI", nullptr, [drawer] { drawer->OnGui(); });
    inPass_ = false;
    groups_.clear();
    // A press beside every field, or a field that was not drawn again, ends the editing.
    if ((pressed_ && !pressTaken_) || focus_ > nextControl_) focus_ = 0;
}

void ImmediateGui::BeginGroup(const GuiRect& rect, const std::string& title, const GuiStyle& style) {
    const GuiRect r = Place(rect);
    // Recorded before the push, so the box is clipped by its outer group and only its contents by
    // itself.
    commands_.push_back({r, Clip(), title, style, false, false});
    groups_.push_back({{r.x, r.y}, Intersect(Clip(), r)});
}

void ImmediateGui::EndGroup() {
    if (!groups_.empty()) groups_.pop_back();
}

void ImmediateGui::Label(const GuiRect& rect, const std::string& text, const GuiStyle& style) {
    commands_.push_back({Place(rect), Clip(), text, style, false, false});
}

std::string ImmediateGui::TextField(const GuiRect& rect, const std::string& text, const GuiStyle& style) {
    // Ids start at 1, leaving 0 for no focus. Drawing a different number of fields ahead of this
    // one changes its id.
    const int id = ++nextControl_;
    const GuiRect r = Place(rect);
    // The clip test ignores presses on a part of the field that its group hides.
    if (pressed_ && r.Contains(pressAt_) && Clip().Contains(pressAt_)) {
        // The caller's text is copied only when focus arrives; from then on the buffer is what is
        // edited and returned. Pressing the focused field again just selects everything.
        if (focus_ != id) buffer_ = text;
        focus_ = id;
        selectAll_ = true;
        pressTaken_ = true;
    }
    // Reset by each field, so the flag describes the latest TextField call only.
    changed_ = false;
    if (focus_ != id) {
        commands_.push_back({r, Clip(), text, style, false, false});
        return text;
    }
    const std::string before = buffer_;
    // Keys are read only during Render, so a field drawn outside it does not edit.
    if (auto* touch = Engine::Current().FindSystem<TouchSystem>(); touch && inPass_) {
        const KeyboardState& keys = touch->GetKeyboard();
        const std::string typed = Printable(keys.TypedText());
        if (!typed.empty()) {
            // Typing over a selection replaces it, and backspace is handled afterwards: with "abc"
            // selected, x gives "x", and a backspace in the same pass then leaves "".
            if (selectAll_) buffer_.clear();
            selectAll_ = false;
            buffer_ += typed;
        }
        if (keys.WasPressed("backspace")) {
            if (selectAll_) buffer_.clear();
            else EraseLastCharacter(buffer_);
            selectAll_ = false;
        }
        // Focus ends here but this call still returns the buffer. The next pass shows the caller's
        // text again, so the caller must store the result.
        if (keys.WasPressed("return")) focus_ = 0;
    }
    changed_ = buffer_ != before;
    commands_.push_back({r, Clip(), buffer_, style, focus_ == id, focus_ == id && selectAll_});
    return buffer_;
}

}  // namespace eng

#pragma once
// A minimal immediate-mode GUI for developer screens: group boxes with a title, labels and
// single-line text fields. Drawers (behaviours) register while enabled; once a frame, in the
// render step, the GUI runs a pass over them in registration order. During a pass a drawer
// calls the controls, which record what to draw (the front end draws the last pass over
// everything else) and handle input: a press on a text field gives it the keyboard focus with
// its whole text selected, a press anywhere else takes the focus away. The focused field edits
// its own copy of the text: typed characters replace the selection or are appended, Backspace
// deletes the selection or the last character, Return ends the editing; without the focus a
// field shows the caller's text.
// Rectangles are in GUI units: a screen 1,080 units wide (as the phone's pixels), origin top
// left, y down; the GUI scales them to the screen's width. Main thread.
#include <string>
#include <vector>

#include "platform/engine/core/EngineSystem.h"
#include "platform/math/Vector2.h"

namespace eng {

struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(const Vector2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

/// How a control looks: its kind and font size in GUI units.
struct GuiStyle {
    enum class Kind { Window, Label, TextField };
    Kind kind = Kind::Label;
    int fontSize = 20;
};

/// The default styles.
struct GuiSkin {
    GuiStyle window{GuiStyle::Kind::Window, 22};
    GuiStyle label{GuiStyle::Kind::Label, 20};
    GuiStyle textField{GuiStyle::Kind::TextField, 20};
};

/// A screen drawn by the immediate-mode GUI.
class IGuiDrawer {
public:
    virtual ~IGuiDrawer() = default;
    /// One pass: calls the controls of ImmediateGui.
    virtual void OnGui() = 0;
};

/// One drawn control of a pass, with its rectangle on the GUI's screen (groups applied).
struct GuiCommand {
    GuiRect rect;
    /// The group it lies in (the whole screen outside groups).
    GuiRect clip;
    std::string text;
    GuiStyle style;
    bool focused = false;
    /// The whole text is selected (a focused field).
    bool selected = false;
};

class ImmediateGui : public EngineSystem {
public:
    static constexpr int kOrder = kAudioOrder + 10;
    /// The width of the GUI's screen in units.
    static constexpr float kReferenceWidth = 1080;

    /// The GUI of the running engine (created on first use), or null without an engine.
    static ImmediateGui* Current();
    static const GuiSkin& Skin();

    void AddDrawer(IGuiDrawer* drawer);
    void RemoveDrawer(IGuiDrawer* drawer);

    // Controls, during a pass.
    /// Starts a group: a titled box; the controls until EndGroup are placed relative to it and
    /// clipped by it.
    void BeginGroup(const GuiRect& rect, const std::string& title, const GuiStyle& style);
    void EndGroup();
    void Label(const GuiRect& rect, const std::string& text, const GuiStyle& style);
    /// An editable field: returns the caller's text, or while the field has the focus the
    /// edited text.
    std::string TextField(const GuiRect& rect, const std::string& text, const GuiStyle& style);
    /// True when this frame's editing changed the text of the last text field.
    bool TextChanged() const { return changed_; }

    /// Runs a pass over the drawers (the render step).
    void Render() override;
    /// What the last pass drew, in drawing order.
    const std::vector<GuiCommand>& Commands() const { return commands_; }
    /// Screen pixels per GUI unit.
    static float Scale();
    /// A screen point (pixels, origin bottom left) in GUI units.
    static Vector2 ToGui(const Vector2& screen);
    /// True while a text field has the keyboard focus.
    bool HasFocus() const { return focus_ != 0; }

private:
    struct Group {
        Vector2 origin;
        GuiRect clip;
    };
    GuiRect Place(const GuiRect& rect) const;
    GuiRect Clip() const;

    std::vector<IGuiDrawer*> drawers_;
    std::vector<GuiCommand> commands_;
    std::vector<Group> groups_;
    bool inPass_ = false;
    int nextControl_ = 0;
    int focus_ = 0;  // text field number in its pass, 0: none
    bool pressed_ = false;
    Vector2 pressAt_;
    bool pressTaken_ = false;
    std::string buffer_;  // the focused field's text
    bool selectAll_ = false;
    bool changed_ = false;
};

}  // namespace eng

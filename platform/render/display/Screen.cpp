#include "platform/render/display/Screen.h"
#include "platform/engine/core/StaticReset.h"

#include <algorithm>

namespace eng {

namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
    bool safeAreaSet = false;
    Rect safeArea;
};

ScreenState& State() {
    // Set once at launch: the display the runner opened before any engine runs, one per process.
    static ScreenState state;
    return state;
}

// Only compared: caches note the count they were built at.
uint64_t sizeChanges = 0;

Rect Clip(const Rect& r, int w, int h) {
    const float xMin = std::clamp(std::min(r.XMin(), r.XMax()), 0.0f, static_cast<float>(w));
    const float xMax = std::clamp(std::max(r.XMin(), r.XMax()), 0.0f, static_cast<float>(w));
    const float yMin = std::clamp(std::min(r.YMin(), r.YMax()), 0.0f, static_cast<float>(h));
    const float yMax = std::clamp(std::max(r.YMin(), r.YMax()), 0.0f, static_cast<float>(h));
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
float Screen::Dpi() { return State().dpi; }

Rect Screen::SafeArea() {
    const ScreenState& s = State();
    if (!s.safeAreaSet) return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    return s.safeArea;
}

void Screen::SetSize(int width, int height) {
    ScreenState& s = State();
    ++sizeChanges;
    s.width = std::max(1, width);
    s.height = std::max(1, height);
    if (s.safeAreaSet) s.safeArea = Clip(s.safeArea, s.width, s.height);
}

void Screen::SetDpi(float dpi) { State().dpi = dpi > 0.0f ? dpi : 0.0f; }

void Screen::SetSafeArea(const Rect& area) {
    ScreenState& s = State();
    s.safeArea = Clip(area, s.width, s.height);
    s.safeAreaSet = true;
}

void Screen::ClearSafeArea() { State().safeAreaSet = false; }

uint64_t Screen::SizeChangeCount() { return sizeChanges; }

void Screen::Reset() {
    State() = ScreenState{};
    ++sizeChanges;
}

}  // namespace eng

// Tests set displays of their own, which the process keeps: back to the default between tests.
static const eng::StaticReset kStaticReset(&eng::Screen::Reset, eng::StaticReset::Platform);

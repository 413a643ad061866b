/*
 * Keeps the quality choices in one per-run state object that every getter and setter reaches
 * through State(). Setters bring numbers into range before storing them, so getters return the
 * stored value unchecked.
 */
#include "platform/render/display/Quality.h"

#include <algorithm>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/RunState.h"

namespace eng {

namespace {

// These initialisers are the defaults that Reset restores; level is an index into Names() and must
// stay valid if that list changes.
struct QualityState {
    int level = 2;
    int vSyncCount = 1;
    int antiAliasing = 0;
    ShadowQuality shadows = ShadowQuality::All;
};

// The settings of the run (see eng::RunState).
QualityState& State() { return RunState<QualityState>(); }

}  // namespace

const std::vector<std::string>& Quality::Names() {
    static const std::vector<std::string> kNames{"Low", "Medium", "High"};
    return kNames;
}

int Quality::GetQualityLevel() { return State().level; }

void Quality::SetQualityLevel(int level) {
    // The upper bound follows the list: three names allow 0 to 2, so 7 is stored as 2.
    State().level = std::clamp(level, 0, static_cast<int>(Names().size()) - 1);
}

int Quality::VSyncCount() { return State().vSyncCount; }
void Quality::SetVSyncCount(int count) { State().vSyncCount = std::clamp(count, 0, 4); }

int Quality::AntiAliasing() { return State().antiAliasing; }

void Quality::SetAntiAliasing(int samples) {
    // The last value not above samples wins, which needs the ascending order: 5 passes 2 and 4 and
    // gives 4, 16 gives 8, and 1 or a negative count gives 0.
    int valid = 0;
    for (int s : {2, 4, 8})
        if (samples >= s) valid = s;
    if (valid != samples)
        Log::Warningf("Quality: anti-aliasing {} is not 0, 2, 4 or 8; using {}", samples, valid);
    State().antiAliasing = valid;
}

ShadowQuality Quality::Shadows() { return State().shadows; }
void Quality::SetShadows(ShadowQuality shadows) { State().shadows = shadows; }

void Quality::Reset() { State() = QualityState{}; }

}  // namespace eng

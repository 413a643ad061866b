#pragma once
// A colour-themed background of four sprites ("FarBoxTop", "FarBox", "FarGradientTop",
// "FarGradientBottom") with timed fades run as tasks of the background. A fade-out first waits
// until the round is in play.
#include "games/petjump/levels/PetjumpColorTheme.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class SpriteRenderer;
}

class PetjumpBackground : public eng::GameBehaviour {
public:
    /// Wires the four renderers (once).
    void Init();
    void SetTheme(const PetjumpColorTheme& theme);
    /// The alpha of the four renderers, their colours kept.
    void SetAlpha(float alpha);
    float Alpha() const { return alpha; }
    /// Stops the fades and deactivates.
    void Hide();
    /// Nothing when already shown; else activates at alpha 0, waits the delay (none when 0)
    /// and ramps to 1 over the duration (at once for 0).
    void ShowWithFade(float delay, float duration);
    /// Nothing when hidden; else waits the delay, then until the round is in play, ramps to 0
    /// and deactivates. A running show is not stopped.
    void HideWithFade(float delay, float duration);

    void OnCreate() override { Init(); }

private:
    eng::Task FadeIn(float delay, float duration);
    eng::Task FadeOut(float delay, float duration);

    eng::Ref<eng::SpriteRenderer> farBoxTop;
    eng::Ref<eng::SpriteRenderer> farBox;
    eng::Ref<eng::SpriteRenderer> farGradientTop;
    eng::Ref<eng::SpriteRenderer> farGradientBottom;
    bool ready = false;
    float alpha = 1;
};

/*
 * Tints and fades four named sprites as one layer. The theme setter changes colour and keeps alpha
 * while the alpha setter does the reverse, so a theme can be applied in the middle of a fade. Both
 * run the sprite lookup first, so they also work before creation has wired the sprites. The timed
 * fades are tasks that set the alpha frame by frame and finish on the exact end value.
 */
#include "games/petjump/scene/PetjumpBackground.h"

#include <algorithm>

#include "games/petjump/round/PetjumpGame.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/render/renderers/SpriteRenderer.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

void Tint(eng::SpriteRenderer* r, const eng::Color& c) {
    if (!r) return;
    eng::Color next = c;
    next.a = r->GetColor().a;
    r->SetColor(next);
}

}  // namespace

void PetjumpBackground::Init() {
    if (ready) return;
    eng::Transform* root = GetTransform();
    farBoxTop = GameUtils::DeepChild<eng::SpriteRenderer>(root, "FarBoxTop");
    farBox = GameUtils::DeepChild<eng::SpriteRenderer>(root, "FarBox");
    farGradientTop = GameUtils::DeepChild<eng::SpriteRenderer>(root, "FarGradientTop");
    farGradientBottom = GameUtils::DeepChild<eng::SpriteRenderer>(root, "FarGradientBottom");
    ready = true;
}

void PetjumpBackground::SetTheme(const PetjumpColorTheme& theme) {
    Init();
    Tint(farBox.Get(), theme.bgMidColor);
    Tint(farGradientBottom.Get(), theme.bgBottomColor);
    Tint(farGradientTop.Get(), theme.bgTopColor);
    Tint(farBoxTop.Get(), theme.bgTopColor);
}

void PetjumpBackground::SetAlpha(float value) {
    Init();
    alpha = value;
    for (eng::SpriteRenderer* r : {farBoxTop.Get(), farBox.Get(), farGradientTop.Get(), farGradientBottom.Get()}) {
        if (!r) continue;
        eng::Color c = r->GetColor();
        c.a = value;
        r->SetColor(c);
    }
}

void PetjumpBackground::Hide() {
    StopAllTasks();
    Owner()->SetActive(false);
}

void PetjumpBackground::ShowWithFade(float delay, float duration) {
    if (Owner()->ActiveInHierarchy()) return;
    Owner()->SetActive(true);
    // An inactive parent keeps the object hidden even after its own switch is turned on, so the
    // task is started only when it really shows.
    if (Owner()->ActiveInHierarchy()) StartTask(FadeIn(delay, duration));
}

void PetjumpBackground::HideWithFade(float delay, float duration) {
    if (!Owner()->ActiveInHierarchy()) return;
    StartTask(FadeOut(delay, duration));
}

eng::Task PetjumpBackground::FadeIn(float delay, float duration) {
    SetAlpha(0);
    if (delay > 0) co_await eng::WaitSeconds(delay);
    float t = 0;
    while (t < duration) {
        // Halfway through a 0.3 s fade, t is 0.15 and the alpha 0.5. A duration of 0 never enters
        // the loop, so nothing is divided by zero.
        SetAlpha(std::clamp(t / duration, 0.0f, 1.0f));
        co_await eng::NextFrame();
        t += eng::Time::DeltaTime();
    }
    SetAlpha(1);
}

eng::Task PetjumpBackground::FadeOut(float delay, float duration) {
    if (delay > 0) co_await eng::WaitSeconds(delay);
    auto playing = [] {
        PetjumpGame* game = PetjumpGame::Instance();
        // Without a game there is no round to wait for, so the fade goes ahead instead of hanging.
        return !game || game->IsPlaying();
    };
    co_await eng::WaitUntil(playing);
    float t = 0;
    while (t < duration) {
        SetAlpha(std::clamp(1 - t / duration, 0.0f, 1.0f));
        co_await eng::NextFrame();
        t += eng::Time::DeltaTime();
    }
    SetAlpha(0);
    Owner()->SetActive(false);
}

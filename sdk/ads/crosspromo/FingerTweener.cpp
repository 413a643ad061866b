/*
 * Animates the finger hint as chains of tweens and one task. Tap and Swipe both place the finger,
 * fade it in and continue from the fade's completion callback; the last step calls the same method
 * again when looping. The tweening flag, set by ShowFinger and cleared by Hide, is checked before
 * each repeat. Hide also cancels tweens on both the hint object, which the swipe moves, and the
 * finger image, which the fades change.
 */
#include "sdk/ads/crosspromo/FingerTweener.h"

#include "platform/anim/Tween.h"
#include "platform/engine/scene/SceneObject.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "platform/engine/core/RunState.h"

namespace Quorvin::SDK::Components {
namespace {

namespace GameUtils = Utilities::GameUtils;

}  // namespace
FingerTweener::Statics& FingerTweener::S() { return eng::RunState<Statics>(); }


void FingerTweener::OnCreate() { S().instance_ = this; }

void FingerTweener::Start() { TakeReferences(); }

void FingerTweener::TakeReferences() {
    // Looks up again until both are found, so Tap or Swipe also works before Start.
    if (rt && finger) return;
    rt = dynamic_cast<eng::RectTransform*>(GetTransform());
    eng::SceneObject* fingerObject = GameUtils::DeepChild(Owner(), "Finger");
    finger = fingerObject ? fingerObject->GetComponent<eng::Image>() : nullptr;
    fingerRT = fingerObject ? dynamic_cast<eng::RectTransform*>(fingerObject->GetTransform()) : nullptr;
}

void FingerTweener::ShowFinger(const eng::Vector2& at) {
    TakeReferences();
    tweening = true;
    if (eng::Image* image = finger.Get()) {
        image->Owner()->SetActive(true);
        image->SetSprite(fingerNormal);
    }
    GetTransform()->SetLocalPosition({at.x, at.y, 0.0f});
}

void FingerTweener::FadeFinger(float to, std::function<void()> onComplete) {
    eng::Image* image = finger.Get();
    // Without an image onComplete is not called, so the chain ends here.
    if (!image) return;
    // The tween's callbacks hold a Ref and test it, since the image may be destroyed during the
    // fade.
    eng::Ref<eng::Image> target = image;
    eng::Tween::Value(
        image, [target] { return target ? target->GetColor().a : 0.0f; },
        [target](float a) {
            if (target) target->SetAlpha(a);
        },
        to, kFadeSeconds, {.onComplete = std::move(onComplete)});
}

void FingerTweener::Tap(const eng::Vector2& pos, bool loop) {
    ShowFinger(pos);
    FadeFinger(1.0f, [this, pos, loop] {
        eng::Image* image = finger.Get();
        if (image && image->Owner()->ActiveInHierarchy()) StartTask(TapTask(pos, loop));
    });
}

eng::Task FingerTweener::TapTask(eng::Vector2 pos, bool loop) {
    co_await eng::NextFrame();
    if (eng::Image* image = finger.Get()) image->SetSprite(fingerDown);
    co_await eng::WaitSeconds(0.2);
    if (eng::Image* image = finger.Get()) image->SetSprite(fingerNormal);
    co_await eng::WaitSeconds(0.4);
    // Hide clears the flag, so a task still waiting does not start another round. One round takes
    // about 0.85 s: 0.25 fade, 0.2 pressed, 0.4 raised.
    if (tweening && loop) Tap(pos, loop);
}

void FingerTweener::Swipe(const eng::Vector2& from, const eng::Vector2& to, bool loop) {
    ShowFinger(from);
    FadeFinger(1.0f, [this, from, to, loop] {
        if (eng::Image* image = finger.Get()) image->SetSprite(fingerDown);
        eng::Tween::MoveLocal(GetTransform(), {to.x, to.y, 0.0f}, kSwipeSeconds,
                              {.ease = eng::Ease::CubicEaseInOut, .onComplete = [this, from, to, loop] {
                                   if (eng::Image* image = finger.Get()) image->SetSprite(fingerNormal);
                                   // Fades out at the end point, so the jump back to the start in
                                   // the next round is not seen.
                                   FadeFinger(0.0f, [this, from, to, loop] {
                                       if (tweening && loop) Swipe(from, to, loop);
                                   });
                               }});
    });
}

void FingerTweener::Hide() {
    tweening = false;
    // Only the hint's own tweens: other screens' tweens keep running.
    eng::Tween::CancelAll(Owner());
    if (eng::Image* image = finger.Get()) {
        eng::Tween::CancelAll(image->Owner());
        image->Owner()->SetActive(false);
    }
}

}  // namespace Quorvin::SDK::Components

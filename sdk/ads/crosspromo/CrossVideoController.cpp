/*
 * Runs one cross-promotion video from start to close. SetVideo finds the scene objects, subscribes
 * to the player and hands over to PlayVid, which resets the pause index, state and ring progress.
 * Update then moves BeforePause to DuringPause once the pause frame is reached, and VideoClicked
 * moves it on or opens the link. The end of the clip, the close button and an opened link all
 * finish in Close, which hides the finger hint and deactivates the object.
 */
#include "sdk/ads/crosspromo/CrossVideoController.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/ui/canvas/RectTransform.h"
#include "sdk/ads/crosspromo/CrossPromoCampaigns.h"
#include "sdk/ads/crosspromo/FingerTweener.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace Quorvin::SDK::Components {
namespace {

namespace GameUtils = Utilities::GameUtils;

void HideFinger() {
    if (FingerTweener* finger = FingerTweener::Instance()) finger->Hide();
}

}  // namespace

void CrossVideoController::SetVideo(std::shared_ptr<eng::VideoClip> clip, std::string videoID, std::string imageID,
                                    const Ads::PlayableData* record) {
    eng::SceneObject* texture = GameUtils::DeepChild(Owner(), "VideoTexture");
    player = texture ? texture->GetComponent<eng::VideoPlayer>() : nullptr;
    if (eng::VideoPlayer* p = player.Get()) {
        playEnded_ = p->loopPointReached.Subscribe([this](eng::VideoPlayer*) { PlayEnded(); });
        // The surface shows the player's frames.
        frameShown_ = p->frameReady.Subscribe([p](eng::VideoPlayer*, int64_t) {
            auto* surface = p->Owner()->GetComponent<eng::Image>();
            if (!surface) return;
            const eng::VideoFrame* frame = p->CurrentImage();
            surface->SetSprite(frame ? frame->sprite : std::string());
        });
    }
    eng::SceneObject* ring = GameUtils::DeepChild(Owner(), "CircleFilling");
    CircleFilling = ring ? ring->GetComponent<eng::Image>() : nullptr;
    if (eng::Image* fill = CircleFilling.Get()) fill->SetFillAmount(0.0f);
    if (eng::VideoPlayer* p = player.Get()) p->SetClip(std::move(clip));
    creativeImageID = std::move(imageID);
    creativeVideoID = std::move(videoID);
    PlayVid(record);
}

void CrossVideoController::PlayVid(const Ads::PlayableData* record) {
    if (eng::VideoPlayer* p = player.Get()) {
        if (auto* rect = dynamic_cast<eng::RectTransform*>(p->GetTransform())) {
            // Width follows the current height: 1000 units high gives 564 wide. The size is stored
            // after the change because hint points are scaled by it.
            const float height = rect->GetRect().height;
            rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, kWidthPerHeight * height);
            playerRectSize = {rect->GetRect().width, rect->GetRect().height};
        }
        p->SetFrame(0);
        p->Play();
    }
    // A private copy, so the caller's record may go away while the video plays.
    playableData = record ? std::optional<Ads::PlayableData>(*record) : std::nullopt;
    playTime = 0.0f;
    updateFill = true;
    pauseIndex = 0;
    const bool playable = playableData && !playableData->pauseData.empty();
    playableState = playable ? PlayableState::BeforePause : PlayableState::None;
}

// Shifts the origin to the centre and flips y, since record points grow downwards and local
// positions upwards. In a 564 by 1000 rectangle (0.75, 0.25) becomes (141, 250).
eng::Vector2 CrossVideoController::ConvertRelativePointToAbsolute(const eng::Vector2& relativePoint) const {
    return {(relativePoint.x - 0.5f) * playerRectSize.x, -(relativePoint.y - 0.5f) * playerRectSize.y};
}

void CrossVideoController::Update() {
    eng::VideoPlayer* p = player.Get();
    if (playableState == PlayableState::BeforePause && p && playableData &&
        pauseIndex < static_cast<int>(playableData->pauseData.size())) {
        const Ads::PauseData& pause = playableData->pauseData[static_cast<size_t>(pauseIndex)];
        // At or past, because playback can skip frames between two updates; SetFrame then steps
        // back to the exact pause frame.
        if (p->Frame() >= pause.frame) {
            p->Pause();
            p->SetFrame(pause.frame);
            playableState = PlayableState::DuringPause;
            FingerTweener* finger = FingerTweener::Instance();
            if (finger && !pause.points.empty()) {
                const eng::Vector2 first = ConvertRelativePointToAbsolute(pause.points[0]);
                // Exactly two points make a swipe; any other non-empty list is a tap at its first
                // point.
                if (pause.points.size() == 2)
                    finger->Swipe(first, ConvertRelativePointToAbsolute(pause.points[1]), true);
                else
                    finger->Tap(first, true);
            }
        }
    }
    if (updateFill) {
        // playTime is a share of the delay, not seconds: 0.5 s adds 0.1, and it reaches 1 after 5
        // s.
        playTime += static_cast<float>(eng::Time::DeltaTime()) / kCloseDelaySeconds;
        if (eng::Image* fill = CircleFilling.Get()) fill->SetFillAmount(playTime);
    }
}

void CrossVideoController::VideoClicked() {
    if (!playableData || pauseIndex >= static_cast<int>(playableData->pauseData.size())) return;
    const Ads::PauseData& pause = playableData->pauseData[static_cast<size_t>(pauseIndex)];
    // A tap at an OpenLink pause opens the link instead of resuming the video, and taps before the
    // pause is reached are ignored.
    if (pause.action == Ads::PlayableAction::OpenLink) {
        if (playableState == PlayableState::DuringPause || playableState == PlayableState::AfterPause)
            OpenLinkAndClose();
        return;
    }
    if (playableState == PlayableState::AfterPause) {
        OpenLinkAndClose();
    } else if (playableState == PlayableState::DuringPause) {
        HideFinger();
        // At the last pause the index and state stay put, so Update, which pauses only in
        // BeforePause, does not pause again.
        if (pauseIndex + 1 < static_cast<int>(playableData->pauseData.size())) {
            ++pauseIndex;
            playableState = PlayableState::BeforePause;
        }
        if (eng::VideoPlayer* p = player.Get()) p->Play();
    }
}

void CrossVideoController::OpenLinkAndClose() {
    Ads::CrossPromoCampaigns& catalogue = Ads::CrossPromoCampaigns::Instance();
    catalogue.OpenLink(catalogue.CurrentCampaign(), creativeImageID, creativeVideoID);
    Close();
}

void CrossVideoController::CloseClicked() {
    if (playTime >= 1.0f) Close();
}

void CrossVideoController::PlayEnded() {
    // Stops Update from writing its own progress over the full ring.
    updateFill = false;
    if (eng::Image* fill = CircleFilling.Get()) fill->SetFillAmount(1.0f);
    Close();
}

void CrossVideoController::Close() {
    HideFinger();
    if (eng::VideoPlayer* p = player.Get()) p->ClearTargetToBlack();
    Owner()->SetActive(false);
}

}  // namespace Quorvin::SDK::Components

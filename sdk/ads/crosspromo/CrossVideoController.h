#pragma once
// The video above the cross-promotion carousel: plays a campaign's clip on the player of
// "VideoTexture" (its frames shown on that object's image), fills the ring of "CircleFilling"
// over 5 seconds (the close button works once it is full) and, with a playable record, pauses at
// the record's frames with a finger hint; a tap then resumes the video or opens the campaign's
// link and closes. The carousel underneath stays open when the video closes. Main thread.
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/core/Event.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/render/video/VideoClip.h"
#include "platform/render/video/VideoPlayer.h"
#include "platform/ui/graphics/Image.h"
#include "sdk/ads/crosspromo/PlayableData.h"

namespace Quorvin::SDK::Components {

enum class PlayableState : int {
    None = 0,
    BeforePause = 1,
    DuringPause = 2,
    AfterPause = 3,
};

class CrossVideoController : public eng::GameBehaviour {
public:
    /// Seconds until the close button works.
    static constexpr float kCloseDelaySeconds = 5.0f;
    /// The video rectangle's width as a share of its height.
    static constexpr float kWidthPerHeight = 0.564f;

    /// Plays a clip from its first frame; a record (copied) makes it playable.
    void SetVideo(std::shared_ptr<eng::VideoClip> clip, std::string videoID, std::string imageID,
                  const Ads::PlayableData* playableData);
    /// The tap on the video.
    void VideoClicked();
    /// The tap on the close button: closes once the ring is full.
    void CloseClicked();
    /// A point of the record (0..1, top-left origin) as a local position around the video's centre.
    eng::Vector2 ConvertRelativePointToAbsolute(const eng::Vector2& relativePoint) const;

    void Update() override;

    PlayableState State() const { return playableState; }
    int PauseIndex() const { return pauseIndex; }
    float PlayTime() const { return playTime; }
    eng::VideoPlayer* Player() const { return player.Get(); }

private:
    void PlayVid(const Ads::PlayableData* record);
    void PlayEnded();
    void OpenLinkAndClose();
    void Close();

    eng::Ref<eng::VideoPlayer> player;
    std::optional<Ads::PlayableData> playableData;
    int pauseIndex = 0;
    PlayableState playableState = PlayableState::None;
    float playTime = 0.0f;
    eng::Ref<eng::Image> CircleFilling;
    bool updateFill = false;
    std::string creativeVideoID;
    std::string creativeImageID;
    eng::Vector2 playerRectSize;
    eng::Subscription playEnded_;
    eng::Subscription frameShown_;
};

}  // namespace Quorvin::SDK::Components

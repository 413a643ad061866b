#pragma once
// The cross-promotion interface: the carousel with its page template, video and finger hint, and
// the banner, built under the cross-promotion canvas; and the creatives' textures of
// data/CrossPromotion registered as sprites.
#include "platform/engine/scene/Transform.h"

namespace content {

inline constexpr const char* kCrossPromoCarouselTemplate = "CrossPromotion/CrossPromoCarousel";
inline constexpr const char* kCrossPromoPanelTemplate = "CrossPromotion/CampaignPanel";
inline constexpr const char* kCrossPromoBannerTemplate = "CrossPromotion/CrossPromoBanner";
/// The cross-promotion canvas sorts above the front canvas and its busy panel, and above the
/// transition panel (200), which covers the screen while a screen change's advert plays.
inline constexpr int kCrossPromoCanvasSortingOrder = 210;

/// Registers the templates and the creative textures.
void RegisterCrossPromotion();
/// Builds the carousel and the banner under the canvas.
void AddCrossPromotion(eng::Transform* canvas);

}  // namespace content

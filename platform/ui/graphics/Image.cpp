/*
 * Keeps an image's sprite pointer and name in step, limits the fill share and fits the rect to the
 * shown sprite.
 */
#include "platform/ui/graphics/Image.h"

#include "platform/engine/core/Log.h"
#include "platform/ui/canvas/RectTransform.h"

namespace eng {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    spriteName_ = sprite_ ? sprite_->name : std::string();
}

void Image::SetSprite(const std::string& name) {
    if (name.empty()) {
        // The typed null pointer selects the other overload, which clears the name too.
        SetSprite(std::shared_ptr<Sprite>());
        return;
    }
    sprite_ = Resources::Load<Sprite>(name);
    spriteName_ = name;
    if (!sprite_) Log::Warningf("Image: no sprite resource '{}'", name);
}

void Image::SetFillAmount(float v) { fillAmount_ = v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

void Image::SetNativeSize() {
    const auto& s = OverrideSprite();
    RectTransform* rt = GetRectTransform();
    if (!s || !rt) return;
    // The anchors are brought together first, so that the size delta alone sets the size.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta(s->Size());
}

}  // namespace eng

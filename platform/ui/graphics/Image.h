#pragma once
// A UI image: a sprite (by pointer or by resource path), a colour, and how it fills its rect.
// A sprite name that no resource has is kept (the name is what a front end draws) with a
// warning in the log.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/render/assets/Sprite.h"
#include "platform/ui/graphics/Graphic.h"

namespace eng {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    /// The sprite, or null (none set, or a name without a sprite resource).
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    /// The sprite's name ("" when none).
    const std::string& SpriteName() const { return spriteName_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    /// Loads the sprite of a resource path; "" clears it.
    void SetSprite(const std::string& name);
    void SetSprite(const char* name) { SetSprite(std::string(name ? name : "")); }
    void SetSprite(std::nullptr_t) { SetSprite(std::shared_ptr<Sprite>()); }
    /// A sprite shown instead of sprite() while set.
    const std::shared_ptr<Sprite>& OverrideSprite() const { return override_ ? override_ : sprite_; }
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite) { override_ = std::move(sprite); }

    Type GetType() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o; }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v) { fillClockwise_ = v; }
    /// Share of the image shown when filled, in [0, 1].
    float FillAmount() const { return fillAmount_; }
    /// Clamped to [0, 1].
    void SetFillAmount(float v);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }
    /// Sizes the rect to the shown sprite's size in pixels (nothing without a sprite).
    void SetNativeSize();

private:
    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> override_;
    std::string spriteName_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.f;
    bool preserveAspect_ = false;
};

}  // namespace eng

#pragma once
// GameUtils, images: culling masks, rendering cameras to images, and pixel edits of in-memory
// images. The engine has no image renderer (neither the headless nor the windowed runner can
// read a camera back), so the operations that must render return an unsupported result, which
// callers check, instead of an image. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/camera/Camera.h"
#include "sdk/foundation/components/RenderTexture.h"
#include "sdk/foundation/components/Texture2D.h"

namespace Quorvin::SDK::Utilities::GameUtils {

/// A sprite cut from a readable image: its rectangle in the image's pixels (origin bottom-left).
struct ImageSprite {
    std::shared_ptr<Texture2D> texture;
    eng::Rect rect;
};

/// What an image operation produced.
struct RenderResult {
    /// False when the renderer cannot do the operation; texture is then none.
    bool supported = false;
    /// Why it is unsupported (empty when supported).
    std::string error;
    /// The image made or filled.
    std::shared_ptr<Texture2D> texture;
    explicit operator bool() const { return supported && texture != nullptr; }
};

/// The bit set with bit (layer index of the name mod 32) for each name; a name that is no
/// layer has index -1 and so sets bit 31.
int GetCullingMask(const std::vector<std::string>& layerNames);
/// Renders the camera once into the target, with the culling mask of layerNames when given
/// (target and mask are restored afterwards). Unsupported here: the camera is left unchanged.
RenderResult RenderToRT(eng::Camera* camera, RenderTexture* target,
                        const std::optional<std::vector<std::string>>& layerNames = std::nullopt, bool transparent = false);
/// Renders the camera into a width x height image (resTx, or a new one). Raises
/// InvalidOperationException "resTx dimensions differ from specified width / height" for an
/// image of another size; otherwise unsupported here.
RenderResult RenderToTexture(eng::Camera* camera, int width, int height,
                             const std::optional<std::vector<std::string>>& layerNames = std::nullopt,
                             std::shared_ptr<Texture2D> resTx = nullptr, bool transparent = false);
/// A new readable copy of the image, of the same size, format and name.
std::shared_ptr<Texture2D> TextureToReadable(const Texture2D& image);
/// What a copy of the camera (none: the main camera) renders over opaque black, at the screen's
/// size. Unsupported here.
RenderResult CaptureFrame(eng::Camera* cam = nullptr);
/// A new RGBA32 image of the new size drawn from the source with point sampling; the source's
/// filter mode becomes point as well.
std::shared_ptr<Texture2D> ResizeTexture(Texture2D& source, int newWidth, int newHeight);
/// The sprite's image when the sprite is as wide as it, else a new image of the rectangle's size
/// holding its pixels. A rectangle that cannot be copied (empty, or reaching outside the image)
/// logs "TextureFromSprite error: " + the reason and gives the image itself.
std::shared_ptr<Texture2D> textureFromSprite(const ImageSprite& sprite);
/// Sets every pixel from (x - size, y - size) to (x + size, y + size), both included, with x and
/// y truncated toward zero, to the colour, then uploads the image.
void SetPixelArea(Texture2D& image, float x, float y, const eng::Color& color, int size = 0);
/// SetPixelArea at a point.
void SetPixelArea(Texture2D& image, const eng::Vector2& point, const eng::Color& color, int size = 0);

}  // namespace Quorvin::SDK::Utilities::GameUtils

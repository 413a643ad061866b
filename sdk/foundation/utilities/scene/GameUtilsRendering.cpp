/*
 * Builds culling masks and edits images pixel by pixel on the CPU, while the camera operations
 * check their arguments and then report that rendering is unsupported. Those failures come back as
 * a RenderResult that tests false, whereas wrong arguments raise. The pixel functions write
 * through SetPixel and call Apply once at the end, after the last write.
 */
#include "sdk/foundation/utilities/scene/GameUtilsRendering.h"

#include <cmath>

#include "platform/engine/core/Log.h"
#include "platform/physics/layers/LayerMask.h"
#include "sdk/foundation/components/Exceptions.h"

namespace Quorvin::SDK::Utilities::GameUtils {
namespace {

constexpr const char* kUnsupported = "Rendering to images is not supported by this renderer";

// Logs a warning on each call, so a caller that retries every frame fills the log.
RenderResult Unsupported(const char* operation) {
    eng::Log::Warning(std::string(operation) + ": " + kUnsupported);
    return RenderResult{false, kUnsupported, nullptr};
}

}  // namespace

int GetCullingMask(const std::vector<std::string>& layerNames) {
    unsigned mask = 0;
    // Layers 5 and 8 give 32 + 256 = 288. Masking with 31 turns index -1 into 31 and keeps the
    // shift in range; the unsigned 1 lets bit 31 be set without signed overflow.
    for (const std::string& name : layerNames) mask |= 1u << (eng::LayerMask::NameToLayer(name) & 31);
    return static_cast<int>(mask);
}

RenderResult RenderToRT(eng::Camera* camera, RenderTexture* target, const std::optional<std::vector<std::string>>&,
                        bool) {
    if (!camera) throw NullReferenceException("RenderToRT: the camera is none");
    if (!target) throw NullReferenceException("RenderToRT: the target is none");
    return Unsupported("RenderToRT");
}

RenderResult RenderToTexture(eng::Camera* camera, int width, int height, const std::optional<std::vector<std::string>>&,
                             std::shared_ptr<Texture2D> resTx, bool) {
    if (!camera) throw NullReferenceException("RenderToTexture: the camera is none");
    // Checked ahead of the unsupported result, so a size mismatch raises even though nothing is
    // rendered. Without resTx, width and height are not examined.
    if (resTx && (resTx->width() != width || resTx->height() != height))
        throw InvalidOperationException("resTx dimensions differ from specified width / height");
    return Unsupported("RenderToTexture");
}

std::shared_ptr<Texture2D> TextureToReadable(const Texture2D& image) { return std::make_shared<Texture2D>(image); }

RenderResult CaptureFrame(eng::Camera* cam) {
    if (!cam) cam = eng::Camera::Main();
    if (!cam) throw NullReferenceException("CaptureFrame: there is no camera");
    return Unsupported("CaptureFrame");
}

std::shared_ptr<Texture2D> textureFromSprite(const ImageSprite& sprite) {
    const std::shared_ptr<Texture2D>& image = sprite.texture;
    if (!image) throw NullReferenceException("textureFromSprite: the sprite has no image");
    const eng::Rect& r = sprite.rect;
    // Only the width is compared, so a full-width sprite gets the whole image whatever its height
    // or offset. The result is then the shared image, not a copy, and edits to it reach the
    // original.
    if (r.width == static_cast<float>(image->width())) return image;
    // Casting drops fractions: an x of 10.9 starts at pixel 10.
    const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    std::string error;
    if (w <= 0 || h <= 0)
        error = "the sprite's rectangle is empty";
    else if (x0 < 0 || y0 < 0 || x0 + w > image->width() || y0 + h > image->height())
        error = "the sprite's rectangle reaches outside its image";
    if (!error.empty()) {
        eng::Log::Error("TextureFromSprite error: " + error);
        // The caller gets the shared, uncropped image here as well, so the log is the only sign of
        // failure.
        return image;
    }
    auto copy = std::make_shared<Texture2D>(w, h, image->format());
    copy->SetName(image->name());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) copy->SetPixel(x, y, image->GetPixel(x0 + x, y0 + y));
    copy->Apply();
    return copy;
}

std::shared_ptr<Texture2D> ResizeTexture(Texture2D& source, int newWidth, int newHeight) {
    source.SetFilterMode(FilterMode::Point);
    auto result = std::make_shared<Texture2D>(newWidth, newHeight, TextureFormat::RGBA32);
    result->SetFilterMode(FilterMode::Point);
    for (int y = 0; y < result->height(); ++y) {
        // Samples at the centre of each target pixel, which keeps the index below the source size.
        // Shrinking 4 rows to 2 reads rows 1 and 3; growing 2 to 4 reads 0, 0, 1, 1.
        const int sy = static_cast<int>((y + 0.5) * source.height() / result->height());
        for (int x = 0; x < result->width(); ++x) {
            const int sx = static_cast<int>((x + 0.5) * source.width() / result->width());
            result->SetPixel(x, y, source.GetPixel(sx, sy));
        }
    }
    result->Apply();
    return result;
}

void SetPixelArea(Texture2D& image, float x, float y, const eng::Color& color, int size) {
    const int cx = static_cast<int>(std::trunc(x));
    const int cy = static_cast<int>(std::trunc(y));
    // Size 0 sets one pixel and size 1 a 3 x 3 block; a negative size sets none. With x 3.7 and
    // size 1, the columns are 2 to 4.
    for (int py = cy - size; py <= cy + size; ++py)
        for (int px = cx - size; px <= cx + size; ++px) image.SetPixel(px, py, color);
    image.Apply();
}

void SetPixelArea(Texture2D& image, const eng::Vector2& point, const eng::Color& color, int size) {
    SetPixelArea(image, point.x, point.y, color, size);
}

}  // namespace Quorvin::SDK::Utilities::GameUtils

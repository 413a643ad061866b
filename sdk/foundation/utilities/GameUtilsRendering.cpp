/*
 * Provides texture helpers that work on pixels in memory, and camera rendering entry points that
 * this renderer cannot serve. The rendering calls check their arguments first and throw on misuse,
 * then return a failed result with a warning, so callers must test the result before using its
 * image.
 */
#include "sdk/foundation/utilities/GameUtilsRendering.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/physics/LayerMask.h"
#include "sdk/foundation/components/Exceptions.h"

namespace Quorvin::SDK::Utilities::GameUtils {
namespace {

constexpr const char* kUnsupported = "Rendering to images is not supported by this renderer";

RenderResult Unsupported(const char* operation) {
    eng::Log::Warning(std::string(operation) + ": " + kUnsupported);
    return RenderResult{false, kUnsupported, nullptr};
}

}  // namespace

int GetCullingMask(const std::vector<std::string>& layerNames) {
    unsigned mask = 0;
    // Each layer number selects one bit, so layers 0 and 5 give 1 + 32 = 33; an empty list gives
    // 0. Unsigned arithmetic lets bit 31 be set without signed overflow.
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
    if (resTx && (resTx->width() != width || resTx->height() != height))
        throw InvalidOperationException("resTx dimensions differ from specified width / height");
    return Unsupported("RenderToTexture");
}

std::shared_ptr<Texture2D> TextureToReadable(const Texture2D& image) { return std::make_shared<Texture2D>(image); }

RenderResult CaptureFrame(eng::Camera* cam) {
    // None means the main camera; it throws only when that is missing too.
    if (!cam) cam = eng::Camera::Main();
    if (!cam) throw NullReferenceException("CaptureFrame: there is no camera");
    return Unsupported("CaptureFrame");
}

std::shared_ptr<Texture2D> ResizeTexture(Texture2D& source, int newWidth, int newHeight) {
    // This changes the caller's texture, which keeps point filtering afterwards.
    source.SetFilterMode(FilterMode::Point);
    auto result = std::make_shared<Texture2D>(newWidth, newHeight, TextureFormat::RGBA32);
    result->SetFilterMode(FilterMode::Point);
    for (int y = 0; y < result->height(); ++y) {
        // Samples at pixel centres, which keeps the index inside the source. Shrinking 4 rows to 2
        // reads row 0.5 * 4 / 2 = 1 and row 1.5 * 4 / 2 = 3.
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
    // Fills a square of side 2 * size + 1 around the truncated centre. Point (5.7, 3.2) with size
    // 1 covers columns 4 to 6 and rows 2 to 4; a negative size writes no pixels.
    for (int py = cy - size; py <= cy + size; ++py)
        for (int px = cx - size; px <= cx + size; ++px) image.SetPixel(px, py, color);
    image.Apply();
}

void SetPixelArea(Texture2D& image, const eng::Vector2& point, const eng::Color& color, int size) {
    SetPixelArea(image, point.x, point.y, color, size);
}

}  // namespace Quorvin::SDK::Utilities::GameUtils

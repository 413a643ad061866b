/*
 * Keeps the pixels in one row-by-row vector sized at construction, with the same bounds test
 * guarding reads and writes.
 */
#include "sdk/foundation/components/Texture2D.h"

#include <algorithm>

namespace Quorvin::SDK::Utilities {

// pixels_ is sized from the clamped sides, which relies on width_ and height_ being declared
// before it.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      format_(format),
      mipChain_(mipChain),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_),
              eng::Color(0, 0, 0, format == TextureFormat::RGB24 ? 1.0f : 0.0f)) {}

eng::Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return eng::Color(0, 0, 0, 1);
    // In an image 4 wide, (1, 2) is index 2 * 4 + 1 = 9.
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture2D::SetPixel(int x, int y, const eng::Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    eng::Color c = color;
    if (format_ == TextureFormat::RGB24) c.a = 1.0f;
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

}  // namespace Quorvin::SDK::Utilities

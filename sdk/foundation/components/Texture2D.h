#pragma once
// A readable image held in memory: a name, a size, a pixel format and RGBA pixels (row 0 at the
// bottom). The engine draws no images of its own, so this is what the image helpers read and
// write; Apply counts uploads.
#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace Quorvin::SDK::Utilities {

enum class TextureFormat { RGB24, RGBA32 };
enum class FilterMode { Point, Bilinear, Trilinear };

class Texture2D {
public:
    /// A black, fully transparent image (each side at least 1 pixel).
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }
    const std::string& name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }

    /// The pixel at (x, y); black outside the image.
    eng::Color GetPixel(int x, int y) const;
    /// Sets the pixel at (x, y); outside the image nothing happens. An RGB24 image keeps alpha 1.
    void SetPixel(int x, int y, const eng::Color& color);
    /// Uploads the pixels (counted).
    void Apply() { ++uploads_; }
    /// How many times Apply ran.
    int uploadCount() const { return uploads_; }

private:
    int width_;
    int height_;
    TextureFormat format_;
    bool mipChain_;
    std::string name_;
    FilterMode filterMode_ = FilterMode::Bilinear;
    std::vector<eng::Color> pixels_;
    int uploads_ = 0;
};

}  // namespace Quorvin::SDK::Utilities

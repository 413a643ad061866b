#pragma once
// Writes 8-bit RGBA pixels to a PNG file, tuned for speed (fast deflate, one fixed row filter):
// a screenshot costs milliseconds, not tens of them.
#include <cstdint>
#include <string>

namespace eng {

class PngWriter {
public:
    /// Rows of `width` RGBA pixels, `pitch` bytes apart. False with `error` set on failure.
    static bool Write(const std::string& path, const std::uint8_t* rgba, int width, int height, int pitch,
                      std::string& error);
};

}  // namespace eng

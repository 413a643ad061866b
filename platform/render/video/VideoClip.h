#pragma once
// A video as a sequence of frame images at a frame rate: each frame is a sprite name, raw
// RGBA pixels (width x height x 4 bytes), or blank. Registered by path like other assets.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/resources/Resources.h"

namespace eng {

/// One frame image: a sprite name, RGBA pixels, or neither (blank).
struct VideoFrame {
    std::string sprite;
    std::vector<uint8_t> rgba;
};

class VideoClip : public Asset {
public:
    /// Frames drawn from sprites; null (error logged) for a rate or size of 0 or less.
    static std::shared_ptr<VideoClip> FromSprites(const std::string& name, double frameRate, int width, int height,
                                                  std::vector<std::string> sprites);
    /// Frames of RGBA pixels; null (error logged) when a frame is not width x height x 4 bytes.
    static std::shared_ptr<VideoClip> FromRgba(const std::string& name, double frameRate, int width, int height,
                                               std::vector<std::vector<uint8_t>> frames);
    /// Blank frames (a timing-only clip).
    static std::shared_ptr<VideoClip> Blank(const std::string& name, double frameRate, int width, int height,
                                            uint64_t frameCount);
    /// Reads {"frameRate": 30, "width": 720, "height": 1280, "frames": ["sprite", ...]} or,
    /// instead of "frames", a "frameCount" of blank frames; null with a message in error when
    /// malformed.
    static std::shared_ptr<VideoClip> FromJson(const nlohmann::json& json, const std::string& name,
                                               std::string* error = nullptr);

    uint64_t FrameCount() const { return frames_.size(); }
    double FrameRate() const { return frameRate_; }
    /// Seconds: frameCount / frameRate.
    double Length() const { return static_cast<double>(frames_.size()) / frameRate_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    /// The frame at an index, or null outside the clip.
    const VideoFrame* Frame(int64_t index) const;

private:
    static std::shared_ptr<VideoClip> Make(const std::string& name, double frameRate, int width, int height);

    double frameRate_ = 30;
    int width_ = 0;
    int height_ = 0;
    std::vector<VideoFrame> frames_;
};

}  // namespace eng

/*
 * Builds video clips from sprite names, raw pixels, a bare frame count or JSON, and looks up their
 * frames. The public factories all end in Make, which checks the format and returns a clip without
 * frames; the factory then fills the frame list. FromJson checks the document first and hands over
 * to FromSprites or Blank. Nothing here changes the frame list once a factory has returned the
 * clip.
 */
#include "platform/render/video/VideoClip.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Log.h"

namespace eng {
namespace {

// About nine hours at 30 fps: far beyond any clip, small enough to allocate.
constexpr uint64_t kMaxBlankFrames = 1000000;

}  // namespace

std::shared_ptr<VideoClip> VideoClip::Make(const std::string& name, double frameRate, int width, int height) {
    // Written as !(rate > 0) rather than rate <= 0 so that NaN is refused too; isfinite then
    // refuses infinity. A positive finite rate keeps the division in Length defined.
    if (!(frameRate > 0) || !std::isfinite(frameRate) || width <= 0 || height <= 0) {
        Log::Errorf("VideoClip '{}': bad format ({} fps, {}x{})", name, frameRate, width, height);
        return nullptr;
    }
    auto clip = std::make_shared<VideoClip>();
    clip->name = name;
    clip->frameRate_ = frameRate;
    clip->width_ = width;
    clip->height_ = height;
    return clip;
}

std::shared_ptr<VideoClip> VideoClip::FromSprites(const std::string& name, double frameRate, int width, int height,
                                                  std::vector<std::string> sprites) {
    auto clip = Make(name, frameRate, width, height);
    if (!clip) return nullptr;
    clip->frames_.reserve(sprites.size());
    for (auto& s : sprites) clip->frames_.push_back({std::move(s), {}});
    return clip;
}

std::shared_ptr<VideoClip> VideoClip::FromRgba(const std::string& name, double frameRate, int width, int height,
                                               std::vector<std::vector<uint8_t>> frames) {
    auto clip = Make(name, frameRate, width, height);
    if (!clip) return nullptr;
    // Widened to size_t before multiplying, so large sizes do not overflow int. A 720x1280 frame
    // must hold 3,686,400 bytes.
    const size_t expected = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    // Every frame is checked before one is moved, so a single wrong size rejects the whole clip.
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i].size() != expected) {
            Log::Errorf("VideoClip '{}': frame {} has {} bytes, not {}", name, i, frames[i].size(), expected);
            return nullptr;
        }
    clip->frames_.reserve(frames.size());
    for (auto& f : frames) clip->frames_.push_back({{}, std::move(f)});
    return clip;
}

std::shared_ptr<VideoClip> VideoClip::Blank(const std::string& name, double frameRate, int width, int height,
                                            uint64_t frameCount) {
    // Checked before the resize below, so an absurd count is refused instead of allocated.
    if (frameCount > kMaxBlankFrames) {
        Log::Errorf("VideoClip '{}': {} frames is too many", name, frameCount);
        return nullptr;
    }
    auto clip = Make(name, frameRate, width, height);
    if (!clip) return nullptr;
    clip->frames_.resize(frameCount);
    return clip;
}

std::shared_ptr<VideoClip> VideoClip::FromJson(const nlohmann::json& json, const std::string& name, std::string* error) {
    auto fail = [&](const std::string& message) -> std::shared_ptr<VideoClip> {
        if (error) *error = name + ": " + message;
        return nullptr;
    };
    if (!json.is_object()) return fail("a video clip must be a JSON object");
    // Comparing as double lets one loop cover a fractional rate such as 29.97 as well as the two
    // sizes.
    for (const char* field : {"frameRate", "width", "height"})
        if (!json.contains(field) || !json[field].is_number() || !(json[field].get<double>() > 0))
            return fail(std::string("needs a positive \"") + field + "\"");
    // A size written as 720.0 is stored as a float and is refused here, although it passed the
    // loop above.
    if (!json["width"].is_number_integer() || !json["height"].is_number_integer())
        return fail("\"width\" and \"height\" must be integers");
    const double rate = json["frameRate"].get<double>();
    const int width = json["width"].get<int>();
    const int height = json["height"].get<int>();
    // When both fields are present, "frames" wins and "frameCount" is not read.
    if (json.contains("frames")) {
        const auto& frames = json["frames"];
        if (!frames.is_array()) return fail("\"frames\" must be an array of sprite names");
        std::vector<std::string> sprites;
        for (const auto& f : frames) {
            if (!f.is_string()) return fail("\"frames\" must be an array of sprite names");
            sprites.push_back(f.get<std::string>());
        }
        return FromSprites(name, rate, width, height, std::move(sprites));
    }
    if (json.contains("frameCount")) {
        const auto& count = json["frameCount"];
        // The parser stores non-negative whole numbers as unsigned, so -1 and 2.5 fail here while
        // 0 passes and gives a clip of length 0.
        if (!count.is_number_unsigned()) return fail("\"frameCount\" must be a whole number");
        // Blank has the same limit but only logs; testing here puts the reason in the caller's
        // error.
        if (count.get<uint64_t>() > kMaxBlankFrames) return fail("\"frameCount\" is too large");
        return Blank(name, rate, width, height, count.get<uint64_t>());
    }
    return fail("needs \"frames\" or \"frameCount\"");
}

const VideoFrame* VideoClip::Frame(int64_t index) const {
    // Negative indexes are expected: a player showing nothing asks for frame -1. The returned
    // pointer refers into the clip, so it must not outlive it.
    if (index < 0 || static_cast<uint64_t>(index) >= frames_.size()) return nullptr;
    return &frames_[static_cast<size_t>(index)];
}

}  // namespace eng

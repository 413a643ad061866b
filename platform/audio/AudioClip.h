#pragma once
// Sound data: PCM float samples, interleaved by channel, at a sample rate. Clips come from WAV
// files or are synthesised (tones for content) and are registered by path with
// Resources::Register. A deferred clip knows its format and length at once and makes its
// samples the first time they are read (a device back end reads them when it starts playing
// the clip; the null back end never does).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/resources/Resources.h"

namespace eng {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

enum class Waveform { Sine, Square, Triangle, Sawtooth, Noise };

/// A synthesised tone: a waveform gliding linearly from frequency to endFrequency (0: no
/// glide), with a linear attack from silence and release to silence.
struct ToneSettings {
    float frequency = 440;
    float endFrequency = 0;
    float seconds = 0.2f;
    float amplitude = 0.5f;
    Waveform waveform = Waveform::Sine;
    float attack = 0.005f;
    float release = 0.02f;
    int sampleRate = 44100;
    int channels = 1;
};

class AudioClip : public Asset {
public:
    /// A clip of frames x channels samples (interleaved); empty data gives silence. Null, with
    /// an error logged, for non-positive channels or rate, or data of the wrong size.
    static std::shared_ptr<AudioClip> Create(const std::string& name, int frames, int channels, int frequency,
                                             std::vector<float> data = {});
    /// Decodes a RIFF/WAVE file image: integer PCM of 8, 16, 24 or 32 bits, or 32/64-bit
    /// float, any channel count. Null with a message in error when it cannot be read.
    static std::shared_ptr<AudioClip> FromWav(const std::string& name, const std::vector<uint8_t>& bytes,
                                              std::string* error = nullptr);
    /// Reads and decodes a WAV file; null, with an error logged, when it cannot.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& name, const std::string& file);
    /// A synthesised tone (deterministic, noise included).
    static std::shared_ptr<AudioClip> CreateTone(const std::string& name, const ToneSettings& tone);
    /// Frames of the tone CreateTone makes; -1 (an error logged) when the settings are bad.
    static int ToneFrames(const std::string& name, const ToneSettings& tone);
    /// A clip whose frames x channels samples `make` returns when they are first read (called
    /// once, on the thread that reads first; a result of the wrong size reads as silence, logged).
    /// Null, with an error logged, for a bad format.
    static std::shared_ptr<AudioClip> CreateDeferred(const std::string& name, int frames, int channels,
                                                     int frequency, std::function<std::vector<float>()> make);

    /// Frames (samples per channel).
    int Samples() const { return frames_; }
    int Channels() const { return channels_; }
    /// Sample rate in Hz.
    int Frequency() const { return frequency_; }
    /// Seconds.
    float Length() const { return frequency_ > 0 ? static_cast<float>(frames_) / frequency_ : 0.f; }
    /// The interleaved samples (a deferred clip makes them now).
    const std::vector<float>& Data() const;
    /// One sample of a channel at a frame; 0 outside the clip.
    float Sample(int frame, int channel) const;
    /// Loaded once the clip holds samples.
    AudioDataLoadState LoadState() const { return frames_ > 0 ? AudioDataLoadState::Loaded : AudioDataLoadState::Unloaded; }
    /// False while a deferred clip has not made its samples yet.
    bool HasSamples() const { return !deferred_ || made_.load(std::memory_order_acquire); }

private:
    void Make() const;

    int frames_ = 0;
    int channels_ = 1;
    int frequency_ = 44100;
    bool deferred_ = false;
    mutable std::function<std::vector<float>()> make_;
    mutable std::once_flag once_;
    mutable std::atomic<bool> made_{false};
    mutable std::vector<float> data_;
};

}  // namespace eng

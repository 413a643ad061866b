/*
 * Builds clips of interleaved float samples from given data, WAV bytes or tone settings, and makes
 * deferred ones on first read. LoadWav reads a file and hands its bytes to FromWav, which checks
 * the format and decodes each sample; FromWav and CreateTone both finish in Create, where sizes
 * are checked. Deferred clips skip that path: Data runs their maker once under once_ and publishes
 * the result through made_, so several threads may ask at the same time.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/engine/core/Log.h"

namespace eng {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Reads little-endian bytes whatever the host's byte order or the pointer's alignment: 44 AC 00 00
// gives 44100. The top byte is widened to unsigned first, because shifting 0x80 or more by 24 does
// not fit a signed int.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

std::shared_ptr<AudioClip> Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return nullptr;
}

// Relies on FromWav having let through just the supported pairs of format and bits: the float
// branch takes anything but 32 bits as 64, and the default case is 32-bit integer.
float DecodeSample(const uint8_t* p, int format, int bits) {
    if (format == 3) {
        if (bits == 32) {
            float f;
            std::memcpy(&f, p, 4);
            return std::isfinite(f) ? f : 0.f;
        }
        double d;
        std::memcpy(&d, p, 8);
        return std::isfinite(d) ? static_cast<float>(d) : 0.f;
    }
    switch (bits) {
        // 8-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives about
        // 0.992.
        case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16: return static_cast<int16_t>(U16(p)) / 32768.0f;
        case 24: {
            int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
            // Extends the sign of the 24-bit value: 0xFFFFFF is 16777215, and less 16777216 that
            // is -1.
            if (v & 0x800000) v -= 0x1000000;
            return static_cast<float>(v / 8388608.0);
        }
        default: return static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
    }
}

/// sin(2 pi phase) along a phase that moves by a step that changes linearly, without a sine per
/// sample: a unit phasor turned by the step's phasor, which the glide's phasor turns. Both are
/// set again from the exact phase every kResync samples, so rounding never adds up.
class SineOscillator {
public:
    explicit SineOscillator(double glide) : glideRe_(std::cos(2 * kPi * glide)), glideIm_(std::sin(2 * kPi * glide)) {}

    /// The value at sample i of the phase (cycles) that moves by step (cycles) to sample i + 1.
    double Next(int i, double phase, double step) {
        // Between these points phase and step are ignored, so the caller must start at i = 0 and
        // pass each i in order.
        if (i % kResync == 0) {
            re_ = std::cos(2 * kPi * phase);
            im_ = std::sin(2 * kPi * phase);
            stepRe_ = std::cos(2 * kPi * step);
            stepIm_ = std::sin(2 * kPi * step);
        }
        const double v = im_;
        // Complex multiplication: with a step of 0.25 cycles, (1, 0) turns to (0, 1), so the next
        // value is 1. The new real part waits in a local because the line for im_ still needs the
        // old one.
        const double re = re_ * stepRe_ - im_ * stepIm_;
        im_ = re_ * stepIm_ + im_ * stepRe_;
        re_ = re;
        const double stepRe = stepRe_ * glideRe_ - stepIm_ * glideIm_;
        stepIm_ = stepRe_ * glideIm_ + stepIm_ * glideRe_;
        stepRe_ = stepRe;
        return v;
    }

private:
    static constexpr int kResync = 256;
    double glideRe_, glideIm_;
    double re_ = 1, im_ = 0;
    double stepRe_ = 1, stepIm_ = 0;
};

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, int frames, int channels, int frequency,
                                             std::vector<float> data) {
    // The factors are widened before multiplying so that long clips do not overflow int, and the
    // sign test comes first because a negative count would turn into a huge size. Zero frames is a
    // valid, empty clip.
    const size_t expected = frames > 0 && channels > 0 ? static_cast<size_t>(frames) * static_cast<size_t>(channels) : 0;
    if (frames < 0 || channels <= 0 || frequency <= 0 || (!data.empty() && data.size() != expected)) {
        Log::Errorf("AudioClip '{}': bad format ({} frames, {} channels, {} Hz, {} samples)", name, frames, channels,
                    frequency, data.size());
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->frames_ = frames;
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    if (data.empty()) data.assign(expected, 0.f);
    clip->data_ = std::move(data);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateDeferred(const std::string& name, int frames, int channels, int frequency,
                                                     std::function<std::vector<float>()> make) {
    if (frames < 0 || channels <= 0 || frequency <= 0 || !make) {
        Log::Errorf("AudioClip '{}': bad format ({} frames, {} channels, {} Hz)", name, frames, channels, frequency);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->frames_ = frames;
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->deferred_ = true;
    clip->make_ = std::move(make);
    return clip;
}

// The acquire load pairs with the release store in Make, so a thread that sees made_ set also sees
// the finished data_ and skips once_. Threads arriving during the making wait in call_once; if the
// maker throws, the next reader tries again.
const std::vector<float>& AudioClip::Data() const {
    if (deferred_ && !made_.load(std::memory_order_acquire)) std::call_once(once_, [this] { Make(); });
    return data_;
}

void AudioClip::Make() const {
    const size_t expected = static_cast<size_t>(frames_) * static_cast<size_t>(channels_);
    std::vector<float> data = make_();
    // Frees whatever the maker captured, as it is not needed after this.
    make_ = nullptr;
    if (data.size() != expected) {
        Log::Errorf("AudioClip '{}': made {} samples instead of {}; it plays silence", name, data.size(), expected);
        // Filling up to the promised size keeps the indexing in Sample within the vector.
        data.assign(expected, 0.f);
    }
    data_ = std::move(data);
    made_.store(true, std::memory_order_release);
}

float AudioClip::Sample(int frame, int channel) const {
    // Checked before Data(), so a request outside the clip does not make a deferred clip build its
    // samples. Inside it, frame 3 of channel 1 in stereo is index 7.
    if (frame < 0 || frame >= frames_ || channel < 0 || channel >= channels_) return 0;
    return Data()[static_cast<size_t>(frame) * static_cast<size_t>(channels_) + static_cast<size_t>(channel)];
}

// Walks the chunks after the 12-byte header until the data chunk, then checks the format and
// decodes. The walk stops at the data, so a format chunk that comes later is not seen and the file
// is refused.
std::shared_ptr<AudioClip> AudioClip::FromWav(const std::string& name, const std::vector<uint8_t>& bytes,
                                              std::string* error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF/WAVE file");
    int format = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    bool haveFormat = false;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        // size is what the chunk claims and available is what the buffer still holds; both are
        // tested before the fields are read.
        const size_t size = U32(chunk + 4);
        const size_t available = bytes.size() - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || available < 16) return Fail(error, "the format chunk is too short");
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            rate = U32(chunk + 12);
            blockAlign = U16(chunk + 20);
            bits = U16(chunk + 22);
            if (format == 0xFFFE) {
                if (size < 40 || available < 40) return Fail(error, "the extensible format chunk is too short");
                // The extensible form holds the actual format code 24 bytes into the chunk body,
                // hence the 40-byte minimum.
                format = U16(chunk + 8 + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = std::min(size, available);
            if (size > available) Log::Warningf("AudioClip '{}': the WAV data is cut short; reading what is there", name);
            break;
        }
        if (size > available) break;
        // Chunks are padded to an even length: a 5-byte body moves pos by 14, which is 8 + 5 + 1.
        pos += 8 + size + (size & 1);
    }
    if (!haveFormat) return Fail(error, "no format chunk");
    if (!data) return Fail(error, "no data chunk");
    const bool intOk = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool floatOk = format == 3 && (bits == 32 || bits == 64);
    if (!intOk && !floatOk)
        return Fail(error, "unsupported encoding (format " + std::to_string(format) + ", " + std::to_string(bits) + " bits)");
    if (channels <= 0 || rate == 0 || rate > 1000000) return Fail(error, "bad channel count or sample rate");
    const int bytesPerSample = bits / 8;
    // Besides refusing inconsistent headers, this makes blockAlign non-zero for the division below
    // and keeps the decoding loop inside the data chunk.
    if (blockAlign != bytesPerSample * channels) return Fail(error, "the block size does not match the format");
    // Rounds down, dropping a partial last frame: 10 bytes of 16-bit stereo are 2 frames with 2
    // bytes left over.
    const size_t frames = dataSize / static_cast<size_t>(blockAlign);
    if (frames > static_cast<size_t>(INT32_MAX)) return Fail(error, "too long");
    std::vector<float> samples(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = DecodeSample(data + i * static_cast<size_t>(bytesPerSample), format, bits);
    auto clip = Create(name, static_cast<int>(frames), channels, static_cast<int>(rate), std::move(samples));
    if (!clip) return Fail(error, "bad format");
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& name, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Errorf("AudioClip '{}': cannot open '{}'", name, file);
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto clip = FromWav(name, bytes, &error);
    if (!clip) Log::Errorf("AudioClip '{}': cannot read '{}': {}", name, file, error);
    return clip;
}

int AudioClip::ToneFrames(const std::string& name, const ToneSettings& tone) {
    // Written as !(seconds >= 0) so that NaN is refused too; zero seconds passes and gives 0
    // frames.
    if (tone.sampleRate <= 0 || tone.channels <= 0 || !(tone.seconds >= 0)) {
        Log::Errorf("AudioClip '{}': bad tone (rate {}, channels {}, {} s)", name, tone.sampleRate, tone.channels, tone.seconds);
        return -1;
    }
    return static_cast<int>(std::lround(static_cast<double>(tone.seconds) * tone.sampleRate));
}

// Accumulates a phase in cycles frame by frame, shapes it into the waveform, scales it by the
// envelope and copies the result to all channels.
std::shared_ptr<AudioClip> AudioClip::CreateTone(const std::string& name, const ToneSettings& tone) {
    const int frames = ToneFrames(name, tone);
    if (frames < 0) return nullptr;
    const double f0 = tone.frequency;
    const double f1 = tone.endFrequency > 0 ? tone.endFrequency : tone.frequency;
    // Attack and release are converted to frames and may be fractional: 0.005 s at 44100 Hz is
    // about 220.5.
    const double attack = std::max(0.f, tone.attack) * tone.sampleRate;
    const double release = std::max(0.f, tone.release) * tone.sampleRate;
    std::vector<float> data(static_cast<size_t>(frames) * static_cast<size_t>(tone.channels));
    double phase = 0;  // in cycles
    uint32_t noise = 0x12345678u;
    // The change of the phase step per frame, which must match the step formula used in the loop.
    // From 440 to 880 Hz over 441 frames it is 1 Hz per frame, divided by the rate.
    SineOscillator sine(frames > 1 ? (f1 - f0) / (frames - 1) / tone.sampleRate : 0);
    for (int i = 0; i < frames; ++i) {
        const double u = frames > 1 ? static_cast<double>(i) / (frames - 1) : 0;
        double v = 0;
        switch (tone.waveform) {
            case Waveform::Sine: v = sine.Next(i, phase, (f0 + (f1 - f0) * u) / tone.sampleRate); break;
            case Waveform::Square: v = phase < 0.5 ? 1 : -1; break;
            case Waveform::Triangle: v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase; break;
            case Waveform::Sawtooth: v = 2 * phase - 1; break;
            case Waveform::Noise:
                noise = noise * 1664525u + 1013904223u;
                // The upper 24 bits, divided by 2^23 and shifted down by 1, give a value from -1
                // up to just under 1.
                v = (noise >> 8) / 8388608.0 - 1;
                break;
        }
        double env = 1;
        if (attack > 0 && i < attack) env = i / attack;
        // Reaches 0 on the last frame; with a release of 882 frames, the frame 441 before it gets
        // 0.5. The minimum lets attack and release overlap in a short tone without a jump.
        if (release > 0 && frames - 1 - i < release) env = std::min(env, (frames - 1 - i) / release);
        const float s = static_cast<float>(v * env * tone.amplitude);
        for (int c = 0; c < tone.channels; ++c) data[static_cast<size_t>(i) * static_cast<size_t>(tone.channels) + static_cast<size_t>(c)] = s;
        // Adding up steps keeps the wave continuous while the frequency glides. Dropping whole
        // cycles afterwards keeps phase in [0, 1), the range the square, triangle and sawtooth
        // formulas assume.
        phase += (f0 + (f1 - f0) * u) / tone.sampleRate;
        phase -= std::floor(phase);
    }
    return Create(name, frames, tone.channels, tone.sampleRate, std::move(data));
}

}  // namespace eng

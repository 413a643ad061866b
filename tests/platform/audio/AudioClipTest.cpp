/*
 * Builds WAV images in memory and checks what AudioClip makes of them, then checks synthesised
 * tones, clips that make their samples late and the format rules for new clips. The Put helpers
 * append fields to a byte vector, Wav assembles them into a whole image, and FromWav or LoadWav
 * turns that into interleaved floats to compare. Tests that expect a log entry switch on capture
 * before the call that logs it and reset the log at the end.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Log.h"

using namespace eng;

namespace {

// Writes the low byte first, as RIFF files need, whatever the byte order of the host.
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
// Low byte first as well: 40 becomes 28 00 00 00 in hex.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Copies exactly four characters, so a shorter tag needs padding, as in "fmt " with its trailing
// space.
void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

/// A WAV image: a format chunk (optionally extensible) and a data chunk whose declared size
/// may exceed the bytes given.
std::vector<uint8_t> Wav(int format, int channels, int rate, int bits, const std::vector<uint8_t>& data,
                         uint32_t declaredSize = 0, bool extensible = false) {
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    // The RIFF size stays 0, so images that decode also show that the reader does not depend on
    // it.
    Put32(b, 0);
    PutTag(b, "WAVE");
    PutTag(b, "LIST");  // an unrelated chunk to skip (odd size, padded)
    // RIFF pads odd chunks to an even length without counting the pad byte, so size 3 is followed
    // by four bytes. A reader that skips only three lands one byte early and misses the format
    // chunk.
    Put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});
    PutTag(b, "fmt ");
    // The extensible form adds 24 bytes to the basic 16: a 2-byte extension size and the 22 bytes
    // it announces.
    Put32(b, extensible ? 40 : 16);
    // 0xFFFE marks the extensible form. The real format code then moves into the first two bytes
    // of the subformat id below.
    Put16(b, static_cast<uint16_t>(extensible ? 0xFFFE : format));
    Put16(b, static_cast<uint16_t>(channels));
    Put32(b, static_cast<uint32_t>(rate));
    Put32(b, static_cast<uint32_t>(rate * channels * bits / 8));
    // Bytes in one frame: 16-bit stereo gives 2 * 16 / 8 = 4. The division truncates, so 12-bit
    // mono gives 1.
    Put16(b, static_cast<uint16_t>(channels * bits / 8));
    Put16(b, static_cast<uint16_t>(bits));
    if (extensible) {
        // 22 bytes follow: 2 for the valid bits, 4 for the channel mask and 16 for the subformat
        // id.
        Put16(b, 22);
        Put16(b, static_cast<uint16_t>(bits));
        Put32(b, 0);
        Put16(b, static_cast<uint16_t>(format));
        // Fills the 16-byte subformat id after its 2-byte format code. With zeros here, only a
        // reader that goes by the code alone accepts the image.
        for (int i = 0; i < 14; ++i) b.push_back(0);
    }
    PutTag(b, "data");
    // Zero stands for the real size, so this helper cannot declare an empty chunk that has data
    // behind it.
    Put32(b, declaredSize ? declaredSize : static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// The cast keeps the two's complement bits: -16384 becomes 0xC000 and is stored as 00 C0.
std::vector<uint8_t> Samples16(std::initializer_list<int16_t> values) {
    std::vector<uint8_t> b;
    for (int16_t v : values) Put16(b, static_cast<uint16_t>(v));
    return b;
}

TEST(AudioClipTest, DecodesTheCommonWavEncodings) {
    float half = 0.5f;
    uint8_t halfBytes[4];
    // Takes the bytes in host order, which matches the file layout on a little-endian host.
    std::memcpy(halfBytes, &half, 4);
    struct Row {
        const char* name;
        std::vector<uint8_t> wav;
        int channels;
        std::vector<float> want;
    };
    // Wanted values are interleaved and scaled by the negative full range, so 32767 stays just
    // below 1 while -32768 is exactly -1. 8-bit data is unsigned around 128: 255 gives (255 - 128)
    // / 128. In 24 bits, 0x400000 / 0x800000 gives 0.5.
    const Row rows[] = {
        {"16-bit stereo", Wav(1, 2, 8000, 16, Samples16({16384, -16384, 32767, -32768})), 2,
         {0.5f, -0.5f, 32767 / 32768.f, -1.f}},
        {"8-bit mono", Wav(1, 1, 8000, 8, {128, 255, 0}), 1, {0.f, 127 / 128.f, -1.f}},
        {"24-bit mono", Wav(1, 1, 8000, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}), 1, {0.5f, -0.5f}},
        {"32-bit float", Wav(3, 1, 8000, 32, {halfBytes[0], halfBytes[1], halfBytes[2], halfBytes[3]}), 1, {0.5f}},
        {"extensible 16-bit", Wav(1, 1, 8000, 16, Samples16({-16384}), 0, true), 1, {-0.5f}},
    };
    for (const Row& r : rows) {
        std::string error;
        auto clip = AudioClip::FromWav(r.name, r.wav, &error);
        ASSERT_TRUE(clip) << r.name << ": " << error;
        EXPECT_EQ(clip->Channels(), r.channels) << r.name;
        EXPECT_EQ(clip->Frequency(), 8000) << r.name;
        // Samples() counts per channel: the four stereo values make 2.
        EXPECT_EQ(clip->Samples(), static_cast<int>(r.want.size()) / r.channels) << r.name;
        // An assert, because the loop below indexes the data by the wanted size.
        ASSERT_EQ(clip->Data().size(), r.want.size()) << r.name;
        for (size_t i = 0; i < r.want.size(); ++i) EXPECT_NEAR(clip->Data()[i], r.want[i], 1e-6f) << r.name << " #" << i;
    }
}

TEST(AudioClipTest, RefusesWhatItCannotReadAndReadsCutDataPartly) {
    struct Row {
        const char* name;
        std::vector<uint8_t> wav;
        const char* message;
    };
    std::vector<uint8_t> noData = Wav(1, 1, 8000, 16, {});
    // With no samples the image ends in the 4-byte data tag and its 4-byte size, so cutting 8
    // bytes leaves the format chunk last.
    noData.resize(noData.size() - 8);  // drop the data chunk header
    // Each message is a fragment the error text must contain, so a row also fails when the image
    // is refused for a different reason.
    const Row rows[] = {
        {"not a wav", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, "RIFF/WAVE"},
        {"12-bit", Wav(1, 1, 8000, 12, {0, 0}), "unsupported"},
        {"a-law", Wav(6, 1, 8000, 8, {0}), "unsupported"},
        {"no channels", Wav(1, 0, 8000, 16, {}), "channel"},
        {"no data", noData, "no data chunk"},
    };
    for (const Row& r : rows) {
        std::string error;
        EXPECT_FALSE(AudioClip::FromWav(r.name, r.wav, &error)) << r.name;
        EXPECT_NE(error.find(r.message), std::string::npos) << r.name << ": " << error;
    }

    Log::SetCapture(true);
    // The header declares 400 bytes but 6 follow. A stereo frame takes 4, so 6 / 4 leaves one
    // frame and the last 2 bytes are dropped.
    auto cut = AudioClip::FromWav("cut", Wav(1, 2, 8000, 16, Samples16({1, 2, 3}), 400));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->Samples(), 1);  // one whole stereo frame in 6 bytes
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "cut short"));
    Log::Reset();
}

TEST(AudioClipTest, LoadsAWavFileAndLogsAMissingOne) {
    const auto path = std::filesystem::temp_directory_path() / "quorvin-audioclip-test.wav";
    {
        auto bytes = Wav(1, 1, 22050, 16, Samples16({0, 8192, 16384}));
        // The enclosing block ends the stream's life, which flushes and closes the file before
        // LoadWav opens it. Binary mode keeps bytes that look like newlines unchanged.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    auto clip = AudioClip::LoadWav("Pop", path.string());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "Pop");
    EXPECT_NEAR(clip->Length(), 3 / 22050.f, 1e-9f);
    std::filesystem::remove(path);

    Log::SetCapture(true);
    EXPECT_FALSE(AudioClip::LoadWav("Gone", path.string()));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "cannot open"));
    Log::Reset();
}

// Counts the cycles in channel 0 by the steps from below zero to zero or above. A wave that starts
// at zero has no such step at its first sample, so callers allow a small tolerance.
int RisingCrossings(const AudioClip& clip) {
    int n = 0;
    for (int i = 1; i < clip.Samples(); ++i) n += clip.Sample(i - 1, 0) < 0 && clip.Sample(i, 0) >= 0 ? 1 : 0;
    return n;
}

TEST(AudioClipTest, SynthesisedTonesHaveTheirPitchLengthAndEnvelope) {
    auto tone = AudioClip::CreateTone("Beep", {.frequency = 100, .seconds = 1, .amplitude = 0.5f, .sampleRate = 8000});
    ASSERT_TRUE(tone);
    EXPECT_EQ(tone->Samples(), 8000);
    EXPECT_FLOAT_EQ(tone->Length(), 1.f);
    EXPECT_NEAR(RisingCrossings(*tone), 100, 1);
    // At 8000 Hz a 100 Hz cycle has 80 samples and its crest falls on sample 20, so the peak comes
    // very close to the full amplitude.
    float peak = 0;
    for (float v : tone->Data()) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, 0.5f);
    EXPECT_GT(peak, 0.49f);
    EXPECT_FLOAT_EQ(tone->Sample(0, 0), 0.f);                    // attack from silence
    EXPECT_FLOAT_EQ(tone->Sample(tone->Samples() - 1, 0), 0.f);  // release to silence

    // A linear glide averages (100 + 200) / 2 = 150 Hz, which makes 150 cycles in one second.
    auto glide = AudioClip::CreateTone("Swish", {.frequency = 100, .endFrequency = 200, .seconds = 1, .sampleRate = 8000});
    EXPECT_NEAR(RisingCrossings(*glide), 150, 2);

    // Noise must be repeatable: equal settings give equal samples, and both channels carry the
    // same value.
    ToneSettings noise{.seconds = 0.1f, .waveform = Waveform::Noise, .channels = 2};
    auto a = AudioClip::CreateTone("N", noise);
    auto b = AudioClip::CreateTone("N", noise);
    EXPECT_EQ(a->Data(), b->Data());
    EXPECT_EQ(a->Sample(10, 0), a->Sample(10, 1));
}

// The sine oscillator turns a phasor instead of calling sin per sample; it stays on the exact
// wave over long tones, with and without a glide.
TEST(AudioClipTest, SineTonesFollowTheExactWave) {
    // A zero in "to" means no glide, so the tone keeps its start frequency.
    const struct {
        const char* name;
        float from, to, seconds;
        int rate;
    } cases[] = {
        {"steady", 440, 0, 2, 44100},
        {"glide up", 200, 1800, 3, 44100},
        {"glide down", 2000, 60, 1.5f, 22050},
        {"near Nyquist", 10000, 0, 0.5f, 22050},
    };
    constexpr double kPi = 3.14159265358979323846;
    for (const auto& c : cases) {
        // Full amplitude with no attack or release leaves the bare wave, which can be compared
        // with sin directly.
        ToneSettings tone{.frequency = c.from, .endFrequency = c.to, .seconds = c.seconds, .amplitude = 1,
                          .attack = 0, .release = 0, .sampleRate = c.rate};
        auto clip = AudioClip::CreateTone(c.name, tone);
        ASSERT_TRUE(clip) << c.name;
        const int frames = clip->Samples();
        const double f0 = c.from, f1 = c.to > 0 ? c.to : c.from;
        double phase = 0, worst = 0;
        for (int i = 0; i < frames; ++i) {
            // Runs from 0 at the first frame to 1 at the last, so the glide reaches f1 exactly
            // there. The guard avoids dividing by zero for a single frame.
            const double u = frames > 1 ? static_cast<double>(i) / (frames - 1) : 0;
            worst = std::max(worst, std::fabs(clip->Sample(i, 0) - std::sin(2 * kPi * phase)));
            // The phase counts cycles and advances after the comparison, so sample 0 is sin(0). A
            // steady 440 Hz at 44100 Hz adds about 0.00998 each frame.
            phase += (f0 + (f1 - f0) * u) / c.rate;
            // Keeping only the fraction stops the phase from growing, so precision does not fade
            // over a long tone.
            phase -= std::floor(phase);
        }
        EXPECT_LT(worst, 1e-6) << c.name;
    }
}

// A deferred clip knows its length at once and makes its samples once, when first read.
TEST(AudioClipTest, DeferredClipMakesItsSamplesWhenFirstRead) {
    int made = 0;
    // Four frames of two channels need the eight floats returned here, and 4 / 1000 Hz gives the
    // length without making them.
    auto clip = AudioClip::CreateDeferred("Later", 4, 2, 1000, [&made] {
        ++made;
        return std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
    });
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Samples(), 4);
    EXPECT_FLOAT_EQ(clip->Length(), 0.004f);
    // The state is already Loaded although no sample exists; HasSamples tells the two apart.
    EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Loaded);
    EXPECT_FALSE(clip->HasSamples());
    EXPECT_EQ(made, 0);
    // This first read runs the generator. Frame 1, channel 1 is element 1 * 2 + 1 = 3 of the
    // interleaved data.
    EXPECT_FLOAT_EQ(clip->Sample(1, 1), 0.4f);
    EXPECT_TRUE(clip->HasSamples());
    EXPECT_EQ(clip->Data().size(), 8u);
    EXPECT_EQ(made, 1);

    Log::SetCapture(true);
    // One float where four are due: the result is dropped whole, including its 1.0, and replaced
    // by four zeros.
    auto wrong = AudioClip::CreateDeferred("Short", 4, 1, 1000, [] { return std::vector<float>{1.f}; });
    EXPECT_EQ(wrong->Data(), std::vector<float>(4, 0.f));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "plays silence"));
    EXPECT_FALSE(AudioClip::CreateDeferred("Bad", 4, 0, 1000, [] { return std::vector<float>{}; }));
    Log::Reset();
}

TEST(AudioClipTest, CreateChecksItsFormat) {
    Log::SetCapture(true);
    EXPECT_FALSE(AudioClip::Create("x", 10, 0, 1000));
    EXPECT_FALSE(AudioClip::Create("x", 10, 1, 0));
    // Ten stereo frames need 20 floats, so a buffer of 10 is refused.
    EXPECT_FALSE(AudioClip::Create("x", 10, 2, 1000, std::vector<float>(10)));
    auto silent = AudioClip::Create("x", 10, 2, 1000);
    ASSERT_TRUE(silent);
    EXPECT_EQ(silent->Data().size(), 20u);
    EXPECT_EQ(silent->LoadState(), AudioDataLoadState::Loaded);
    // A clip with no frames is still created, but it reports Unloaded.
    EXPECT_EQ(AudioClip::Create("empty", 0, 1, 1000)->LoadState(), AudioDataLoadState::Unloaded);
    Log::Reset();
}

}  // namespace

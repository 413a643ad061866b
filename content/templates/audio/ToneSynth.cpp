/*
 * Turns pitch and waveform names into synthesiser values, and a list of timed notes into one mono
 * clip. MixNotes works in two stages: the call itself measures each note to fix the clip's length
 * and drop notes without frames, while the rendering runs later, in the closure handed to
 * CreateDeferred. That closure owns copies of all it needs, so the caller's note list may be gone
 * by then.
 */
#include "content/templates/audio/ToneSynth.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Log.h"

namespace content {

bool PitchToFrequency(std::string_view name, float& hz) {
    static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) return false;
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return false;
    int semitone = kSteps[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // The size test comes first, so "A#" fails before name[2] is read; a single octave digit must
    // end the name.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return false;
    const int octave = name[i] - '0';
    // Steps count from C because octave numbers change there: A4 is (4 + 1) * 12 + 9 = 69, which
    // gives 440 Hz.
    const int midi = (octave + 1) * 12 + semitone;
    hz = static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
    return true;
}

bool ParseWaveform(std::string_view name, eng::Waveform& out) {
    if (name == "sine") out = eng::Waveform::Sine;
    else if (name == "square") out = eng::Waveform::Square;
    else if (name == "triangle") out = eng::Waveform::Triangle;
    else if (name == "sawtooth") out = eng::Waveform::Sawtooth;
    else if (name == "noise") out = eng::Waveform::Noise;
    else return false;
    return true;
}

std::shared_ptr<eng::AudioClip> MixNotes(const std::string& name, const std::vector<ToneNote>& notes, int sampleRate,
                                         double minSeconds) {
    if (sampleRate <= 0) {
        eng::Log::Error("Sound '" + name + "': bad sample rate");
        return nullptr;
    }
    // The length and the notes that sound are known now; the samples are made when first read.
    struct Part {
        eng::ToneSettings tone;
        size_t offset;
    };
    std::vector<Part> parts;
    size_t length = 0;
    for (const ToneNote& note : notes) {
        eng::ToneSettings tone = note.tone;
        // Every note takes the clip's rate and one channel, so that frames and offsets count the
        // same samples.
        tone.sampleRate = sampleRate;
        tone.channels = 1;
        const int frames = eng::AudioClip::ToneFrames(name, tone);
        if (frames <= 0) continue;
        const size_t offset = static_cast<size_t>(std::lround(std::max(0.0, note.at) * sampleRate));
        parts.push_back({tone, offset});
        length = std::max(length, offset + static_cast<size_t>(frames));
    }
    if (length == 0) {
        eng::Log::Error("Sound '" + name + "': no notes to play");
        return nullptr;
    }
    const size_t minFrames = static_cast<size_t>(std::lround(std::max(0.0, minSeconds) * sampleRate));
    length = std::max(length, minFrames);
    auto make = [name, parts = std::move(parts), length] {
        std::vector<float> mix(length, 0.f);
        for (const Part& part : parts) {
            auto clip = eng::AudioClip::CreateTone(name, part.tone);
            const auto& data = clip->Data();
            // Stays in bounds because length covers each part's offset plus its ToneFrames count.
            for (size_t i = 0; i < data.size(); ++i) mix[part.offset + i] += data[i];
        }
        float peak = 0;
        for (float s : mix) peak = std::max(peak, std::abs(s));
        // Quieter mixes keep their level; a peak of 1.8 halves every sample.
        if (peak > 0.9f)
            for (float& s : mix) s *= 0.9f / peak;
        return mix;
    };
    return eng::AudioClip::CreateDeferred(name, static_cast<int>(length), 1, sampleRate, std::move(make));
}

}  // namespace content

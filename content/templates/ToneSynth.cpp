/*
 * Turns note and waveform names into synthesis values and mixes timed notes into one mono clip.
 * The two parsers report failure through their result and leave the output untouched, while
 * MixNotes logs the error and returns null.
 */
#include "content/templates/ToneSynth.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace content {

bool PitchToFrequency(std::string_view name, float& hz) {
    // Semitones above C, since octave numbers change at C and not at A.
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
    // The length test comes first, so "A#" stops here before the missing octave digit is read.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return false;
    const int octave = name[i] - '0';
    // A4 gives 5 * 12 + 9 = 69, hence 440 Hz; Bb3 gives 4 * 12 + 10 = 58, about 233 Hz.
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
    std::vector<float> mix;
    for (const ToneNote& note : notes) {
        eng::ToneSettings tone = note.tone;
        tone.sampleRate = sampleRate;
        tone.channels = 1;
        auto part = eng::AudioClip::CreateTone(name, tone);
        // A note that yields no samples is dropped, and the rest still play.
        if (!part || part->Samples() == 0) continue;
        const size_t offset = static_cast<size_t>(std::lround(std::max(0.0, note.at) * sampleRate));
        const auto& data = part->Data();
        // Grows only when needed, so notes may overlap and come in any order.
        if (mix.size() < offset + data.size()) mix.resize(offset + data.size(), 0.f);
        for (size_t i = 0; i < data.size(); ++i) mix[offset + i] += data[i];
    }
    if (mix.empty()) {
        eng::Log::Error("Sound '" + name + "': no notes to play");
        return nullptr;
    }
    const size_t minFrames = static_cast<size_t>(std::lround(std::max(0.0, minSeconds) * sampleRate));
    if (mix.size() < minFrames) mix.resize(minFrames, 0.f);
    float peak = 0;
    for (float s : mix) peak = std::max(peak, std::abs(s));
    // Scales the whole mix, keeping the balance between notes: a peak of 1.2 gives a factor of
    // 0.75.
    if (peak > 0.9f)
        for (float& s : mix) s *= 0.9f / peak;
    const int frames = static_cast<int>(mix.size());
    return eng::AudioClip::Create(name, frames, 1, sampleRate, std::move(mix));
}

}  // namespace content

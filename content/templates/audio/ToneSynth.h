#pragma once
// Short sounds and music loops synthesised from notes: each note is a tone of the engine's tone
// generator placed at a time; notes are summed into one mono clip, made when first played.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace content {

/// One tone of a synthesised clip, starting `at` seconds into it.
struct ToneNote {
    double at = 0;
    eng::ToneSettings tone;
};

/// Frequency in Hz of a pitch name such as "A4", "C#5" or "Bb3" (A4 = 440 Hz); false when the
/// text is not one.
bool PitchToFrequency(std::string_view name, float& hz);
/// Waveform by name ("sine", "square", "triangle", "sawtooth", "noise"); false when unknown.
bool ParseWaveform(std::string_view name, eng::Waveform& out);
/// Sums the notes into one mono clip at the rate, at least minSeconds long (silence pads the
/// end; peaks above 0.9 are scaled down); null, logged, when nothing sounds. The clip is
/// deferred: its samples are made when first read.
std::shared_ptr<eng::AudioClip> MixNotes(const std::string& name, const std::vector<ToneNote>& notes, int sampleRate,
                                         double minSeconds = 0);

}  // namespace content

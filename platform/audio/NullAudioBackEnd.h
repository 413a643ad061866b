#pragma once
// Plays nothing: the audio clock and every voice advance with unscaled frame time, so play
// state ("is playing", time, scheduled starts) behaves as if the sound were heard.
#include "platform/audio/AudioBackEnd.h"

namespace eng {

class NullAudioBackEnd : public AudioBackEnd {
public:
    void Update(AudioVoices& voices, double unscaledDeltaTime) override;
    int SampleRate() const override { return 48000; }
    const char* Name() const override { return "null"; }
};

}  // namespace eng

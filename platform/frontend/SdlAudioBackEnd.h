#pragma once
// Plays the voices on an SDL2 audio device: SDL's audio thread calls back for each buffer, and
// the software mixer of AudioVoices sums every voice into it with its pitch (linear
// resampling) and gain; the audio clock then follows the device. Used by the windowed runner.
#include <memory>

#include <SDL_audio.h>

#include "platform/audio/AudioBackEnd.h"

namespace eng {

class SdlAudioBackEnd : public AudioBackEnd {
public:
    ~SdlAudioBackEnd() override;

    /// Opens the default output device (stereo float); null, with the reason logged, when
    /// there is none.
    static std::unique_ptr<SdlAudioBackEnd> OpenDevice();
    /// Makes a device back end the running engine's; without a device it logs and keeps the
    /// null back end. True when sound is on.
    static bool Install();
    /// Fills one device buffer: silence, plus every voice mixed in, clamped to [-1, 1].
    static void Render(AudioVoices* voices, float* out, int frames, int channels, int sampleRate);

    void Open(AudioVoices& voices) override;
    /// Closes the device (waits for a running callback).
    void Close() override;
    void Update(AudioVoices& voices, double unscaledDeltaTime) override;
    int SampleRate() const override { return rate_; }
    int Channels() const { return channels_; }
    const char* Name() const override { return "sdl"; }

private:
    SdlAudioBackEnd() = default;
    static void Callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    AudioVoices* voices_ = nullptr;  // set and cleared with the device locked
    int rate_ = 48000;
    int channels_ = 2;
};

}  // namespace eng

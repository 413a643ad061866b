/*
 * Feeds the engine's voices to an SDL output device. OpenDevice leaves the device paused, so no
 * callback runs until Open has stored the voices and unpaused it; from then on SDL's audio thread
 * enters through Callback, which works out the frame count and passes the buffer to Render. That
 * thread shares voices_ with the engine's, so the pointer changes under the device lock or once
 * the device is closed. A nonzero device_ also stands for a held reference on SDL's audio
 * subsystem, which Close gives back.
 */
#include "platform/frontend/SdlAudioBackEnd.h"

#include <SDL.h>

#include <algorithm>

#include "platform/audio/AudioSettings.h"
#include "platform/audio/AudioVoices.h"
#include "platform/engine/core/Log.h"

namespace eng {

SdlAudioBackEnd::~SdlAudioBackEnd() { Close(); }

std::unique_ptr<SdlAudioBackEnd> SdlAudioBackEnd::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no audio system (") + SDL_GetError() + "); sound is off");
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackEnd> backEnd(new SdlAudioBackEnd());
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackEnd::Callback;
    want.userdata = backEnd.get();
    SDL_AudioSpec have{};
    // The rate and channel count may come back different, but the sample format may not, so
    // Callback can treat the stream as floats.
    backEnd->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                           SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (backEnd->device_ == 0) {
        Log::Warning(std::string("audio: no output device (") + SDL_GetError() + "); sound is off");
        // device_ is still 0, so the destructor's Close returns early and the subsystem has to be
        // released here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    backEnd->rate_ = have.freq;
    backEnd->channels_ = have.channels;
    Log::Infof("audio: {} at {} Hz, {} channels", SDL_GetCurrentAudioDriver(), have.freq, static_cast<int>(have.channels));
    return backEnd;
}

bool SdlAudioBackEnd::Install() {
    auto backEnd = OpenDevice();
    if (!backEnd) return false;
    AudioSettings::SetBackEnd(std::move(backEnd));
    return true;
}

void SdlAudioBackEnd::Render(AudioVoices* voices, float* out, int frames, int channels, int sampleRate) {
    if (!out || frames <= 0 || channels <= 0) return;
    const size_t count = static_cast<size_t>(frames) * static_cast<size_t>(channels);
    std::fill(out, out + count, 0.f);
    if (!voices) return;
    voices->Mix(out, frames, channels, sampleRate);
    for (size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

void SdlAudioBackEnd::Callback(void* self, Uint8* stream, int bytes) {
    auto* backEnd = static_cast<SdlAudioBackEnd*>(self);
    // With stereo floats, 8192 bytes / 4 / 2 gives 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float)) / backEnd->channels_;
    Render(backEnd->voices_, reinterpret_cast<float*>(stream), frames, backEnd->channels_, backEnd->rate_);
}

void SdlAudioBackEnd::Open(AudioVoices& voices) {
    if (!device_) return;
    voices.SetMixed(true);
    SDL_LockAudioDevice(device_);
    voices_ = &voices;
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioBackEnd::Close() {
    if (!device_) return;
    // No callback runs after this returns, so voices_ can be cleared below without the lock.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (voices_) voices_->SetMixed(false);
    voices_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackEnd::Update(AudioVoices&, double) {}

}  // namespace eng

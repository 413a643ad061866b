/*
 * Owns the voices and ties the sources that feed them to the back end that moves them on. A null
 * back end stands in when none is given, so backEnd_ can be used without a check.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackEnd.h"
#include "platform/engine/core/Engine.h"

namespace eng {

AudioSystem::AudioSystem() : backEnd_(std::make_unique<NullAudioBackEnd>()) { backEnd_->Open(voices_); }

AudioSystem::~AudioSystem() { backEnd_->Close(); }

void AudioSystem::SetBackEnd(std::unique_ptr<AudioBackEnd> backEnd) {
    // The old back end lets go before the new one opens, so the two do not work on voices_
    // together.
    backEnd_->Close();
    backEnd_ = backEnd ? std::move(backEnd) : std::make_unique<NullAudioBackEnd>();
    backEnd_->Open(voices_);
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = std::max(0.f, volume);
    voices_.SetListener(listenerVolume_, listenerPaused_);
}

void AudioSystem::SetListenerPaused(bool paused) {
    listenerPaused_ = paused;
    voices_.SetListener(listenerVolume_, listenerPaused_);
}

void AudioSystem::Track(AudioSource* source) {
    for (const Ref<AudioSource>& r : sources_)
        if (r == source) return;
    sources_.emplace_back(source);
}

void AudioSystem::EndOfFrame() {
    // Gains are pushed before the back end updates, so the coming step uses this frame's volumes.
    for (const Ref<AudioSource>& r : sources_)
        if (AudioSource* s = r.Get()) s->SyncVoices();
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r.IsValid(); });
    backEnd_->Update(voices_, Engine::Current().GetClock().unscaledDeltaTime);
}

}  // namespace eng

/*
 * Turns playback on a scene object into voices that live in the AudioSystem's AudioVoices and are
 * known here only by id. A voice can end by itself as the audio clock moves, so the state queries
 * call Forget first to drop dead ids; a main_ of 0 means no main voice. Setters store their value
 * and push it to the live voices through SyncVoices. Starting a voice also registers the source
 * with the system, which repeats that push each frame so that mixer changes are heard.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"

namespace eng {

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

AudioVoices* AudioSource::Voices() const {
    Engine* e = Engine::TryCurrent();
    if (!e) return nullptr;
    // A null result is allowed for, so stopping or querying a source also works when there is no
    // audio system.
    auto* audio = e->FindSystem<AudioSystem>();
    return audio ? &audio->Voices() : nullptr;
}

// Drops voices that ended by themselves.
void AudioSource::Forget() const {
    AudioVoices* voices = Voices();
    if (!voices) {
        main_ = 0;
        oneShots_.clear();
        return;
    }
    if (main_ && !voices->Query(main_).active) {
        main_ = 0;
        // A clip that played to its end starts from the beginning next time.
        nextTime_ = 0;
    }
    std::erase_if(oneShots_, [&](const OneShot& s) { return !voices->Query(s.id).active; });
}

AudioVoices::Params AudioSource::ParamsFor(float scale, bool loop) const {
    AudioVoices::Params p;
    // With volume 0.5, a group gain of 0.5 and a one-shot scale of 0.8, the voice gets 0.2. The
    // listener's volume is left out because AudioVoices applies it.
    p.gain = std::max(0.f, EffectiveVolume() * scale);
    p.pitch = pitch_;
    p.loop = loop;
    p.paused = paused_;
    return p;
}

float AudioSource::EffectiveVolume() const {
    if (mute_) return 0;
    return volume_ * (group_ ? group_->Gain() : 1.f);
}

void AudioSource::SyncVoices() {
    Forget();
    AudioVoices* voices = Voices();
    if (!voices) return;
    if (main_) voices->Set(main_, ParamsFor(1, loop_));
    // One-shots follow the source's pitch, volume and pause but never its loop flag, or they would
    // not end.
    for (const OneShot& s : oneShots_) voices->Set(s.id, ParamsFor(s.scale, false));
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves the main voice playing and keeps the stored start time.
    if (clip == clip_) return;
    Forget();
    if (main_)
        if (AudioVoices* voices = Voices()) voices->Stop(main_);
    main_ = 0;
    nextTime_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float value) {
    volume_ = std::isnan(value) ? 0.f : std::clamp(value, 0.f, 1.f);
    SyncVoices();
}

void AudioSource::SetPitch(float value) {
    // Zero and negative pitches are kept: the voice then stands still or moves backwards.
    pitch_ = std::isfinite(value) ? value : 1.f;
    SyncVoices();
}

void AudioSource::SetLoop(bool value) {
    loop_ = value;
    SyncVoices();
}

void AudioSource::SetMute(bool value) {
    mute_ = value;
    SyncVoices();
}

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    group_ = std::move(group);
    SyncVoices();
}

float AudioSource::GetTime() const {
    Forget();
    if (main_)
        if (AudioVoices* voices = Voices()) return static_cast<float>(voices->Query(main_).position);
    return nextTime_;
}

void AudioSource::SetTime(float seconds) {
    const float length = clip_ ? clip_->Length() : 0.f;
    // Without a clip the length is 0, so the time becomes 0 whatever was asked for.
    const float t = std::isnan(seconds) ? 0.f : std::clamp(seconds, 0.f, length);
    Forget();
    if (main_) {
        if (AudioVoices* voices = Voices()) voices->Seek(main_, t);
    } else {
        nextTime_ = t;
    }
}

void AudioSource::StartMain(double startDspTime) {
    if (!clip_) {
        Log::Warningf("AudioSource on '{}' has no clip to play", Owner()->Name());
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warningf("AudioSource on '{}': cannot play a disabled audio source", Owner()->Name());
        return;
    }
    auto& audio = Engine::Current().GetSystem<AudioSystem>();
    Forget();
    // Read after Forget, which resets it if the main voice has ended. SetTime(2) followed by Play
    // on an idle source starts at 2; another Play while that voice lives starts at 0.
    double from = nextTime_;
    if (main_) {
        audio.Voices().Stop(main_);
        from = 0;
    }
    // Must come before ParamsFor, which copies the flag; otherwise the new voice would start
    // paused.
    paused_ = false;
    nextTime_ = 0;
    // A start time in the past is raised to the present: PlayScheduled(1) with the clock at 5
    // starts at 5.
    main_ = audio.Voices().Start(clip_, std::max(startDspTime, audio.DspTime()), from, ParamsFor(1, loop_));
    audio.Track(this);
}

void AudioSource::Play() { StartMain(Engine::Current().GetSystem<AudioSystem>().DspTime()); }

void AudioSource::PlayDelayed(float delay) {
    StartMain(Engine::Current().GetSystem<AudioSystem>().DspTime() + (std::isfinite(delay) ? std::max(0.f, delay) : 0.f));
}

void AudioSource::PlayScheduled(double dspTime) {
    // Infinity and NaN become 0, which StartMain raises to the current clock, so the clip plays at
    // once.
    if (!std::isfinite(dspTime)) dspTime = 0;
    StartMain(dspTime);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warningf("AudioSource on '{}': PlayOneShot without a clip", Owner()->Name());
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warningf("AudioSource on '{}': cannot play a disabled audio source", Owner()->Name());
        return;
    }
    auto& audio = Engine::Current().GetSystem<AudioSystem>();
    const float scale = std::isfinite(volumeScale) ? std::max(0.f, volumeScale) : 1.f;
    // The parameters carry the pause flag, so a one-shot started on a paused source is held until
    // UnPause.
    const auto id = audio.Voices().Start(std::move(clip), audio.DspTime(), 0, ParamsFor(scale, false));
    oneShots_.push_back({id, scale});
    audio.Track(this);
}

void AudioSource::Pause() {
    paused_ = true;
    SyncVoices();
}

void AudioSource::UnPause() {
    paused_ = false;
    SyncVoices();
}

void AudioSource::StopAll() {
    // The ids and play state below are cleared even when there are no voices to stop. A second
    // call finds nothing left to do, so disabling and then destroying a source is fine.
    if (AudioVoices* voices = Voices()) {
        if (main_) voices->Stop(main_);
        for (const OneShot& s : oneShots_) voices->Stop(s.id);
    }
    main_ = 0;
    oneShots_.clear();
    nextTime_ = 0;
    paused_ = false;
}

void AudioSource::Stop() { StopAll(); }

bool AudioSource::IsPlaying() const {
    Forget();
    return !paused_ && (main_ != 0 || !oneShots_.empty());
}

bool AudioSource::IsScheduled() const {
    Forget();
    if (!main_) return false;
    AudioVoices* voices = Voices();
    return voices && voices->Query(main_).waiting;
}

void AudioSource::OnEnable() {
    // This applies on each enable, not just the first; the clip check avoids the warning StartMain
    // would log.
    if (playOnCreate_ && clip_) Play();
}

void AudioSource::OnDisable() { StopAll(); }

void AudioSource::OnDestroy() { StopAll(); }

}  // namespace eng

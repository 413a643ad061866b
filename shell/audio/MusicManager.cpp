/*
 * Plays looping music tracks, each on its own audio source, and changes between them by moving
 * volumes. OnCreate makes the sources, FadeTo picks the current track and starts a cross fade, and
 * Update advances two independent fades: one of the overall music volume, one between tracks.
 * While a cross fade runs, it alone writes the source volumes, using the overall volume as a
 * factor. Standby tracks are started ahead of time and kept running silently.
 */
#include "shell/audio/MusicManager.h"

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/time/Time.h"
#include "platform/math/FloatMath.h"
#include "platform/engine/core/RunState.h"

namespace {

struct MusicManagerInstance {
    eng::Ref<MusicManager> instance;
};
eng::Ref<MusicManager>& InstanceRef() { return eng::RunState<MusicManagerInstance>().instance; }

/// Share of a fade done: 0 while the timer is negative (the delay), 1 once a fade without
/// length has begun.
float FadeProgress(float timer, float duration) {
    if (timer < 0) return 0;
    // Written as a negation so that zero, negative and NaN lengths all end here, before the
    // division.
    if (!(duration > 0)) return 1;
    return eng::FloatMath::Clamp01(timer / duration);
}

}  // namespace

MusicManager* MusicManager::Instance() { return InstanceRef().Get(); }


void MusicManager::OnCreate() {
    InstanceRef() = this;
    for (Track& track : tracks) {
        // Stores the address of the element, as current_ and the standby set do later, so tracks
        // must not be resized or reordered after this.
        idToTrack_[track.id] = &track;
        auto* source = Owner()->AddComponent<eng::AudioSource>();
        source->SetPlayOnCreate(false);
        source->SetClip(track.clip);
        source->SetLoop(true);
        source->SetVolume(0);
        track.audioSource = source;
    }
    // Fades from the current volume to the saved one, or to 1 when nothing is saved.
    SetVolume(eng::Preferences::GetFloat(MUSIC_VOLUME_KEY, 1));
}

void MusicManager::Start() { FadeTo(startWithClip, 0, DEFAULT_CROSS_FADE_DURATION, false); }

void MusicManager::Update() {
    const float dt = eng::Time::DeltaTime();
    // Goes first, so the cross fade below works with this frame's overall volume.
    StepVolumeFade(dt);
    StepCrossFade(dt);
}

Track* MusicManager::FindTrack(const std::string& id) {
    auto it = idToTrack_.find(id);
    return it == idToTrack_.end() ? nullptr : it->second;
}

std::string MusicManager::TrackId() const { return current_ ? current_->id : std::string(); }

void MusicManager::FadeTo(const std::string& trackID, float delay, float duration, bool sync) {
    Track* track = FindTrack(trackID);
    // Asking for the current track again does nothing once it has settled. An unknown id gives a
    // null track, and then every track fades to silence.
    if (track == current_ && !inCrossFade_) return;
    if (sync && current_ && track) {
        eng::AudioSource* from = current_->audioSource.Get();
        eng::AudioSource* to = track->audioSource.Get();
        const float length = track->clip ? track->clip->Length() : 0.f;
        // Wraps the position to the new track's length: 70 seconds into the old one starts a 30
        // second track at 10.
        if (from && to && length > 0) to->SetTime(std::fmod(from->GetTime(), length));
    }
    current_ = track;
    // Standby tracks are left out because SetStandbyTracks has already scheduled their start.
    if (track && !IsStandby(track))
        if (eng::AudioSource* source = track->audioSource.Get(); source && !source->IsPlaying()) source->Play();
    for (Track& t : tracks)
        if (eng::AudioSource* source = t.audioSource.Get()) t.startVolume = source->Volume();
    inCrossFade_ = true;
    crossFadeDuration_ = duration;
    // A negative timer is the delay. With delay 2 and duration 3 the progress stays 0 for two
    // seconds, is 0.5 at timer 1.5 and completes five seconds after the call.
    crossFadeTimer_ = -delay;
    // With neither delay nor length the change is made within this call, not at the next Update.
    if (!(duration > 0) && !(delay > 0)) StepCrossFade(0);
}

void MusicManager::StepVolumeFade(float dt) {
    if (!inVolumeFade_) return;
    volumeFadeTimer_ += dt;
    volume = volumeFrom + (volumeTo - volumeFrom) * FadeProgress(volumeFadeTimer_, volumeFadeDuration_);
    // During a cross fade only the overall volume is updated here, since StepCrossFade writes the
    // sources.
    if (!inCrossFade_)
        for (Track& t : tracks)
            if (eng::AudioSource* source = t.audioSource.Get())
                source->SetVolume(&t == current_ ? t.volume * volume : 0.f);
    if (volumeFadeTimer_ >= volumeFadeDuration_) inVolumeFade_ = false;
}

void MusicManager::StepCrossFade(float dt) {
    if (!inCrossFade_) return;
    crossFadeTimer_ += dt;
    const float progress = FadeProgress(crossFadeTimer_, crossFadeDuration_);
    for (Track& t : tracks) {
        eng::AudioSource* source = t.audioSource.Get();
        if (!source) continue;
        const float target = &t == current_ ? 1.f : 0.f;
        const float f = t.startVolume + (target - t.startVolume) * progress;
        source->SetVolume(volume * f * t.volume);
    }
    if (crossFadeTimer_ >= crossFadeDuration_) {
        for (Track& t : tracks)
            if (&t != current_ && !IsStandby(&t))
                if (eng::AudioSource* source = t.audioSource.Get()) source->Stop();
        inCrossFade_ = false;
    }
}

void MusicManager::SetVolume(float value) {
    // Starts from the level reached so far, so a call in the middle of a fade causes no jump. The
    // preference gets the target at once.
    volumeFrom = volume;
    volumeTo = value;
    eng::Preferences::SetFloat(MUSIC_VOLUME_KEY, value);
    inVolumeFade_ = true;
    volumeFadeDuration_ = DEFAULT_VOLUME_FADE_DURATION;
    volumeFadeTimer_ = 0;
}

void MusicManager::StopNow() {
    // With no current track, a later FadeTo to the same id is not taken for a repeat and starts it
    // again.
    current_ = nullptr;
    inCrossFade_ = false;
    inVolumeFade_ = false;
    // A volume fade cut short counts as finished, so the next track uses the chosen volume.
    volume = volumeTo;
    for (Track& t : tracks)
        if (eng::AudioSource* source = t.audioSource.Get()) {
            source->Stop();
            source->SetVolume(0);
        }
}

void MusicManager::SetStandbyTracks(const std::vector<std::string>& ids) {
    // The new list replaces the old one. Tracks dropped from it are not stopped here; the end of a
    // later cross fade to another track does that.
    standbyTracks_.clear();
    for (const std::string& id : ids) {
        Track* track = FindTrack(id);
        if (!track) continue;
        standbyTracks_.insert(track);
        if (eng::AudioSource* source = track->audioSource.Get()) {
            source->SetVolume(0);
            // Schedules the start on the audio clock, a quarter of a second ahead, rather than at
            // the next frame.
            source->PlayScheduled(eng::AudioSettings::DspTime() + 0.25);
        }
    }
}


#pragma once
// Plays clips on its object. The main voice plays `clip` (Play, PlayDelayed, PlayScheduled);
// PlayOneShot layers extra voices that only Stop, Pause and disabling affect. A delayed or
// scheduled play counts as playing while it waits, as in the engine. Disabling the source (or
// its object) stops it; enabling it with playOnCreate and a clip plays it. Play state follows
// the audio clock, which advances at the end of each frame (see AudioSystem).
#include <memory>
#include <vector>

#include "platform/audio/AudioVoices.h"
#include "platform/engine/scene/Component.h"

namespace eng {

class AudioClip;
class AudioMixerGroup;

class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    /// A different clip stops the main voice.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float Volume() const { return volume_; }
    /// Clamped to [0, 1].
    void SetVolume(float value);
    float Pitch() const { return pitch_; }
    void SetPitch(float value);
    bool Loop() const { return loop_; }
    void SetLoop(bool value);
    bool Mute() const { return mute_; }
    void SetMute(bool value);
    bool PlayOnCreate() const { return playOnCreate_; }
    void SetPlayOnCreate(bool value) { playOnCreate_ = value; }
    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return group_; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

    /// Seconds into the clip: the playing position, else where the next Play starts.
    float GetTime() const;
    /// Moves the playing position, or where the next Play starts (clamped to the clip).
    void SetTime(float seconds);

    /// Plays the clip now: from 0 when it was playing or paused, else from time().
    void Play();
    /// Plays the clip after a delay in seconds of the audio clock.
    void PlayDelayed(float delay);
    /// Plays the clip when the audio clock reaches dspTime (at once when it has passed).
    void PlayScheduled(double dspTime);
    /// Plays a clip once on top of whatever plays, at volume x volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    void Pause();
    void UnPause();
    /// Stops the main voice and every one-shot; time() goes back to 0.
    void Stop();

    /// True while a voice plays or waits for its start, and the source is not paused.
    bool IsPlaying() const;
    /// True while the main voice waits for a delayed or scheduled start.
    bool IsScheduled() const;
    /// The gain the source sends to the mix: volume x mixer group gain, 0 when muted.
    float EffectiveVolume() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Pushes volume, pitch, loop and pause to the voices (the audio system calls it).
    void SyncVoices();

private:
    struct OneShot {
        AudioVoices::VoiceId id;
        float scale;
    };
    AudioVoices* Voices() const;
    void StartMain(double startDspTime);
    void StopAll();
    void Forget() const;
    AudioVoices::Params ParamsFor(float scale, bool loop) const;

    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<AudioMixerGroup> group_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnCreate_ = true;
    bool paused_ = false;
    mutable AudioVoices::VoiceId main_ = 0;
    mutable float nextTime_ = 0;
    mutable std::vector<OneShot> oneShots_;
};

}  // namespace eng

#pragma once
// The sounds being played and the audio clock (dspTime, in seconds). Sources start and steer
// voices from the main thread; a back end moves them on, either by time alone (Advance, no
// output) or by mixing them into a buffer (Mix, which a device back end calls from its own
// thread). Every call is thread-safe.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace eng {

class AudioClip;

class AudioVoices {
public:
    using VoiceId = uint64_t;

    /// What a source asks of one voice.
    struct Params {
        float gain = 1;   // volume, mixer and mute already applied
        float pitch = 1;  // playback rate; 0 holds the position
        bool loop = false;
        bool paused = false;
    };
    /// A voice as seen by its source.
    struct Status {
        bool active = false;   // waiting, playing or paused
        bool waiting = false;  // its start time has not come yet
        double position = 0;   // seconds into the clip
        float gain = 0;
    };

    /// Starts a clip at an audio-clock time (now or earlier: at once) from a position in seconds.
    /// While a device mixes, a deferred clip makes its samples here, on the caller's thread.
    VoiceId Start(std::shared_ptr<const AudioClip> clip, double startDspTime, double fromSeconds, const Params& params);
    void Stop(VoiceId id);
    void Set(VoiceId id, const Params& params);
    /// Moves a voice to a position in seconds (clamped to the clip).
    void Seek(VoiceId id, double seconds);
    Status Query(VoiceId id) const;
    int Count() const;

    /// The audio clock in seconds.
    double DspTime() const;
    /// The listener's master volume and pause (a paused listener holds every voice).
    void SetListener(float volume, bool paused);
    /// A device back end mixes the voices (set while it is open).
    void SetMixed(bool mixed) { mixed_.store(mixed); }

    /// Moves the clock and every voice on by seconds without producing sound. A paused voice
    /// holds its position, and a paused voice that waits keeps its remaining delay.
    void Advance(double seconds);
    /// Adds the next frames of every voice into out (interleaved, channels per frame, at
    /// sampleRate; linear resampling) and moves the clock on by frames / sampleRate.
    void Mix(float* out, int frames, int channels, int sampleRate);

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        double start = 0;
        double position = 0;
        Params params;
        bool done = false;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void Progress(Voice& v, double t0, double t1);
    void MixVoice(Voice& v, float* out, int frames, int channels, int sampleRate);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    double clock_ = 0;
    float listenerVolume_ = 1;
    bool listenerPaused_ = false;
    VoiceId nextId_ = 1;
    std::atomic<bool> mixed_{false};
};

}  // namespace eng

/*
 * Holds the playing voices and the audio clock, and moves both forward in one of two ways. Advance
 * only moves positions by a time span, while Mix also adds the samples to an output buffer and
 * derives the span from its frame count. Voices that finish are marked done during the pass and
 * erased after it. Find, Progress and MixVoice take no lock and rely on their callers holding
 * mutex_, which the other methods do.
 */
#include "platform/audio/AudioVoices.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace eng {

AudioVoices::Voice* AudioVoices::Find(VoiceId id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioVoices::Voice* AudioVoices::Find(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

AudioVoices::VoiceId AudioVoices::Start(std::shared_ptr<const AudioClip> clip, double startDspTime, double fromSeconds,
                                        const Params& params) {
    if (clip && mixed_.load()) clip->Data();  // not under the lock the device's thread mixes with
    std::lock_guard lock(mutex_);
    // Sources read the id 0 as having no voice.
    if (!clip) return 0;
    Voice v;
    v.id = nextId_++;
    v.start = startDspTime;
    v.position = std::clamp(fromSeconds, 0.0, static_cast<double>(clip->Length()));
    v.clip = std::move(clip);
    v.params = params;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioVoices::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void AudioVoices::Set(VoiceId id, const Params& params) {
    std::lock_guard lock(mutex_);
    // The voice may have ended since the caller last looked, so an unknown id is ignored; Stop and
    // Seek do the same.
    if (Voice* v = Find(id)) v->params = params;
}

void AudioVoices::Seek(VoiceId id, double seconds) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->position = std::clamp(seconds, 0.0, static_cast<double>(v->clip->Length()));
}

AudioVoices::Status AudioVoices::Query(VoiceId id) const {
    std::lock_guard lock(mutex_);
    Status s;
    if (const Voice* v = Find(id)) {
        s.active = true;
        // A voice whose start equals the clock no longer counts as waiting.
        s.waiting = v->start > clock_;
        s.position = v->position;
        s.gain = v->params.gain * listenerVolume_;
    }
    return s;
}

int AudioVoices::Count() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

double AudioVoices::DspTime() const {
    std::lock_guard lock(mutex_);
    return clock_;
}

void AudioVoices::SetListener(float volume, bool paused) {
    std::lock_guard lock(mutex_);
    listenerVolume_ = volume;
    listenerPaused_ = paused;
}

void AudioVoices::Progress(Voice& v, double t0, double t1) {
    if (v.params.paused || listenerPaused_) {
        // Moving the start along with the clock keeps the wait the same: at clock 1 with a start
        // of 2, a paused step of 0.5 gives clock 1.5 and start 2.5, still 1 second away.
        if (v.start > t0) v.start += t1 - t0;  // the remaining delay holds
        return;
    }
    if (t1 <= v.start) return;
    const double length = v.clip->Length();
    // An empty clip ends once its start is reached, even when looping, since there is no length to
    // wrap by.
    if (!(length > 0)) {
        v.done = true;
        return;
    }
    // Only the part of the step after the start counts: from 10 to 10.5 with a start of 10.2 and
    // pitch 2, the position moves by 0.3 x 2 = 0.6 seconds.
    v.position += (t1 - std::max(t0, v.start)) * v.params.pitch;
    if (v.position >= length) {
        if (v.params.loop)
            v.position = std::fmod(v.position, length);
        else
            v.done = true;
    } else if (v.position < 0) {
        // fmod keeps the sign, so the length is added: -0.5 in a clip of 3 seconds becomes 2.5.
        if (v.params.loop)
            v.position = length + std::fmod(v.position, length);
        else
            v.done = true;
    }
}

void AudioVoices::Advance(double seconds) {
    std::lock_guard lock(mutex_);
    // Written this way round it also rejects NaN, which would otherwise spoil the clock for good.
    if (!(seconds > 0)) return;
    const double t0 = clock_;
    const double t1 = clock_ + seconds;
    for (Voice& v : voices_) Progress(v, t0, t1);
    // Erasing inside the loop above would invalidate its iterators.
    std::erase_if(voices_, [](const Voice& v) { return v.done; });
    clock_ = t1;
}

void AudioVoices::MixVoice(Voice& v, float* out, int frames, int channels, int sampleRate) {
    const double span = static_cast<double>(frames) / sampleRate;
    if (v.params.paused || listenerPaused_) {
        if (v.start > clock_) v.start += span;
        return;
    }
    int first = 0;
    if (v.start > clock_) {
        // Finds the frame in this buffer where the voice begins: a start 0.25 seconds ahead at
        // 8000 Hz gives frame 2000. The comparison is done in double before the cast, because a
        // far start could overflow an int.
        const double wait = std::ceil((v.start - clock_) * sampleRate);
        if (wait >= frames) return;
        first = static_cast<int>(wait);
    }
    const AudioClip& clip = *v.clip;
    const int clipFrames = clip.Samples();
    if (clipFrames <= 0) {
        v.done = true;
        return;
    }
    // Clip frames to move per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz output moves
    // by 0.5.
    const double step = static_cast<double>(v.params.pitch) * clip.Frequency() / sampleRate;
    const float gain = v.params.gain * listenerVolume_;
    const int clipChannels = clip.Channels();
    double pos = v.position * clip.Frequency();
    for (int f = first; f < frames; ++f) {
        if (pos >= clipFrames || pos < 0) {
            if (!v.params.loop) {
                v.done = true;
                break;
            }
            // A high pitch or a very short clip can overshoot by more than one length, so a single
            // subtraction would not be enough.
            pos = std::fmod(pos, static_cast<double>(clipFrames));
            if (pos < 0) pos += clipFrames;
        }
        const int i0 = static_cast<int>(pos);
        const float frac = static_cast<float>(pos - i0);
        // The neighbour to blend with: after the last frame a loop blends into frame 0, while a
        // single play repeats the last frame rather than read past the end.
        const int i1 = i0 + 1 < clipFrames ? i0 + 1 : (v.params.loop ? 0 : i0);
        for (int c = 0; c < channels; ++c) {
            float s;
            // For mono output the clip's channels are averaged, so none of them is lost.
            if (channels == 1 && clipChannels > 1) {
                float a = 0, b = 0;
                for (int k = 0; k < clipChannels; ++k) {
                    a += clip.Sample(i0, k);
                    b += clip.Sample(i1, k);
                }
                s = (a + (b - a) * frac) / clipChannels;
            } else {
                // Output channels beyond the clip's repeat its last one, so a mono clip sounds on
                // both sides of a stereo output.
                const int k = std::min(c, clipChannels - 1);
                const float a = clip.Sample(i0, k);
                s = a + (clip.Sample(i1, k) - a) * frac;
            }
            // Samples are added to what the buffer holds, so the caller must clear it first, and
            // the sum is not limited to -1..1.
            out[static_cast<size_t>(f) * static_cast<size_t>(channels) + static_cast<size_t>(c)] += gain * s;
        }
        pos += step;
    }
    // The last step can leave pos outside the clip, so it is clamped; storing seconds lets the
    // output rate differ between calls.
    v.position = std::clamp(pos / clip.Frequency(), 0.0, static_cast<double>(clip.Length()));
}

void AudioVoices::Mix(float* out, int frames, int channels, int sampleRate) {
    std::lock_guard lock(mutex_);
    if (!out || frames <= 0 || channels <= 0 || sampleRate <= 0) return;
    for (Voice& v : voices_) MixVoice(v, out, frames, channels, sampleRate);
    std::erase_if(voices_, [](const Voice& v) { return v.done; });
    // Moved only after the voices are mixed, because MixVoice measures waits from the time of the
    // buffer's first frame.
    clock_ += static_cast<double>(frames) / sampleRate;
}

}  // namespace eng

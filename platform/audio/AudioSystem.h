#pragma once
// The engine's audio: the voices and their clock, the back end (null by default), the
// listener's volume and pause, and the sources that have voices. At the end of each frame the
// sources push their gains (mixer changes included) and the back end moves on by the frame's
// unscaled delta.
#include <memory>
#include <vector>

#include "platform/audio/AudioBackEnd.h"
#include "platform/audio/AudioVoices.h"
#include "platform/engine/core/EngineSystem.h"
#include "platform/engine/scene/Ref.h"

namespace eng {

class AudioSource;

class AudioSystem : public EngineSystem {
public:
    static constexpr int kOrder = kAudioOrder;
    AudioSystem();
    ~AudioSystem() override;

    AudioVoices& Voices() { return voices_; }
    AudioBackEnd& BackEnd() { return *backEnd_; }
    /// Replaces the back end (null: the null back end); voices go on where they are.
    void SetBackEnd(std::unique_ptr<AudioBackEnd> backEnd);

    double DspTime() const { return voices_.DspTime(); }
    float ListenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);
    bool ListenerPaused() const { return listenerPaused_; }
    void SetListenerPaused(bool paused);

    /// Keeps a source's voices in step each frame (sources call it when they start one).
    void Track(AudioSource* source);

    void EndOfFrame() override;

private:
    AudioVoices voices_;
    std::unique_ptr<AudioBackEnd> backEnd_;  // after voices_: closed before they go
    std::vector<Ref<AudioSource>> sources_;
    float listenerVolume_ = 1;
    bool listenerPaused_ = false;
};

}  // namespace eng

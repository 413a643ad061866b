#pragma once
// Where the voices go. A back end without a device moves them on by time in Update; a device
// back end mixes them on its own thread with AudioVoices::Mix (the clock then follows the
// device) and has nothing to do in Update.
namespace eng {

class AudioVoices;

class AudioBackEnd {
public:
    virtual ~AudioBackEnd() = default;
    /// Binds the voices to play; called before the first Update.
    virtual void Open(AudioVoices& /*voices*/) {}
    /// Stops using the voices; called before the back end is replaced or the engine ends.
    virtual void Close() {}
    /// Once per frame on the main thread, with the frame's unscaled delta time.
    virtual void Update(AudioVoices& voices, double unscaledDeltaTime) = 0;
    /// Output sample rate in Hz.
    virtual int SampleRate() const = 0;
    virtual const char* Name() const = 0;
};

}  // namespace eng

#pragma once
// The running engine's audio clock and back end.
#include <memory>

namespace eng {

class AudioBackEnd;

class AudioSettings {
public:
    /// The audio clock in seconds (0 without an engine). With the null back end it advances
    /// by the unscaled frame time at the end of each frame.
    static double DspTime();
    /// The back end's output sample rate.
    static int OutputSampleRate();
    /// Replaces the running engine's back end (null: the null back end).
    static void SetBackEnd(std::unique_ptr<AudioBackEnd> backEnd);
};

}  // namespace eng

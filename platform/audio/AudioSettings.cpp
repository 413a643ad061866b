/*
 * Passes requests for the clock, sample rate and back end to the running engine's AudioSystem; the
 * two readers return 0 without an engine, and SetBackEnd gives away ownership.
 */
#include "platform/audio/AudioSettings.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/core/Engine.h"

namespace eng {

double AudioSettings::DspTime() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetSystem<AudioSystem>().DspTime() : 0;
}

int AudioSettings::OutputSampleRate() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetSystem<AudioSystem>().BackEnd().SampleRate() : 0;
}

void AudioSettings::SetBackEnd(std::unique_ptr<AudioBackEnd> backEnd) {
    Engine::Current().GetSystem<AudioSystem>().SetBackEnd(std::move(backEnd));
}

}  // namespace eng

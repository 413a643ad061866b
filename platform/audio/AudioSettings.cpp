#include "platform/audio/AudioSettings.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"

namespace eng {

double AudioSettings::dspTime() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetSystem<AudioSystem>().dspTime() : 0;
}

int AudioSettings::outputSampleRate() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetSystem<AudioSystem>().backEnd().sampleRate() : 0;
}

void AudioSettings::SetBackEnd(std::unique_ptr<AudioBackEnd> backEnd) {
    Engine::Current().GetSystem<AudioSystem>().SetBackEnd(std::move(backEnd));
}

}  // namespace eng

#pragma once
// Receives animation events of its object: "RunEventHandler" (int argument: the index of an
// editor-set event; an index outside the list raises std::out_of_range), "Disable" (deactivates
// the object), "PlayAudio" (int argument: plays that audio source unless it is missing or
// already playing; an index outside the list does nothing) and "PlayAudioFromManager" (string
// argument: the named sound through the audio manager, when there is one).
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class AudioSource;
}

class AnimationUtils : public eng::GameBehaviour {
public:
    // Scene-set fields.
    std::vector<eng::Ref<eng::AudioSource>> audioSources;
    std::vector<std::function<void()>> eventHandlers;

    /// Registers the four animation-event handlers.
    void OnCreate() override;

    void RunEventHandler(int index);
    void Disable();
    void PlayAudio(int id);
    void PlayAudioFromManager(const std::string& audioname);
};

/*
 * Lets an animation trigger actions on its object by name. OnCreate ties four event names to the
 * public methods and passes on the integer or string argument where one is used. Event handlers
 * and audio sources are looked up by index when an event fires, so the lists may be filled after
 * registration.
 */
#include "shell/ui/AnimationUtils.h"

#include <stdexcept>

#include "shell/audio/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/scene/SceneObject.h"

void AnimationUtils::OnCreate() {
    RegisterAnimationEvent("RunEventHandler", [this](const eng::AnimationEvent& e) { RunEventHandler(e.intParameter); });
    RegisterAnimationEvent("Disable", [this](const eng::AnimationEvent&) { Disable(); });
    RegisterAnimationEvent("PlayAudio", [this](const eng::AnimationEvent& e) { PlayAudio(e.intParameter); });
    RegisterAnimationEvent("PlayAudioFromManager",
                           [this](const eng::AnimationEvent& e) { PlayAudioFromManager(e.stringParameter); });
}

void AnimationUtils::RunEventHandler(int index) {
    if (index < 0 || static_cast<size_t>(index) >= eventHandlers.size())
        throw std::out_of_range("Index was out of range. Must be non-negative and less than the size of the collection.");
    // An empty slot is skipped, since calling an empty std::function would throw
    // std::bad_function_call.
    if (eventHandlers[static_cast<size_t>(index)]) eventHandlers[static_cast<size_t>(index)]();
}

void AnimationUtils::Disable() { Owner()->SetActive(false); }

void AnimationUtils::PlayAudio(int id) {
    if (id < 0 || static_cast<size_t>(id) >= audioSources.size()) return;
    eng::AudioSource* source = audioSources[static_cast<size_t>(id)].Get();
    // A source that is still playing is left alone, so quickly repeated events do not restart it.
    if (source && !source->IsPlaying()) source->Play();
}

void AnimationUtils::PlayAudioFromManager(const std::string& audioname) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(audioname, 0);
}

#pragma once
// A group of catalogue clips on the audio manager's object or below it. Starting a clip of a
// unique group first silences every clip of the group.
#include <memory>
#include <string>
#include <vector>

#include "progress/startup/DataPrefab.h"
#include "shell/audio/ManagedAudioClip.h"

class AudioManagerGroup : public DataPrefab {
public:
    std::string id;
    bool unique = false;
    std::vector<std::shared_ptr<ManagedAudioClip>> clips;
};

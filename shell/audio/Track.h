#pragma once
// One music track of the music manager, as set in the editor, with the source made for it.
#include <memory>
#include <string>

#include "platform/engine/scene/Ref.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

struct Track {
    std::string id;
    std::shared_ptr<eng::AudioClip> clip;
    /// The looping source made for it on creation.
    eng::Ref<eng::AudioSource> audioSource;
    /// Its source's volume when the last cross-fade began.
    float startVolume = 0;
    /// Per-track volume factor.
    float volume = 1;
};

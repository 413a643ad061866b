#pragma once
// The game's sounds as editor data: the effects of the audio manager (with their volumes,
// pitches, limits, alternatives and groups) and the music tracks, read from the JSON asset
// "Audio/sounds" when first needed (the first manager built at start-up), as clips synthesised
// from notes when first played, registered at "Audio/SFX/<name>" and "Audio/Music/<id>". The
// templates "Managers/AudioManager" and "Managers/MusicManager" build the two managers filled
// with it.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {
class AudioClip;
}

namespace content {

struct SoundCatalogue {
    struct Effect {
        std::string name;
        std::shared_ptr<eng::AudioClip> clip;
        float volume = 1;
        float pitch = 1;
        int limit = -1;
        std::string optionFor;
    };
    struct Group {
        std::string id;
        bool unique = false;
        std::vector<Effect> clips;
    };
    struct Music {
        std::string id;
        std::shared_ptr<eng::AudioClip> clip;
        float volume = 1;
    };

    /// Effects outside any group, in catalogue order.
    std::vector<Effect> effects;
    std::vector<Group> groups;
    std::vector<Music> tracks;
    /// Id of the track that starts the music.
    std::string startWithClip;

    /// Reads and synthesises a catalogue; a malformed entry is logged and skipped, an effect
    /// whose notes make no sound is kept without a clip.
    static SoundCatalogue FromJson(const nlohmann::json& json);
    /// The game's catalogue: read, synthesised and registered on the first call (a missing
    /// asset is logged and gives an empty catalogue).
    static const SoundCatalogue& Current();
};

/// Registers the two manager templates.
void RegisterSoundCatalogue();

}  // namespace content

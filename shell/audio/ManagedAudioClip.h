#pragma once
// One named sound of the audio manager's catalogue, as set in the editor. A clip with
// alternatives plays one of them at random; the clip itself is the first of its options.
#include <memory>
#include <string>
#include <vector>

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

struct ManagedAudioClip {
    /// Key of the catalogue, unique over all clips.
    std::string name;
    std::shared_ptr<eng::AudioClip> clip;
    /// Per-clip volume factor.
    float volume = 1;
    /// Per-clip pitch factor.
    float pitch = 1;
    /// Most simultaneous plays of this name; negative: no limit, 0: never plays.
    int limit = -1;
    /// When set, this clip is an alternative of the clip of that name.
    std::string optionFor;
    /// Id of the group the clip belongs to; written when the catalogue is built.
    std::string groupId;
    /// The alternatives, built at start: this clip first, then each clip naming it in
    /// optionFor. Entries of the same catalogue, alive while it is.
    std::vector<ManagedAudioClip*> options;

    /// The group id ("" outside any group).
    const std::string& GroupId() const { return groupId; }
    /// Adds an alternative (the clip itself is ignored); the first one also adds the clip itself.
    void AddOption(ManagedAudioClip* option);
    /// True once the clip has alternatives.
    bool HasOptions() const { return !options.empty(); }
    /// A uniformly random entry of options (shared random generator); the clip itself without options.
    ManagedAudioClip* GetRandomOption();
    /// True when the source holds this clip's sound or the sound of one of its options.
    bool IsInSource(const eng::AudioSource& source) const;
};

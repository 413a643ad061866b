#pragma once
// Plays the game's sound effects by name from the catalogue of managed clips (the manager's own
// clips, then those of each AudioManagerGroup on its object and its active descendants) through
// a pool of 32 audio sources made once on creation. Supports delayed plays, random
// alternatives, a per-clip limit of simultaneous plays and unique groups. The effects volume
// persists in "SFX_VOLUME_KEY". The first manager is the instance; a later one destroys its own
// object ("Duplicate AudioManager Objects"). Returned sources are valid within the call: keep
// an eng::Ref across frames. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "progress/startup/DataPrefab.h"
#include "shell/audio/ManagedAudioClip.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class AudioMixer;
class AudioSource;
class SceneObject;
}  // namespace eng

class AudioManagerGroup;

class AudioManager : public DataPrefab {
public:
    static constexpr const char* SFX_VOLUME_KEY = "SFX_VOLUME_KEY";
    static constexpr int MAX_AUDIO_SOURCES = 32;

    /// A play waiting for its delay.
    struct DelayedClip {
        std::string id;
        float delay = 0;
        float volume = 1;
        float pitch = 1;
        uint64_t serial = 0;  // identifies the entry while the list changes
    };

    // Editor data.
    /// Clips outside any group.
    std::vector<std::shared_ptr<ManagedAudioClip>> clips;
    /// Mixers whose exposed "masterVol" follows the effects volume; may be empty.
    std::vector<std::shared_ptr<eng::AudioMixer>> mixers;
    /// The effects volume, 0 to 1.
    float volume = 1;

    /// The singleton, or null.
    static AudioManager* Instance();
    /// The effects volume.
    float Volume() const { return volume; }
    /// True when any pooled source plays.
    bool isPlaying() const;
    /// True once the pool and the name index are built.
    bool IsReady() const { return isReady_; }

    /// Stores and applies the effects volume (pooled sources and mixers).
    void SetVolume(float value);
    /// Play(name, 1, 1, delay).
    virtual eng::AudioSource* Play(const std::string& name, float delay);
    /// Plays a named clip (a random alternative when it has some) now, or queues it when delay
    /// > 0. Null when it did not play now (queued, unknown name, not loaded, at its limit, no
    /// free source). Throws std::invalid_argument "AudioManager not ready" before Init.
    virtual eng::AudioSource* Play(const std::string& name, float volume, float pitch, float delay);
    /// Play(name, 0).
    void PlayOnce(const std::string& name);
    /// Play(name, 0) with the returned source set to loop.
    eng::AudioSource* PlayLoop(const std::string& name);
    /// Plays "BtnClick".
    void PlayBtnClick();
    /// Plays "ElemSelect".
    void PlayElementSelect();
    /// Null when more than limit sources play the name (alternatives included), else Play(name,
    /// 0). An unknown name logs a warning and gives null.
    virtual eng::AudioSource* PlayLimit(const std::string& name, int limit);
    /// True when a playing source holds the clip of that name or one of its alternatives. An
    /// unknown name logs a warning and gives false.
    virtual bool IsSoundPlaying(const std::string& name);
    /// True when the name is in the catalogue.
    bool SoundExists(const std::string& name) const;
    /// Stops every playing source and drops every waiting delayed play.
    void StopAll();
    /// Stops the clips of a group (only a unique one with onlyIfUnique) and drops their waiting
    /// delayed plays; an unknown id does nothing.
    void StopGroup(const std::string& groupID, bool onlyIfUnique);
    /// Rebuilds the catalogue list: clips, then each group's clips (stamped with its id).
    void SetAllClips();
    /// The catalogue list, built first when absent.
    const std::vector<std::shared_ptr<ManagedAudioClip>>& GetAllClips();
    /// Builds the pool on the holder (an audio source already on the manager's object first)
    /// and the name index. A duplicate name is logged and skipped (the first one stays).
    void Init(eng::SceneObject* sourcesHolder);

    /// The pool, in pool order.
    const std::vector<eng::Ref<eng::AudioSource>>& sources() const { return sources_; }
    /// Plays waiting for their delay, in queue order.
    const std::vector<DelayedClip>& delayedClips() const { return delayedClips_; }

    void OnCreate() override;
    void Start() override;
    void Update() override;


private:
    void UpdateDelayedClips(float dt);
    ManagedAudioClip* FindClip(const std::string& name) const;
    int CountPlaying(const ManagedAudioClip& item) const;

    std::vector<std::shared_ptr<ManagedAudioClip>> allClips_;
    bool allClipsBuilt_ = false;
    std::unordered_map<std::string, eng::Ref<AudioManagerGroup>> nameToGroup_;
    std::unordered_map<std::string, ManagedAudioClip*> nameToClip_;
    std::vector<eng::Ref<eng::AudioSource>> sources_;
    std::vector<DelayedClip> delayedClips_;
    std::vector<uint64_t> walk_;
    uint64_t nextSerial_ = 1;
    bool isReady_ = false;
    bool duplicate_ = false;
};

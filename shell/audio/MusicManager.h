#pragma once
// Plays looping music tracks by id, one audible at a time, with linear cross-fades between them
// and a 0.3 s fade of the music volume, which persists in "MUSIC_VOLUME_KEY". Each track gets
// its own looping source on creation; the newest manager becomes the instance. Timing follows
// the scaled frame time. Main thread only.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "progress/startup/DataPrefab.h"
#include "shell/audio/Track.h"

class MusicManager : public DataPrefab {
public:
    static constexpr float DEFAULT_CROSS_FADE_DURATION = 0.5f;
    static constexpr float DEFAULT_VOLUME_FADE_DURATION = 0.3f;
    static constexpr const char* MUSIC_VOLUME_KEY = "MUSIC_VOLUME_KEY";

    // Editor data. Tracks must not be added or removed once the manager is created.
    /// Id of the track that starts the music.
    std::string startWithClip;
    std::vector<Track> tracks;

    /// The singleton, or null.
    static MusicManager* Instance();
    /// The music volume the user chose.
    float Volume() const { return volumeTo; }
    /// The music volume now (eased towards Volume()).
    float CurrentVolume() const { return volume; }
    /// The current track's id, "" when there is none.
    std::string TrackId() const;
    /// Makes the track of that id current and cross-fades to it after delay over duration
    /// seconds; an unknown id fades every track out. With sync the new track takes the current
    /// one's position (modulo its length). A duration of 0 or less without delay completes at once.
    void FadeTo(const std::string& trackID, float delay, float duration, bool sync);
    /// Stores the music volume and fades to it over 0.3 s.
    void SetVolume(float value);
    /// Silences the music at once; no track is current.
    void StopNow();
    /// Tracks that start 0.25 s later on the audio clock at volume 0 and keep running in step.
    void SetStandbyTracks(const std::vector<std::string>& ids);

    /// The track of that id, or null.
    Track* FindTrack(const std::string& id);
    /// The audible track, or null.
    const Track* current() const { return current_; }
    bool inCrossFade() const { return inCrossFade_; }
    bool inVolumeFade() const { return inVolumeFade_; }

    void OnCreate() override;
    void Start() override;
    void Update() override;


private:
    void StepVolumeFade(float dt);
    void StepCrossFade(float dt);
    bool IsStandby(const Track* track) const { return standbyTracks_.count(track) > 0; }

    float volume = 0;
    float volumeTo = 0;
    float volumeFrom = 0;
    std::unordered_map<std::string, Track*> idToTrack_;
    bool inCrossFade_ = false;
    bool inVolumeFade_ = false;
    Track* current_ = nullptr;
    float crossFadeDuration_ = 0;
    float crossFadeTimer_ = 0;
    float volumeFadeDuration_ = 0;
    float volumeFadeTimer_ = 0;
    std::unordered_set<const Track*> standbyTracks_;
};

#pragma once
// A mixer: a tree of groups, each with a volume in dB, and parameters exposed by name that
// drive a group's volume. A source routed to a group is scaled by the gains of the group and
// its parents (10^(dB/20); -80 dB or less is silence). Mixers are assets: create them with
// Create or FromJson (shared ownership is required), register them by path.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/resources/Resources.h"

namespace eng {

class AudioMixer;

class AudioMixerGroup {
public:
    const std::string& Name() const { return name_; }
    /// The mixer it belongs to (null once the mixer is gone).
    std::shared_ptr<AudioMixer> GetAudioMixer() const { return mixer_.lock(); }
    /// Its volume in dB now: an exposed parameter's set value, else its own volume.
    float VolumeDb() const;
    /// Linear gain of the group and its parents; 1 once the mixer is gone.
    float Gain() const;

private:
    friend class AudioMixer;
    std::string name_;
    std::weak_ptr<AudioMixer> mixer_;
    int index_ = 0;
    int parent_ = -1;
    float volumeDb_ = 0;
};

class AudioMixer : public Asset, public std::enable_shared_from_this<AudioMixer> {
public:
    static constexpr float kMinDb = -80.f;
    static constexpr float kMaxDb = 20.f;

    /// An empty mixer.
    static std::shared_ptr<AudioMixer> Create(const std::string& name);
    /// Reads {"groups": [{"name": "Master", "volume": 0}, {"name": "SFX", "parent": "Master"}],
    /// "exposed": [{"name": "masterVol", "group": "Master"}]}; null with a message in error
    /// when malformed.
    static std::shared_ptr<AudioMixer> FromJson(const nlohmann::json& json, const std::string& name,
                                                std::string* error = nullptr);

    /// Adds a group under a parent (empty: a root) at a volume in dB; null when the name is
    /// taken or the parent unknown.
    std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& groupName, const std::string& parent = "",
                                              float volumeDb = 0);
    /// The group of that name, or null.
    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& groupName) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& Groups() const { return groups_; }

    /// Exposes a group's volume under a parameter name; false when the name is taken or the
    /// group unknown.
    bool ExposeVolume(const std::string& parameter, const std::string& groupName);
    /// Sets an exposed parameter in dB (clamped to -80..20); false when not exposed.
    bool SetFloat(const std::string& parameter, float value);
    /// The parameter's value now (its set value, else the group's own volume); false when not
    /// exposed.
    bool GetFloat(const std::string& parameter, float& value) const;
    /// Returns a parameter to the group's own volume; false when not exposed.
    bool ClearFloat(const std::string& parameter);

private:
    friend class AudioMixerGroup;
    struct Exposed {
        std::string name;
        int group = 0;
        bool set = false;
        float value = 0;
    };
    const Exposed* FindExposed(const std::string& parameter) const;
    Exposed* FindExposed(const std::string& parameter);
    float GroupDb(int group) const;

    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::vector<Exposed> exposed_;
};

}  // namespace eng

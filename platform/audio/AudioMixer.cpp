/*
 * Builds a tree of volume groups and works out the gain a source gets from it. Groups refer to
 * their parents, and exposed parameters to their groups, by index into groups_, so that list may
 * only grow at its end. A parent has to exist before its child, which keeps every parent index
 * below the child's own and makes the walk to the root end. A parameter that has been set
 * overrides its group's own volume until it is cleared.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace eng {

std::shared_ptr<AudioMixer> AudioMixer::Create(const std::string& name) {
    auto mixer = std::make_shared<AudioMixer>();
    mixer->name = name;
    return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& groupName, const std::string& parent,
                                                      float volumeDb) {
    // An empty name is refused because an empty parent means a root, so no child could ever refer
    // to such a group.
    if (groupName.empty() || FindGroup(groupName)) return nullptr;
    int parentIndex = -1;
    if (!parent.empty()) {
        auto p = FindGroup(parent);
        if (!p) return nullptr;
        parentIndex = p->index_;
    }
    auto group = std::make_shared<AudioMixerGroup>();
    group->name_ = groupName;
    // The mixer owns its groups, so a shared pointer back to it would form a cycle and neither
    // would be freed.
    group->mixer_ = weak_from_this();
    group->index_ = static_cast<int>(groups_.size());
    group->parent_ = parentIndex;
    // std::clamp lets NaN through, so NaN is replaced first, here by 0 dB (unchanged loudness).
    group->volumeDb_ = std::clamp(std::isnan(volumeDb) ? 0.f : volumeDb, kMinDb, kMaxDb);
    groups_.push_back(group);
    return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& groupName) const {
    for (const auto& g : groups_)
        if (g->name_ == groupName) return g;
    return nullptr;
}

bool AudioMixer::ExposeVolume(const std::string& parameter, const std::string& groupName) {
    auto group = FindGroup(groupName);
    if (parameter.empty() || !group || FindExposed(parameter)) return false;
    // The parameter starts unset, so exposing a group does not change its loudness until SetFloat
    // is called.
    exposed_.push_back({parameter, group->index_, false, 0});
    return true;
}

const AudioMixer::Exposed* AudioMixer::FindExposed(const std::string& parameter) const {
    for (const Exposed& e : exposed_)
        if (e.name == parameter) return &e;
    return nullptr;
}

AudioMixer::Exposed* AudioMixer::FindExposed(const std::string& parameter) {
    for (Exposed& e : exposed_)
        if (e.name == parameter) return &e;
    return nullptr;
}

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
    Exposed* e = FindExposed(parameter);
    if (!e) return false;
    e->set = true;
    // NaN falls to kMinDb, which Gain treats as silence; AddGroup turns it into 0 dB instead.
    e->value = std::clamp(std::isnan(value) ? kMinDb : value, kMinDb, kMaxDb);
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
    const Exposed* e = FindExposed(parameter);
    if (!e) return false;
    value = e->set ? e->value : groups_[static_cast<size_t>(e->group)]->volumeDb_;
    return true;
}

bool AudioMixer::ClearFloat(const std::string& parameter) {
    Exposed* e = FindExposed(parameter);
    if (!e) return false;
    // The old value stays stored but is no longer read, since both GetFloat and GroupDb check the
    // flag first.
    e->set = false;
    return true;
}

float AudioMixer::GroupDb(int group) const {
    // Several parameters may drive one group: the set one that was exposed first wins. GetFloat on
    // a later one still reports that parameter's own value.
    for (const Exposed& e : exposed_)
        if (e.group == group && e.set) return e.value;
    return groups_[static_cast<size_t>(group)]->volumeDb_;
}

float AudioMixerGroup::VolumeDb() const {
    auto mixer = mixer_.lock();
    return mixer ? mixer->GroupDb(index_) : volumeDb_;
}

float AudioMixerGroup::Gain() const {
    auto mixer = mixer_.lock();
    if (!mixer) return 1;
    double gain = 1;
    // Multiplying linear gains equals adding decibels: a group at -6 dB under a root at -14 dB
    // gives about 0.501 x 0.2 = 0.1, which is -20 dB. A parent of -1 ends the loop.
    for (int g = index_; g >= 0; g = mixer->groups_[static_cast<size_t>(g)]->parent_) {
        const float db = mixer->GroupDb(g);
        // One group at the floor silences everything below it with an exact 0, where the formula
        // would still give 0.0001.
        if (db <= AudioMixer::kMinDb) return 0;
        gain *= std::pow(10.0, db / 20.0);
    }
    return static_cast<float>(gain);
}

std::shared_ptr<AudioMixer> AudioMixer::FromJson(const nlohmann::json& json, const std::string& name,
                                                 std::string* error) {
    auto fail = [&](const std::string& message) -> std::shared_ptr<AudioMixer> {
        if (error) *error = name + ": " + message;
        return nullptr;
    };
    if (!json.is_object()) return fail("a mixer must be a JSON object");
    // Everything is built into this local mixer, so a failure further down drops the partial
    // result and the caller gets only null.
    auto mixer = Create(name);
    auto groups = json.find("groups");
    if (groups == json.end() || !groups->is_array() || groups->empty()) return fail("needs a non-empty \"groups\" array");
    for (size_t i = 0; i < groups->size(); ++i) {
        const auto& g = (*groups)[i];
        const std::string where = "group " + std::to_string(i);
        if (!g.is_object() || !g.contains("name") || !g["name"].is_string()) return fail(where + " needs a \"name\"");
        std::string parent;
        if (g.contains("parent")) {
            if (!g["parent"].is_string()) return fail(where + ": \"parent\" must be a string");
            parent = g["parent"].get<std::string>();
        }
        float volume = 0;
        if (g.contains("volume")) {
            if (!g["volume"].is_number()) return fail(where + ": \"volume\" must be a number (dB)");
            volume = g["volume"].get<float>();
        }
        // AddGroup looks up the parent among the groups added so far, so a child listed before its
        // parent fails here.
        if (!mixer->AddGroup(g["name"].get<std::string>(), parent, volume))
            return fail(where + ": duplicate name or unknown parent (parents come first)");
    }
    // This section is optional, unlike the groups, and is read after them because ExposeVolume
    // needs its group to exist.
    if (auto exposed = json.find("exposed"); exposed != json.end()) {
        if (!exposed->is_array()) return fail("\"exposed\" must be an array");
        for (size_t i = 0; i < exposed->size(); ++i) {
            const auto& e = (*exposed)[i];
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("group") ||
                !e["group"].is_string())
                return fail("exposed " + std::to_string(i) + " needs \"name\" and \"group\"");
            if (!mixer->ExposeVolume(e["name"].get<std::string>(), e["group"].get<std::string>()))
                return fail("exposed " + std::to_string(i) + ": duplicate name or unknown group");
        }
    }
    return mixer;
}

}  // namespace eng

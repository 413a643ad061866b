/*
 * Resolves sound names to clips and plays them on a fixed pool of audio sources. OnCreate claims
 * the singleton, gathers the clips and lets Init build the pool and the name index; until Init
 * ends, Play throws. An immediate play picks an alternative, silences its group if that is unique,
 * checks loading and the limit, then takes the first idle source. Plays with a delay wait in a
 * list that Update counts down and feeds back into Play. The name index and the options hold raw
 * pointers, which stay valid only while the catalogue list owns the clips.
 */
#include "shell/audio/AudioManager.h"

#include <algorithm>
#include <stdexcept>

#include "shell/audio/AudioManagerGroup.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/time/Time.h"
#include "platform/math/FloatMath.h"
#include "platform/engine/core/RunState.h"

namespace {

struct AudioManagerInstance {
    eng::Ref<AudioManager> instance;
};
eng::Ref<AudioManager>& InstanceRef() { return eng::RunState<AudioManagerInstance>().instance; }

}  // namespace

AudioManager* AudioManager::Instance() { return InstanceRef().Get(); }


void AudioManager::OnCreate() {
    if (Instance()) {
        // Makes Start and Update return at once, so a rejected manager neither applies nor saves a
        // volume.
        duplicate_ = true;
        eng::Destroy(Owner());
        eng::Log::Error("Duplicate AudioManager Objects");
        return;
    }
    InstanceRef() = this;
    SetAllClips();
    Init(Owner());
}

void AudioManager::Start() {
    if (duplicate_) return;
    // The editor value is the default when nothing is saved yet. SetVolume also writes the value
    // back and passes it to the mixers.
    SetVolume(eng::Preferences::GetFloat(SFX_VOLUME_KEY, volume));
}

void AudioManager::Update() {
    if (duplicate_) return;
    UpdateDelayedClips(eng::Time::DeltaTime());
}

// Changes only the list and the group index. A clip added here cannot be played by name until Init
// has indexed it. If two groups share an id, the later one takes the entry.
void AudioManager::SetAllClips() {
    allClips_ = clips;
    nameToGroup_.clear();
    for (AudioManagerGroup* group : Owner()->GetComponentsInChildren<AudioManagerGroup>(false)) {
        nameToGroup_[group->id] = group;
        for (const auto& clip : group->clips) {
            if (!clip) continue;
            clip->groupId = group->id;
            allClips_.push_back(clip);
        }
    }
    allClipsBuilt_ = true;
}

const std::vector<std::shared_ptr<ManagedAudioClip>>& AudioManager::GetAllClips() {
    if (!allClipsBuilt_) SetAllClips();
    return allClips_;
}

void AudioManager::Init(eng::SceneObject* sourcesHolder) {
    isReady_ = false;
    sources_.clear();
    sources_.reserve(MAX_AUDIO_SOURCES);
    // A source already on the object takes the first place in the pool, so the loop below then
    // adds 31 instead of 32.
    if (auto* own = Owner()->GetComponent<eng::AudioSource>()) sources_.emplace_back(own);
    eng::SceneObject* holder = sourcesHolder ? sourcesHolder : Owner();
    while (static_cast<int>(sources_.size()) < MAX_AUDIO_SOURCES) {
        auto* source = holder->AddComponent<eng::AudioSource>();
        source->SetPlayOnCreate(false);
        sources_.emplace_back(source);
    }

    nameToClip_.clear();
    std::vector<ManagedAudioClip*> accepted;
    for (const auto& clip : GetAllClips()) {
        if (!clip) continue;
        // emplace leaves an existing entry alone, so the first clip keeps the name. The rejected
        // one is also left out of accepted and cannot become an alternative.
        if (!nameToClip_.emplace(clip->name, clip.get()).second) {
            eng::Log::Error("Duplicate clip name: " + clip->name);
            continue;
        }
        accepted.push_back(clip.get());
    }
    // Needs a second pass: all names must be indexed first, because a clip may stand in the list
    // before the one it is an alternative for.
    for (ManagedAudioClip* clip : accepted) {
        if (clip->optionFor.empty()) continue;
        if (ManagedAudioClip* target = FindClip(clip->optionFor))
            target->AddOption(clip);
        else
            eng::Log::Errorf("Can't locate option for of clip {0} ({1})", clip->name, clip->optionFor);
    }
    isReady_ = true;
}

ManagedAudioClip* AudioManager::FindClip(const std::string& name) const {
    auto it = nameToClip_.find(name);
    return it == nameToClip_.end() ? nullptr : it->second;
}

bool AudioManager::SoundExists(const std::string& name) const { return FindClip(name) != nullptr; }

bool AudioManager::isPlaying() const {
    for (const auto& r : sources_)
        if (eng::AudioSource* s = r.Get(); s && s->IsPlaying()) return true;
    return false;
}

// Counts sources, not names: a source playing an alternative of the item counts too.
int AudioManager::CountPlaying(const ManagedAudioClip& item) const {
    int count = 0;
    for (const auto& r : sources_)
        if (eng::AudioSource* s = r.Get(); s && s->IsPlaying() && item.IsInSource(*s)) ++count;
    return count;
}

eng::AudioSource* AudioManager::Play(const std::string& name, float delay) { return Play(name, 1, 1, delay); }

eng::AudioSource* AudioManager::Play(const std::string& name, float volumeFactor, float pitchFactor, float delay) {
    if (!isReady_) throw std::invalid_argument("AudioManager not ready");
    ManagedAudioClip* item = FindClip(name);
    if (!item) {
        eng::Log::Warning("Missing audio clip name: " + name);
        return nullptr;
    }
    // Queued before the loading, limit and group checks, so those are judged when the delay has
    // run out, not now.
    if (delay > 0) {
        delayedClips_.push_back({name, delay, volumeFactor, pitchFactor, nextSerial_++});
        return nullptr;
    }
    // The chosen clip supplies sound, volume, pitch and group, while the limit below is still that
    // of the requested name.
    ManagedAudioClip* chosen = item->HasOptions() ? item->GetRandomOption() : item;
    // Comes before the limit check and the source search, so sounds stopped here no longer count
    // and their sources can be reused.
    if (!chosen->groupId.empty()) StopGroup(chosen->groupId, true);
    if (!chosen->clip || chosen->clip->LoadState() != eng::AudioDataLoadState::Loaded) {
        eng::Log::Warning("Sfx not ready: " + name);
        return nullptr;
    }
    // With limit 2, a third play is refused while two are running. A limit of 0 always refuses,
    // and a negative one skips the count.
    if (item->limit >= 0 && CountPlaying(*item) >= item->limit) return nullptr;

    eng::AudioSource* source = nullptr;
    for (const auto& r : sources_)
        if (eng::AudioSource* s = r.Get(); s && !s->IsPlaying()) {
            source = s;
            break;
        }
    if (!source) {
        eng::Log::Warning("No available sources to play audio clip: " + name);
        return nullptr;
    }
    source->SetClip(chosen->clip);
    // Clip, call and effects volume multiply: 0.8 * 1.5 * 0.5 gives 0.6. Products above 1 are cut
    // to 1.
    source->SetVolume(eng::FloatMath::Clamp01(chosen->volume * volumeFactor * volume));
    source->SetPitch(eng::FloatMath::Clamp(chosen->pitch * pitchFactor, 0.2f, 4.0f));
    // Pooled sources are reused, and an earlier PlayLoop may have left this one looping.
    source->SetLoop(false);
    source->Play();
    return source;
}

void AudioManager::PlayOnce(const std::string& name) { Play(name, 0); }

// A looping source stays taken from the pool until something stops it, for example StopAll or the
// caller.
eng::AudioSource* AudioManager::PlayLoop(const std::string& name) {
    eng::AudioSource* source = Play(name, 0);
    if (source) source->SetLoop(true);
    return source;
}

void AudioManager::PlayBtnClick() { Play("BtnClick", 0); }

void AudioManager::PlayElementSelect() { Play("ElemSelect", 0); }

eng::AudioSource* AudioManager::PlayLimit(const std::string& name, int limit) {
    ManagedAudioClip* item = FindClip(name);
    if (!item) {
        eng::Log::Warning("Missing audio clip name: " + name);
        return nullptr;
    }
    int count = 0;
    for (const auto& r : sources_) {
        eng::AudioSource* s = r.Get();
        if (!s || !s->IsPlaying() || !item->IsInSource(*s)) continue;
        // With limit 2, two running plays still let another start; a third one found gives null.
        // The clip's own limit is checked as well, in Play.
        if (++count > limit) return nullptr;
    }
    return Play(name, 0);
}

bool AudioManager::IsSoundPlaying(const std::string& name) {
    ManagedAudioClip* item = FindClip(name);
    if (!item) {
        eng::Log::Warning("Missing audio clip name: " + name);
        return false;
    }
    return CountPlaying(*item) > 0;
}

void AudioManager::StopAll() {
    for (const auto& r : sources_)
        if (eng::AudioSource* s = r.Get(); s && s->IsPlaying()) s->Stop();
    delayedClips_.clear();
}

void AudioManager::StopGroup(const std::string& groupID, bool onlyIfUnique) {
    auto it = nameToGroup_.find(groupID);
    if (it == nameToGroup_.end()) return;
    AudioManagerGroup* group = it->second.Get();
    // onlyIfUnique lets Play call this for any grouped clip: a group that is not unique is left
    // untouched.
    if (!group || (onlyIfUnique && !group->unique)) return;
    for (const auto& clip : group->clips) {
        if (!clip) continue;
        for (const auto& r : sources_)
            if (eng::AudioSource* s = r.Get(); s && s->IsPlaying() && clip->IsInSource(*s)) s->Stop();
        // Goes backwards, so an erase shifts only entries already checked.
        for (size_t i = delayedClips_.size(); i-- > 0;)
            if (delayedClips_[i].id == clip->name) delayedClips_.erase(delayedClips_.begin() + static_cast<long>(i));
    }
}

void AudioManager::SetVolume(float value) {
    volume = value;
    eng::Preferences::SetFloat(SFX_VOLUME_KEY, value);
    if (isReady_)
        for (const auto& r : sources_)
            if (eng::AudioSource* s = r.Get()) s->SetVolume(volume);
    // Maps 0..1 linearly to -80..0 dB: 1 gives 0, 0.5 gives -40. Only the mixer level is clamped;
    // the field and the preference keep the value as passed.
    const float db = eng::FloatMath::Clamp01(value) * 80.0f - 80.0f;
    for (const auto& mixer : mixers)
        if (mixer) mixer->SetFloat("masterVol", db);
}

// A due entry leaves the list before it plays: the play may stop its group, which removes
// delayed entries, so each entry is looked up again by serial before it is visited.
void AudioManager::UpdateDelayedClips(float dt) {
    if (delayedClips_.empty()) return;
    walk_.clear();
    // A snapshot of the serials: an entry queued by a play during this walk is first counted down
    // at the next update.
    for (const DelayedClip& d : delayedClips_) walk_.push_back(d.serial);
    for (size_t i = walk_.size(); i-- > 0;) {
        const uint64_t serial = walk_[i];
        auto it = std::find_if(delayedClips_.begin(), delayedClips_.end(),
                               [serial](const DelayedClip& d) { return d.serial == serial; });
        if (it == delayedClips_.end()) continue;
        // A delay of 0.05 with steps of 0.02 leaves 0.03, then 0.01, then -0.01, so it plays on
        // the third update.
        it->delay -= dt;
        if (it->delay > 0) continue;
        // Moved out first because the erase invalidates the iterator, and Play may change the list
        // further.
        DelayedClip due = std::move(*it);
        delayedClips_.erase(it);
        // The zero delay makes it play now instead of queueing again. The effects volume used is
        // the one in force at this moment.
        Play(due.id, due.volume, due.pitch, 0);
    }
}


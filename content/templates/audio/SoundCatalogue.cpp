/*
 * Parses the sound list into effects, groups and music tracks, mixing each one's notes into a
 * clip, and builds the audio and music managers from the result. Registration only stores the two
 * builders; the first of them to run calls SoundCatalogue::Current, which loads, parses and
 * synthesises everything and publishes the clips as resources. Later builds reuse that catalogue.
 * Errors are logged and contained at the smallest level possible, from a single pitch up to a
 * whole list.
 */
#include "content/templates/audio/SoundCatalogue.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "shell/audio/AudioManager.h"
#include "shell/audio/AudioManagerGroup.h"
#include "shell/audio/MusicManager.h"
#include "content/templates/audio/ToneSynth.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"

namespace content {
namespace {

using nlohmann::json;

/// A frequency given as a number of Hz or a pitch name.
bool ReadFrequency(const json& value, float& hz) {
    // A number is stored in hz even when it is rejected for not being positive, so callers must
    // not use hz after a false result.
    if (value.is_number()) {
        hz = value.get<float>();
        return hz > 0;
    }
    return value.is_string() && PitchToFrequency(value.get<std::string>(), hz);
}

// Fills one note of an effect; "note" takes precedence over "freq". False drops only this note,
// but a field of the wrong JSON type throws and loses the whole effect.
bool ReadNote(const std::string& sound, const json& j, ToneNote& note) {
    if (!j.is_object() || !ReadFrequency(j.contains("note") ? j["note"] : j.value("freq", json()), note.tone.frequency)) {
        eng::Log::Error("Sound '" + sound + "': a note without a valid pitch is skipped");
        return false;
    }
    if (j.contains("to") && !ReadFrequency(j["to"], note.tone.endFrequency)) {
        eng::Log::Error("Sound '" + sound + "': a note with a bad glide target is skipped");
        return false;
    }
    if (j.contains("wave") && !ParseWaveform(j["wave"].get<std::string>(), note.tone.waveform)) {
        eng::Log::Error("Sound '" + sound + "': unknown waveform '" + j["wave"].get<std::string>() + "'");
        return false;
    }
    note.at = j.value("at", 0.0);
    note.tone.seconds = j.value("len", 0.1f);
    note.tone.amplitude = j.value("amp", 0.3f);
    note.tone.attack = j.value("attack", 0.005f);
    // Depends on the length read above: the default length of 0.1 s gives a release of 0.08 s.
    note.tone.release = j.value("release", note.tone.seconds * 0.8f);
    return true;
}

// Needs a name, as clips are registered under it. Skipped notes do not fail the effect, so it can
// reach the mixer with an empty note list.
bool ReadEffect(const json& j, int sampleRate, SoundCatalogue::Effect& out) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
        eng::Log::Error("Sound catalogue: an effect without a name is skipped");
        return false;
    }
    out.name = j["name"].get<std::string>();
    out.volume = j.value("volume", 1.0f);
    out.pitch = j.value("pitch", 1.0f);
    out.limit = j.value("limit", -1);
    out.optionFor = j.value("optionFor", std::string());
    std::vector<ToneNote> notes;
    for (const json& n : j.value("notes", json::array())) {
        ToneNote note;
        if (ReadNote(out.name, n, note)) notes.push_back(note);
    }
    out.clip = MixNotes(out.name, notes, sampleRate);
    return true;
}

/// A music voice: tokens of one step each ("." a rest, "C5" a note, "C4+E4+G4:4" a chord held
/// for four steps).
void ReadVoice(const std::string& track, const json& j, double stepSeconds, std::vector<ToneNote>& notes,
               double& seconds) {
    // Unlike in ReadNote, an unknown waveform is only logged and the voice is still read.
    eng::Waveform wave = eng::Waveform::Triangle;
    if (j.contains("wave") && !ParseWaveform(j["wave"].get<std::string>(), wave))
        eng::Log::Error("Music '" + track + "': unknown waveform '" + j["wave"].get<std::string>() + "'");
    const float amp = j.value("amp", 0.2f);
    // One step in seconds: at 120 bpm a beat is 0.5 s, so "step" 0.5 gives 0.25 s.
    const double step = stepSeconds * j.value("step", 1.0);
    std::istringstream tokens(j.value("notes", std::string()));
    std::string token;
    // Position is counted in whole steps and multiplied out per note, so rounding does not build
    // up along the track.
    int at = 0;
    while (tokens >> token) {
        int steps = 1;
        std::string pitches = token;
        if (auto colon = token.find(':'); colon != std::string::npos) {
            pitches = token.substr(0, colon);
            try {
                // Zero or negative lengths count as one step, which keeps time moving forward.
                // Text that is no number throws and leaves steps at 1.
                steps = std::max(1, std::stoi(token.substr(colon + 1)));
            } catch (const std::exception&) {
                eng::Log::Error("Music '" + track + "': bad length in '" + token + "'");
            }
        }
        // A rest skips the notes but still advances, so ".:2" is two steps of silence.
        if (pitches != ".") {
            std::istringstream chord(pitches);
            std::string pitch;
            while (std::getline(chord, pitch, '+')) {
                ToneNote note;
                if (!PitchToFrequency(pitch, note.tone.frequency)) {
                    eng::Log::Error("Music '" + track + "': bad pitch '" + pitch + "'");
                    // Only this pitch of the chord is lost; the token keeps its length, so the
                    // voice stays in time with the others.
                    continue;
                }
                note.at = at * step;
                // Sounds for 92% of its slot, leaving a short gap before the next token. Four
                // steps of 0.25 s sound for 0.92 s and release over 0.25 s; one step sounds for
                // 0.23 s and releases over 0.138 s.
                note.tone.seconds = static_cast<float>(steps * step * 0.92);
                note.tone.amplitude = amp;
                note.tone.waveform = wave;
                note.tone.attack = 0.01f;
                note.tone.release = std::min(0.25f, note.tone.seconds * 0.6f);
                notes.push_back(note);
            }
        }
        at += steps;
    }
    // Keeps the longest voice seen so far. Trailing rests count, so a voice can end in silence
    // that belongs to the track.
    seconds = std::max(seconds, at * step);
}

bool ReadTrack(const json& j, int sampleRate, SoundCatalogue::Music& out) {
    if (!j.is_object() || !j.contains("id") || !j["id"].is_string()) {
        eng::Log::Error("Sound catalogue: a music track without an id is skipped");
        return false;
    }
    out.id = j["id"].get<std::string>();
    out.volume = j.value("volume", 1.0f);
    const double bpm = j.value("bpm", 120.0);
    // The tempo divides 60 below, so zero and negative values are refused.
    if (!(bpm > 0)) {
        eng::Log::Error("Music '" + out.id + "': bad tempo; skipped");
        return false;
    }
    std::vector<ToneNote> notes;
    double seconds = 0;
    // Voices add to one shared note list and all start at time zero. Sixteen one-step tokens at
    // 120 bpm make the track 8 s long.
    for (const json& v : j.value("voices", json::array())) ReadVoice(out.id, v, 60.0 / bpm, notes, seconds);
    out.clip = MixNotes(out.id, notes, sampleRate, seconds);
    return true;
}

// Runs one parsing step and turns a JSON error into a log line. Calls are nested, so the innermost
// one limits the loss to its own entry; other exception types pass through.
template <class F> void Guarded(const char* what, F&& fn) {
    try {
        fn();
    } catch (const json::exception& e) {
        eng::Log::Error(std::string("Sound catalogue: a malformed ") + what + " is skipped (" + e.what() + ")");
    }
}

// Makes a new object on each call, so managers built separately do not share their clip entries.
std::shared_ptr<ManagedAudioClip> MakeManaged(const SoundCatalogue::Effect& e) {
    auto clip = std::make_shared<ManagedAudioClip>();
    clip->name = e.name;
    clip->clip = e.clip;
    clip->volume = e.volume;
    clip->pitch = e.pitch;
    clip->limit = e.limit;
    clip->optionFor = e.optionFor;
    return clip;
}

// The first call to this or BuildMusicManager pays for synthesising the whole catalogue, music
// included.
eng::SceneObject* BuildAudioManager(eng::Transform* parent) {
    const SoundCatalogue& catalogue = SoundCatalogue::Current();
    auto* object = eng::SceneObject::Create("AudioManager", parent);
    auto* manager = object->AddComponent<AudioManager>();
    for (const auto& e : catalogue.effects) manager->clips.push_back(MakeManaged(e));
    // Each group becomes a child object with its own clip entries, which are not added to the
    // manager's list.
    for (const auto& g : catalogue.groups) {
        auto* child = eng::SceneObject::Create("Group_" + g.id, object->GetTransform());
        auto* group = child->AddComponent<AudioManagerGroup>();
        group->id = g.id;
        group->unique = g.unique;
        for (const auto& e : g.clips) group->clips.push_back(MakeManaged(e));
    }
    return object;
}

eng::SceneObject* BuildMusicManager(eng::Transform* parent) {
    const SoundCatalogue& catalogue = SoundCatalogue::Current();
    auto* object = eng::SceneObject::Create("MusicManager", parent);
    auto* manager = object->AddComponent<MusicManager>();
    manager->startWithClip = catalogue.startWithClip;
    for (const auto& m : catalogue.tracks) {
        Track track;
        track.id = m.id;
        track.clip = m.clip;
        track.volume = m.volume;
        manager->tracks.push_back(std::move(track));
    }
    return object;
}

}  // namespace

// Parses and synthesises without touching the resource registry; Current does the publishing.
// Input that is not an object gives an empty catalogue.
SoundCatalogue SoundCatalogue::FromJson(const json& j) {
    SoundCatalogue out;
    if (!j.is_object()) {
        eng::Log::Error("Sound catalogue: not a JSON object; no sounds");
        return out;
    }
    Guarded("effect list", [&] {
        const json effects = j.value("effects", json::object());
        // Groups sit beside "effects" in the JSON but use its sample rate, which is why both are
        // read under one guard.
        const int rate = effects.value("sampleRate", 44100);
        for (const json& e : effects.value("clips", json::array()))
            Guarded("effect", [&] {
                Effect effect;
                // Added only once fully read, so an exception midway leaves no half-filled effect
                // in the list.
                if (ReadEffect(e, rate, effect)) out.effects.push_back(std::move(effect));
            });
        for (const json& g : j.value("groups", json::array()))
            Guarded("group", [&] {
                Group group;
                // The id is required: at() throws when it is missing and the group is dropped
                // before its clips are synthesised.
                group.id = g.at("id").get<std::string>();
                group.unique = g.value("unique", false);
                for (const json& e : g.value("clips", json::array()))
                    Guarded("effect", [&] {
                        Effect effect;
                        if (ReadEffect(e, rate, effect)) group.clips.push_back(std::move(effect));
                    });
                // Added even when its clips were all skipped, so the group can still be found by
                // its id.
                out.groups.push_back(std::move(group));
            });
    });
    // Guarded apart from the effects, so a malformed effect list leaves the music intact, and the
    // reverse.
    Guarded("music list", [&] {
        const json music = j.value("music", json::object());
        const int rate = music.value("sampleRate", 22050);
        out.startWithClip = music.value("startWithClip", std::string());
        for (const json& t : music.value("tracks", json::array()))
            Guarded("music track", [&] {
                Music track;
                if (ReadTrack(t, rate, track)) out.tracks.push_back(std::move(track));
            });
    });
    return out;
}

const SoundCatalogue& SoundCatalogue::Current() {
    // A cache of the content's sound list, read once and never changed.
    static SoundCatalogue catalogue;
    static bool built = false;
    if (built) return catalogue;
    // Set before loading, so a missing list is reported once and later calls return the empty
    // catalogue without trying again.
    built = true;
    auto text = eng::Resources::Load<eng::TextAsset>("Audio/sounds");
    if (!text) {
        eng::Log::Error("Sound catalogue 'Audio/sounds' is missing; the game is silent");
        return catalogue;
    }
    catalogue = FromJson(text->Json());
    // Top-level and group effects share one path prefix, so the same name in both is registered
    // twice under one path, the group's clip last.
    auto registerEffect = [](const Effect& e) {
        if (e.clip) eng::Resources::Register("Audio/SFX/" + e.name, e.clip);
    };
    for (const auto& e : catalogue.effects) registerEffect(e);
    for (const auto& g : catalogue.groups)
        for (const auto& e : g.clips) registerEffect(e);
    for (const auto& m : catalogue.tracks)
        if (m.clip) eng::Resources::Register("Audio/Music/" + m.id, m.clip);
    return catalogue;
}

// Nothing is loaded here; "Audio/sounds" has to be available by the time the first manager is
// built.
void RegisterSoundCatalogue() {
    eng::Resources::RegisterTemplate("Managers/AudioManager", BuildAudioManager);
    eng::Resources::RegisterTemplate("Managers/MusicManager", BuildMusicManager);
}

}  // namespace content

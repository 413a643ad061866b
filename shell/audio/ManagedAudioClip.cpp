/*
 * Keeps the list of alternatives of a clip, draws from it and recognises their sounds in a source.
 */
#include "shell/audio/ManagedAudioClip.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/random/Random.h"

void ManagedAudioClip::AddOption(ManagedAudioClip* option) {
    if (!option || option == this) return;
    // The clip joins its own list first, so it stays in the draw: with one alternative, each has a
    // chance of one half.
    if (options.empty()) options.push_back(this);
    options.push_back(option);
}

ManagedAudioClip* ManagedAudioClip::GetRandomOption() {
    if (options.empty()) return this;
    return options[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(options.size())))];
}

bool ManagedAudioClip::IsInSource(const eng::AudioSource& source) const {
    const auto& held = source.Clip();
    // Without this, a clip with no sound would match an empty source.
    if (!held) return false;
    if (held == clip) return true;
    for (const ManagedAudioClip* o : options)
        if (o && o->clip == held) return true;
    return false;
}

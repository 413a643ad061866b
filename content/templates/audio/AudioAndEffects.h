#pragma once
// The shell's sound and effect content: the sound catalogue with its synthesised clips and the
// particle effect templates, with the templates of the audio, music and effects managers.
namespace content {

/// Registers the effect templates and the audio, music and effects manager templates (after
/// the data folder); the sounds are synthesised when the first audio or music manager is built.
void RegisterAudioAndEffects();

}  // namespace content

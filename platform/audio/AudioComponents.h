#pragma once
// Registration of the audio components and the audio clip loader.

namespace Platform {

// Registers AudioSource and AudioListener with the global ComponentRegistry and makes
// Resources::Load<AudioClip> read .wav and .ogg files. Calling again changes nothing.
void RegisterAudioComponents();

}  // namespace Platform

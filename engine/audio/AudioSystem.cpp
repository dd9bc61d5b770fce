/*
 * Puts a SilentMixer in at construction and in place of a null argument, so that Mixer() can
 * dereference its pointer unchecked.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

namespace eng {

AudioSystem::AudioSystem(Runtime& runtime) : m_runtime(runtime), m_mixer(std::make_shared<SilentMixer>()) {}

void AudioSystem::SetMixer(std::shared_ptr<AudioMixer> mixer) {
    m_mixer = mixer ? std::move(mixer) : std::make_shared<SilentMixer>();
}

void AudioSystem::SetMasterVolume(float v) {
    m_masterVolume = std::clamp(v, 0.0f, 1.0f);
}

}  // namespace eng

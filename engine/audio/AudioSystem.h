// Per-runtime audio state (`runtime.Module<eng::AudioSystem>()`): the mixer the sources play
// through (silent until a back end installs its own) and a master volume.
#pragma once

#include <memory>

#include "engine/audio/AudioMixer.h"

namespace eng {

class Runtime;

class AudioSystem {
public:
    explicit AudioSystem(Runtime& runtime);
    Runtime& GetRuntime() const { return m_runtime; }

    AudioMixer& Mixer() { return *m_mixer; }
    // Replaces the mixer (null puts the silent one back). Sources playing on the old mixer
    // keep their timing but are not restarted on the new one.
    void SetMixer(std::shared_ptr<AudioMixer> mixer);

    float MasterVolume() const { return m_masterVolume; }
    void SetMasterVolume(float v);

private:
    Runtime& m_runtime;
    std::shared_ptr<AudioMixer> m_mixer;
    float m_masterVolume = 1.0f;
};

}  // namespace eng

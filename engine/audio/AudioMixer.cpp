#include "engine/audio/AudioMixer.h"

namespace eng {

int SilentMixer::PlayClip(const std::string& /*file*/, bool /*loop*/, float /*volume*/, float /*pitch*/) {
    ++m_plays;
    return m_next++;
}

void SilentMixer::Stop(int channel) {
    if (channel > 0) ++m_stops;
}

void SilentMixer::SetVolume(int /*channel*/, float /*volume*/) {}

}  // namespace eng

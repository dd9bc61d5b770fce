#include "engine/audio/AudioMixer.h"

#include <filesystem>

namespace eng {

int SilentMixer::PlayClip(const std::string& file, bool loop, float volume, float pitch) {
    ++m_plays;
    Played p;
    p.channel = m_next;
    p.file = file;
    p.name = std::filesystem::path(file).stem().string();
    p.loop = loop;
    p.volume = volume;
    p.pitch = pitch;
    m_record.push_back(std::move(p));
    return m_next++;
}

void SilentMixer::Stop(int channel) {
    if (channel <= 0) return;
    ++m_stops;
    for (auto& p : m_record)
        if (p.channel == channel) p.stopped = true;
}

void SilentMixer::SetVolume(int channel, float volume) {
    for (auto& p : m_record)
        if (p.channel == channel) p.volume = volume;
}

std::vector<std::string> SilentMixer::PlayedNames() const {
    std::vector<std::string> names;
    names.reserve(m_record.size());
    for (const auto& p : m_record) names.push_back(p.name);
    return names;
}

}  // namespace eng

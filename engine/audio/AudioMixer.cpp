#include "engine/audio/AudioMixer.h"

namespace eng {

int SilentMixer::PlayClip(const std::string& file, bool loop, float volume, float pitch) {
    ++m_plays;
    // Copied into the table only the first time a file is played.
    const std::string_view kept = *m_files.insert(file).first;
    // The stem as std::filesystem::path reads it: after the last '/' (npos + 1 is 0), before the
    // last '.' (a name that is only a leading dot keeps it).
    std::string_view name = kept.substr(kept.find_last_of('/') + 1);
    if (const std::size_t dot = name.find_last_of('.');
        dot != std::string_view::npos && dot > 0 && name != "..")
        name = name.substr(0, dot);
    if (m_record.size() >= kRecordLimit)
        m_record.erase(m_record.begin(), m_record.begin() + kRecordLimit / 2);
    Played p;
    p.channel = m_next;
    p.file = kept;
    p.name = name;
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
    for (const auto& p : m_record) names.emplace_back(p.name);
    return names;
}

}  // namespace eng

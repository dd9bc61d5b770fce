// The mixer that really plays: SDL_mixer channels for audio sources. Clips are loaded once per
// file; a pitch other than 1 plays a copy of the clip resampled once per (file, pitch), since
// SDL_mixer itself cannot change pitch.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioMixer.h"

struct Mix_Chunk;

namespace eng::frontend {

class SdlAudioMixer : public AudioMixer {
public:
    SdlAudioMixer();
    ~SdlAudioMixer() override;
    SdlAudioMixer(const SdlAudioMixer&) = delete;
    SdlAudioMixer& operator=(const SdlAudioMixer&) = delete;

    // False when no audio device could be opened (the reason was logged).
    bool Ok() const { return m_open; }

    int PlayClip(const std::string& file, bool loop, float volume, float pitch) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;

private:
    Mix_Chunk* Chunk(const std::string& file, float pitch);
    int ChannelOf(int id) const;

    bool m_open = false;
    int m_frequency = 0;
    unsigned short m_format = 0;
    int m_channels = 0;
    std::map<std::pair<std::string, int>, Mix_Chunk*> m_chunks;  // (file, pitch in percent)
    std::vector<std::string> m_badFiles;
    std::vector<int> m_idOfChannel;  // the id that last started on each mixer channel
    int m_nextId = 1;
};

}  // namespace eng::frontend

/*
 * Plays clips on a fixed pool of SDL_mixer channels and gives the caller a growing id for each
 * started sound instead of the channel number. PlayClip gets its samples through Chunk, which
 * caches them per file and pitch, and records the new id under its channel. Stop and SetVolume
 * search that record, so an id whose channel has since gone to another sound matches nothing. If
 * the device did not open, the record stays empty and PlayClip returns 0.
 */
#include "frontend/SdlAudioMixer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log/Log.h"

namespace eng::frontend {

namespace {
constexpr int kMixChannels = 32;
}

SdlAudioMixer::SdlAudioMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warn(std::string("sound is off: no audio: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warn(std::string("sound is off: cannot open the audio device: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // The device may run with other settings than those asked for, and Chunk must resample in the
    // format the loaded clips really have.
    Mix_QuerySpec(&m_frequency, &m_format, &m_channels);
    Mix_AllocateChannels(kMixChannels);
    m_idOfChannel.assign(kMixChannels, 0);
    m_open = true;
}

SdlAudioMixer::~SdlAudioMixer() {
    if (!m_open) return;
    // Channels are halted first, since a playing one still reads the chunk freed below.
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : m_chunks)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioMixer::Chunk(const std::string& file, float pitch) {
    // Whole percents put nearby pitches on one cache entry: 1.004 becomes 100 and plays the plain
    // clip.
    const int percent = std::clamp(int(std::lround(pitch * 100.0f)), 10, 400);
    auto key = std::make_pair(file, percent);
    if (auto it = m_chunks.find(key); it != m_chunks.end()) return it->second;
    if (std::find(m_badFiles.begin(), m_badFiles.end(), file) != m_badFiles.end()) return nullptr;

    Mix_Chunk* chunk = nullptr;
    if (percent == 100) {
        chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) {
            Log::Error("cannot load sound " + file + ": " + Mix_GetError());
            m_badFiles.push_back(file);
            return nullptr;
        }
    } else {
        // Pitch 1 gives 100 percent, so this recursion goes one level deep, and the plain clip
        // serves as the fallback for each failure below.
        Mix_Chunk* base = Chunk(file, 1.0f);
        if (!base) return nullptr;
        // Played faster by `pitch`: the samples are read as if recorded at frequency * pitch.
        SDL_AudioCVT cvt;
        // At 200 percent, a 48000 Hz clip is declared as 96000 Hz and converted to 48000, which
        // halves its samples and raises it an octave.
        if (SDL_BuildAudioCVT(&cvt, m_format, Uint8(m_channels), m_frequency * percent / 100, m_format,
                              Uint8(m_channels), m_frequency) < 0) {
            Log::Error(std::string("cannot resample sound ") + file + ": " + SDL_GetError());
            return base;
        }
        cvt.len = int(base->alen);
        // SDL converts in place, so the buffer must hold len_mult times the input.
        std::vector<Uint8> buf(size_t(cvt.len) * size_t(std::max(1, cvt.len_mult)));
        std::memcpy(buf.data(), base->abuf, base->alen);
        cvt.buf = buf.data();
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::Error(std::string("cannot resample sound ") + file + ": " + SDL_GetError());
            return base;
        }
        Uint8* data = static_cast<Uint8*>(SDL_malloc(size_t(cvt.len_cvt)));
        if (!data) return base;
        std::memcpy(data, buf.data(), size_t(cvt.len_cvt));
        chunk = Mix_QuickLoad_RAW(data, Uint32(cvt.len_cvt));
        if (!chunk) {
            SDL_free(data);
            return base;
        }
        chunk->allocated = 1;  // Mix_FreeChunk then frees the samples as well
    }
    m_chunks.emplace(key, chunk);
    return chunk;
}

int SdlAudioMixer::PlayClip(const std::string& file, bool loop, float volume, float pitch) {
    if (!m_open) return 0;
    Mix_Chunk* chunk = Chunk(file, pitch);
    if (!chunk) return 0;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= int(m_idOfChannel.size())) return 0;  // every channel busy
    Mix_Volume(ch, int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    int id = m_nextId++;
    // Overwriting the entry retires the id of the sound that used this channel before.
    m_idOfChannel[size_t(ch)] = id;
    return id;
}

int SdlAudioMixer::ChannelOf(int id) const {
    if (id <= 0) return -1;
    for (size_t i = 0; i < m_idOfChannel.size(); ++i)
        if (m_idOfChannel[i] == id) return int(i);
    return -1;
}

void SdlAudioMixer::Stop(int id) {
    int ch = ChannelOf(id);
    if (ch < 0) return;  // finished and reused by another sound, or never started
    Mix_HaltChannel(ch);
    m_idOfChannel[size_t(ch)] = 0;
}

void SdlAudioMixer::SetVolume(int id, float volume) {
    int ch = ChannelOf(id);
    if (ch < 0) return;
    Mix_Volume(ch, int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

}  // namespace eng::frontend

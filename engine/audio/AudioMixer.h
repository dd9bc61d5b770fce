// The sound back end behind every audio source: plays a clip file on a channel and stops it.
// Headless runs use the silent mixer, which plays nothing (sources keep time on the runtime's
// clock themselves) but keeps a record of what it was asked to play; the SDL front-end supplies
// one that really plays.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    // Starts `file` (a WAV on disk) and returns a channel id (> 0), or 0 when it cannot play.
    virtual int PlayClip(const std::string& file, bool loop, float volume, float pitch) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
};

// Plays nothing; hands out channel ids so sources behave as with a real mixer, and records
// every play in order.
class SilentMixer : public AudioMixer {
public:
    struct Played {
        int channel = 0;
        std::string file;  // as given to PlayClip
        std::string name;  // the file name without folder and extension ("BuyCar")
        bool loop = false;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool stopped = false;  // Stop was called on its channel
    };

    int PlayClip(const std::string& file, bool loop, float volume, float pitch) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    int PlayCount() const { return m_plays; }
    int StopCount() const { return m_stops; }

    // Every play since the start or the last ClearRecord, oldest first.
    const std::vector<Played>& Record() const { return m_record; }
    // The names of the record, in order.
    std::vector<std::string> PlayedNames() const;
    void ClearRecord() { m_record.clear(); }

private:
    int m_next = 1;
    int m_plays = 0;
    int m_stops = 0;
    std::vector<Played> m_record;
};

}  // namespace eng

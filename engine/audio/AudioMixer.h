// The sound back end behind every audio source: plays a clip file on a channel and stops it.
// Headless runs use the silent mixer, which plays nothing (sources keep time on the runtime's
// clock themselves) but keeps a record of what it was asked to play; the SDL front-end supplies
// one that really plays.
#pragma once

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <string_view>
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
// the plays in order: the last kRecordLimit at most (a headless run may last hours), each naming
// its file from the mixer's own table of the files it was given, so that a play allocates nothing
// once its clip has been seen and the record's room is made.
class SilentMixer : public AudioMixer {
public:
    static constexpr std::size_t kRecordLimit = 1024;

    struct Played {
        int channel = 0;
        std::string_view file;  // as given to PlayClip
        std::string_view name;  // the file name without folder and extension ("BuyCar")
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

    SilentMixer() { m_record.reserve(kRecordLimit); }

    // The plays since the start or the last ClearRecord, oldest first; past kRecordLimit the
    // oldest half goes.
    const std::vector<Played>& Record() const { return m_record; }
    // The names of the record, in order.
    std::vector<std::string> PlayedNames() const;
    void ClearRecord() { m_record.clear(); }

private:
    int m_next = 1;
    int m_plays = 0;
    int m_stops = 0;
    std::vector<Played> m_record;
    std::set<std::string, std::less<>> m_files;  // every file played, named by the record
};

}  // namespace eng

// SoundMgr: the game's short sounds, one clip per sound type (from the "sound" table, loaded once
// by the preload), played on a pool of 2D audio sources that starts with 10 and grows by one
// whenever all are busy (it never shrinks). The player's sound setting gates Play. A looping
// music source exists beside them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/GameEnums.h"

class SoundMgr {
public:
    static constexpr int cfg_initSoundSourceNum = 10;
    static constexpr const char* cfg_BGMusicName = "BGMusic";
    static constexpr const char* cfg_SoundMusicName = "SoundMusic";

    static SoundMgr& Instance();
    // Drops the instance and the clip map (test isolation).
    static void ResetForTests();

    // Builds the music source "BGMusic" and the object "SoundMusic" with its 10 sources under
    // `parent`.
    void Init(eng::GameObject* parent);
    // Loads "Sound/" + name for each "sound" row in table order into the clip map (a missing clip
    // is logged and kept as missing), waiting 0.1 s and reporting after each; no rows, no report.
    static eng::Routine PreloadSounds(std::function<void()> onRow);

    // Plays the type's clip on the first idle source (a new one when all are busy), when sound
    // is on and the type has a clip.
    void Play(SoundType type, bool loop = false, float pitch = 1.0f);
    // Stops the first playing source, in pool order, whose clip is the type's.
    void Stop(SoundType type);
    void SetVolume(float volume);
    void PlayBG(SoundType type);
    void StopAll();
    void StopBG();

    // The clip kept for a type (null when missing or not loaded).
    static std::shared_ptr<const eng::AudioClip> ClipOf(SoundType type);
    static void SetClip(SoundType type, std::shared_ptr<const eng::AudioClip> clip);

    int SourceCount() const { return int(SourceList.size()); }
    eng::AudioSource* SourceAt(int i) const { return SourceList.at(size_t(i)).Get(); }
    eng::AudioSource* LastSource() const { return m_Source.Get(); }
    eng::AudioSource* BGMusic() const { return m_BGMusic.Get(); }

private:
    static bool SoundOn();

    eng::Ref<eng::AudioSource> m_BGMusic;
    eng::Ref<eng::GameObject> m_SourceObj;
    std::vector<eng::Ref<eng::AudioSource>> SourceList;
    eng::Ref<eng::AudioSource> m_Source;
};

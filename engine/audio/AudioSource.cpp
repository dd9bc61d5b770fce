/*
 * Plays a clip through the current runtime's mixer and judges by the clock whether it is still
 * running. Play takes a channel from the mixer and stamps the start time; IsPlaying works from
 * that stamp, and the setters and Stop ask it before they touch the channel. Without a current
 * runtime there is no mixer and the clock reads 0.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace eng {

namespace {
// Keeps the division in IsPlaying away from zero and negative pitches: at pitch 0 a 2 s clip
// counts as playing for 200 s. Play passes the mixer the same floor.
constexpr float kMinPitch = 0.01f;

AudioMixer* MixerOf() {
    Runtime* r = Runtime::Current();
    return r ? &r->Module<AudioSystem>().Mixer() : nullptr;
}
}  // namespace

bool AudioSource::SetClip(const std::string& path) {
    if (path.empty()) {
        SetClip(std::shared_ptr<const AudioClip>());
        return true;
    }
    auto clip = Resources::LoadAudioClip(path);
    if (!clip) {
        Log::Warn("AudioSource: no audio clip at " + path);
        SetClip(std::shared_ptr<const AudioClip>());
        return false;
    }
    SetClip(clip);
    // Set last, because the overload just called has stored the clip's own path.
    m_clipPath = path;
    return true;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Must come before the swap: Stop reaches the old channel only if IsPlaying, which needs the
    // old clip and its length.
    if (m_playing) Stop();
    m_clip = std::move(clip);
    m_clipPath = m_clip ? m_clip->path : std::string();
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_channel > 0 && IsPlaying())
        if (auto* m = MixerOf()) m->SetVolume(m_channel, EffectiveVolume());
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    if (m_channel > 0 && IsPlaying())
        if (auto* m = MixerOf()) m->SetVolume(m_channel, EffectiveVolume());
}

float AudioSource::EffectiveVolume() const {
    if (m_mute) return 0.0f;
    Runtime* r = Runtime::Current();
    float master = r ? r->Module<AudioSystem>().MasterVolume() : 1.0f;
    return m_volume * master;
}

double AudioSource::Now() const {
    Runtime* r = Runtime::Current();
    return r ? r->GetTime().realTime : 0.0;
}

void AudioSource::Play() {
    if (!m_clip) return;
    AudioMixer* mixer = MixerOf();
    if (mixer && m_channel > 0 && IsPlaying()) mixer->Stop(m_channel);
    m_channel =
        mixer ? mixer->PlayClip(m_clip->file, m_loop, EffectiveVolume(), std::max(kMinPitch, m_pitch)) : 0;
    m_playing = true;
    m_startTime = Now();
}

void AudioSource::Stop() {
    if (m_channel > 0 && IsPlaying())
        if (auto* m = MixerOf()) m->Stop(m_channel);
    m_channel = 0;
    m_playing = false;
}

bool AudioSource::IsPlaying() const {
    if (!m_playing || !m_clip) return false;
    if (m_loop) return true;
    double length = double(m_clip->length) / double(std::max(kMinPitch, m_pitch));
    return Now() - m_startTime < length;
}

double AudioSource::PlayingTime() const {
    // Keeps growing after a non-looping clip has run out, until Stop clears the flag.
    return m_playing ? Now() - m_startTime : 0.0;
}

void AudioSource::OnEnabled() {
    if (m_playOnAwake) Play();
}

void AudioSource::OnDisabled() {
    Stop();
}

void AudioSource::Serialize(Archive& ar) {
    Component::Serialize(ar);
    // Loading into a copy leaves the old path for the comparison below; without a "clip" key both
    // stay equal and the current clip is kept.
    std::string clip = m_clipPath;
    ar("clip", clip);
    ar("loop", m_loop);
    ar("pitch", m_pitch);
    ar("volume", m_volume);
    ar("spatialBlend", m_spatialBlend);
    ar("playOnAwake", m_playOnAwake);
    ar("mute", m_mute);
    if (ar.Loading() && clip != m_clipPath) SetClip(clip);
}

void RegisterAudioComponents() {
    ComponentRegistry::Instance().Add<AudioSource>("AudioSource");
}

}  // namespace eng
